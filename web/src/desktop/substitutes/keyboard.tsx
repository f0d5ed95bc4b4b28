// The mobile build's keyboard-handling library, replaced: a desktop has no on-screen keyboard to avoid.
import type { ReactNode } from "react";
import { Keyboard, ScrollView, type ScrollViewProps } from "react-native";

export interface KeyboardState {
  appearance: "light";
  duration: number;
  height: number;
  isVisible: boolean;
  target: number;
  timestamp: number;
  type: "default";
}

function currentState() {
  return { appearance: "light" as const, duration: 0, height: 0, target: -1, timestamp: Date.now(), type: "default" as const };
}

export interface KeyboardAwareScrollViewProps extends ScrollViewProps {
  bottomOffset?: number;
  disableScrollOnKeyboardHide?: boolean;
  enabled?: boolean;
  extraKeyboardSpace?: number;
}

/** A plain scroll view; the keyboard options are accepted and ignored. */
export function KeyboardAwareScrollView({
  bottomOffset: _bottomOffset,
  disableScrollOnKeyboardHide: _disableScrollOnKeyboardHide,
  enabled: _enabled,
  extraKeyboardSpace: _extraKeyboardSpace,
  ...props
}: KeyboardAwareScrollViewProps) {
  return <ScrollView {...props} />;
}

export const KeyboardController = {
  dismiss: async (): Promise<void> => {
    Keyboard.dismiss();
  },
  isVisible: (): boolean => false,
  state: currentState,
  setDefaultMode: (): void => {},
  setInputMode: (_mode?: unknown): void => {},
};

export const KeyboardEvents = {
  addListener: (_event: string, _listener: (...args: unknown[]) => void) => ({ remove: (): void => {} }),
};

export function KeyboardProvider({ children }: { children?: ReactNode }) {
  return <>{children}</>;
}

export function useKeyboardState(): KeyboardState;
export function useKeyboardState<T>(selector: (state: KeyboardState) => T): T;
export function useKeyboardState<T>(selector?: (state: KeyboardState) => T): T | KeyboardState {
  const state: KeyboardState = { ...currentState(), isVisible: false };
  return selector ? selector(state) : state;
}
