"use client";

import { cloneElement, isValidElement, useEffect, useState, type ReactElement, type ReactNode } from "react";
import { Sheet, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import { ListRow } from "@/ui/frame/ListRow";
import { SAFE_AREA_INSETS } from "@/ui/safeArea";
import { MenuBody } from "./MenuBody";
import { menuItemKey, runMenuChoice, staysOpenAfterChoice, type MenuItem } from "./menuModel";
import { MobileSheet, MobileSheetBody, MobileSheetFrame, MobileSheetHeader, type MobileSheetProps } from "./MobileSheet";
import { renderMenuItemIcon } from "./menuStyles";

export interface MenuSheetOptions {
  navBar?: ReactNode;
  dismissOnOverlayPress?: boolean;
  sheetProps?: Partial<MobileSheetProps>;
  sheetFrameProps?: Record<string, unknown>;
  sheetFrameBottomInset?: boolean;
  sheetScrollEnabled?: boolean;
}

interface MenuSheetProps extends MenuSheetOptions {
  trigger?: ReactElement;
  open: boolean;
  setOpen: (open: boolean) => void;
  items: MenuItem[];
  keepOpen?: boolean;
  testID?: string;
  body: { topView?: ReactNode; title?: ReactNode; description?: ReactNode; children?: ReactNode };
}

const CLOSE_ANIMATION_MS = 100;

/** The menu as a bottom sheet: its rows in a bordered block, and Cancel. */
export function MenuSheet({
  trigger,
  open,
  setOpen,
  items,
  keepOpen,
  testID,
  body,
  navBar,
  dismissOnOverlayPress = true,
  sheetProps,
  sheetFrameProps,
  sheetFrameBottomInset = true,
  sheetScrollEnabled = true,
}: MenuSheetProps) {
  // Stays drawn briefly after closing so that it can animate out.
  const [drawn, setDrawn] = useState(open);
  useEffect(() => {
    if (open) {
      setDrawn(true);
      return;
    }
    const timer = setTimeout(() => setDrawn(false), CLOSE_ANIMATION_MS);
    return () => clearTimeout(timer);
  }, [open]);

  const triggerElement =
    trigger && isValidElement(trigger)
      ? cloneElement(trigger as ReactElement<{ onPress?: () => void; disabled?: boolean }>, {
          onPress: () => {
            const own = trigger.props as { onPress?: () => void; disabled?: boolean };
            if (own.disabled) return;
            own.onPress?.();
            setOpen(!open);
          },
        })
      : null;

  const choose = (item: MenuItem) => {
    if (item.disabled) return;
    runMenuChoice(item, false);
    if (!staysOpenAfterChoice(item, keepOpen)) setOpen(false);
  };
  const layer = typeof sheetProps?.zIndex === "number" ? sheetProps.zIndex : undefined;
  const framePadding = typeof sheetFrameProps?.paddingBottom === "number" ? sheetFrameProps.paddingBottom : 0;

  return (
    <>
      {triggerElement}
      {drawn ? (
        <MobileSheet
          open={open}
          onOpenChange={setOpen}
          transitionConfig={{ type: "timing", duration: CLOSE_ANIMATION_MS } as never}
          snapPointsMode={sheetScrollEnabled ? "percent" : "fit"}
          dismissOnOverlayPress={dismissOnOverlayPress}
          {...sheetProps}
        >
          <Sheet.Overlay backgroundColor="$color11" opacity={0.3} zIndex={layer !== undefined ? layer - 1 : undefined} />
          <MobileSheetFrame
            testID={testID}
            borderRadius="$6"
            alignSelf="center"
            maxWidth="$md"
            width="100%"
            elevation="$4"
            enterStyle={{ opacity: 0, scale: 0.98, y: 16 }}
            exitStyle={{ opacity: 0, scale: 0.98, y: 16 }}
            marginBottom={framePadding + (!sheetScrollEnabled && sheetFrameBottomInset ? SAFE_AREA_INSETS.bottom : 0)}
            {...sheetFrameProps}
          >
            {navBar ?? <MobileSheetHeader title={body.title ?? __("Menu")} onClose={() => setOpen(false)} />}
            <MobileSheetBody testID="Menu.SheetScrollContent" scroll={sheetScrollEnabled}>
              <MenuBody
                topView={body.topView}
                description={body.description}
                items={[]}
                renderItem={() => null}
              />
              {items.length > 0 ? (
                <YStack backgroundColor="$color1" borderWidth="$0.5" borderColor="$borderColor" borderRadius="$4" overflow="hidden">
                  {items.map((item, index) =>
                    item.content ? (
                      <YStack key={menuItemKey(item, index)}>{item.content}</YStack>
                    ) : (
                      <ListRow
                        key={menuItemKey(item, index)}
                        testID={item.testID}
                        size="$4"
                        paddingVertical="$3"
                        borderWidth={0}
                        borderTopWidth={index === 0 ? 0 : "$0.5"}
                        borderRadius={0}
                        disabled={item.disabled}
                        leftView={item.leftView ?? renderMenuItemIcon(item.icon, item.destructive ? "$red10" : undefined)}
                        rightView={item.rightView}
                        title={
                          <ListRow.Title
                            size="$5"
                            numberOfLines={item.numberOfLines ?? 1}
                            textAlign={item.icon || item.leftView ? undefined : "center"}
                            color={item.destructive ? "$red10" : undefined}
                          >
                            {item.title}
                          </ListRow.Title>
                        }
                        subtitle={item.description ?? item.subTitle}
                        onPress={() => choose(item)}
                      >
                        {item.children}
                      </ListRow>
                    ),
                  )}
                </YStack>
              ) : null}
              {body.children}
              {items.length > 0 ? (
                <Button testID="Menu.Cancel" size="$5" margin="$4" onPress={() => setOpen(false)}>
                  {__("Cancel")}
                </Button>
              ) : null}
            </MobileSheetBody>
          </MobileSheetFrame>
        </MobileSheet>
      ) : null}
    </>
  );
}
