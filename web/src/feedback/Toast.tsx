"use client";

import { X } from "lucide-react";
import { useEffect, useRef, useState, type ReactNode } from "react";
import { SizableText, XStack, YStack, type ColorTokens, type YStackProps } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import { createHostRegistry } from "./hostRegistry";

type ToastType = "success" | "error" | "loading";

interface ToastOptions extends Omit<YStackProps, "children" | "onPress" | "top"> {
  subTitle?: string;
  type?: ToastType;
  /** Milliseconds before it hides itself. */
  duration?: number;
  autoHide?: boolean;
  leftView?: ReactNode;
  onPress?: () => void;
  top?: number;
}

interface ToastContent extends ToastOptions {
  title: string;
}

interface ToastHost {
  show(content: ToastContent): void;
  hide(): void;
}

const TOAST_DEFAULT_DURATION = 4000;
// The toast rises at the bottom of the window, clear of every screen's header with its back and save buttons.
const BOTTOM_GAP = 24;
const MAX_WIDTH = 520;
const SLIDE_DISTANCE = 100;

const typeColors: Record<ToastType, ColorTokens> = {
  success: "$green10",
  error: "$red10",
  loading: "$color10",
};

const hosts = createHostRegistry<ToastHost>();

export function ToastRoot() {
  const [content, setContent] = useState<ToastContent | null>(null);
  const [visible, setVisible] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const [windowHeight, setWindowHeight] = useState<number | null>(null);
  useEffect(() => {
    const measure = () => setWindowHeight(window.innerHeight);
    measure();
    window.addEventListener("resize", measure);
    return () => window.removeEventListener("resize", measure);
  }, []);
  const close = () => {
    clearTimeout(timer.current);
    setVisible(false);
  };

  useEffect(() => {
    const stopTimer = () => clearTimeout(timer.current);
    const host: ToastHost = {
      show(next) {
        stopTimer();
        setContent(next);
        setVisible(true);
        if (next.autoHide !== false) {
          timer.current = setTimeout(() => setVisible(false), next.duration ?? TOAST_DEFAULT_DURATION);
        }
      },
      hide: close,
    };
    const unmount = hosts.mount(host);
    return () => {
      stopTimer();
      unmount();
    };
  }, []);

  const {
    title,
    subTitle,
    type = "success",
    leftView,
    onPress,
    top,
    duration: _duration,
    autoHide: _autoHide,
    ...frameStyle
  } = content ?? { title: "" };
  const color = typeColors[type];

  return (
    <YStack
      testID="ToastRoot"
      aria-hidden={!visible}
      role="status"
      left={20}
      right={20}
      marginHorizontal="auto"
      maxWidth={MAX_WIDTH}
      zIndex={2147483000}
      pointerEvents={visible ? "auto" : "none"}
      opacity={visible ? 1 : 0}
      style={{
        position: "fixed",
        // Placed from the top, which is the window's top whatever the page's wrappers measure (a fixed box
        // inside them is not bounded by the window), and lifted by its own height.
        ...(top === undefined
          ? { top: windowHeight === null ? `calc(100vh - ${BOTTOM_GAP}px)` : windowHeight - BOTTOM_GAP, transform: `translateY(calc(-100% + ${visible ? 0 : SLIDE_DISTANCE}px))` }
          : { top, transform: `translateY(${visible ? 0 : -SLIDE_DISTANCE}px)` }),
        transition: "opacity 200ms ease, transform 200ms ease",
      }}
    >
      {content && (
        <XStack
          testID="ToastRoot.Toast"
          alignItems="center"
          gap="$3"
          padding="$3"
          borderRadius="$4"
          backgroundColor="$background"
          borderLeftWidth={4}
          borderRightWidth={4}
          borderColor={color}
          elevation="$4"
          cursor={onPress ? "pointer" : undefined}
          onPress={onPress}
          {...frameStyle}
        >
          {leftView}
          <YStack flex={1} gap="$1">
            <SizableText testID="ToastRoot.Title" size="$4" fontWeight="600" color={color} numberOfLines={4}>
              {title}
            </SizableText>
            {subTitle ? (
              <SizableText testID="ToastRoot.SubTitle" size="$3" color={color} numberOfLines={4}>
                {subTitle}
              </SizableText>
            ) : null}
          </YStack>
          <Button
            testID="ToastRoot.Close"
            aria-label={__("Close")}
            size="$2"
            circular
            chromeless
            icon={<X size={16} />}
            onPress={(event) => {
              event.stopPropagation();
              close();
            }}
          />
        </XStack>
      )}
    </YStack>
  );
}
ToastRoot.displayName = "ToastRoot";

function show(title: string, options: ToastOptions = {}): void {
  hosts.current()?.show({ ...options, title });
}

function hide(): void {
  hosts.current()?.hide();
}

export const Toast = Object.assign(ToastRoot, { show, hide });
