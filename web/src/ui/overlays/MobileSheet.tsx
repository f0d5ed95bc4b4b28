"use client";

import { X } from "lucide-react";
import type { ComponentProps, ReactNode } from "react";
import { ScrollView, Sheet, SizableText, XStack, YStack, type YStackProps } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import { SAFE_AREA_INSETS } from "@/ui/safeArea";

export type MobileSheetProps = ComponentProps<typeof Sheet>;

/** A modal bottom sheet that is not dragged. */
export function MobileSheet(props: MobileSheetProps) {
  return <Sheet modal transition="quick" snapPoints={[85]} snapPointsMode="percent" disableDrag dismissOnSnapToBottom={false} {...props} />;
}

export function MobileSheetFrame(props: ComponentProps<typeof Sheet.Frame>) {
  return (
    <Sheet.Frame
      backgroundColor="$color1"
      borderTopLeftRadius="$6"
      borderTopRightRadius="$6"
      overflow="hidden"
      padding={0}
      gap={0}
      {...props}
    />
  );
}

export interface MobileSheetHeaderProps {
  title?: ReactNode;
  onClose?: () => void;
  closeButton?: (button: ReactNode) => ReactNode;
  closeLabel?: string;
  closeTestID?: string;
  titleTestID?: string;
  actions?: ReactNode;
}

export function MobileSheetHeader({ title, onClose, closeButton, closeLabel, closeTestID, titleTestID, actions }: MobileSheetHeaderProps) {
  const button = (
    <Button
      testID={closeTestID ?? "MobileSheet.Close"}
      aria-label={closeLabel ?? __("Close")}
      width={44}
      height={44}
      circular
      chromeless
      icon={<X size={22} />}
      onPress={onClose}
    />
  );
  return (
    <XStack
      testID="MobileSheet.Header"
      minHeight={60}
      alignItems="center"
      backgroundColor="$color1"
      borderBottomWidth={1}
      borderColor="$borderColor"
      paddingHorizontal="$3"
      paddingVertical="$2"
      gap="$2"
    >
      {closeButton ? closeButton(button) : button}
      <SizableText testID={titleTestID} role="heading" aria-level={2} color="$color12" size="$5" fontWeight="600" numberOfLines={1} flex={1}>
        {title}
      </SizableText>
      {actions}
    </XStack>
  );
}

export interface MobileSheetBodyProps extends YStackProps {
  children?: ReactNode;
  scroll?: boolean;
}

export function MobileSheetBody({ children, scroll = true, ...props }: MobileSheetBodyProps) {
  const column = (
    <YStack padding="$4" gap="$4" paddingBottom={Math.max(SAFE_AREA_INSETS.bottom, 16)} {...(scroll ? {} : { flex: 1 })} {...props}>
      {children}
    </YStack>
  );
  if (!scroll) return column;
  return <ScrollView keyboardShouldPersistTaps="handled" keyboardDismissMode="interactive">{column}</ScrollView>;
}
