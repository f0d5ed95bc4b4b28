"use client";

import { Progress, YStack, type YStackProps } from "tamagui";

export interface LoadingBarProps extends YStackProps {
  loading?: boolean;
  /** 0 to 100. */
  progress?: number;
}

/** A thin strip across the top of its parent while something loads. */
export function LoadingBar({ loading = false, progress, ...props }: LoadingBarProps) {
  return (
    <YStack testID="LoadingBar" position="absolute" top={0} left={0} right={0} height={3} zIndex={10} overflow="hidden" {...props}>
      <YStack testID={loading ? "LoadingBar.Loading" : "LoadingBar.Done"} flex={1}>
        {loading ? (
          progress !== undefined ? (
            <Progress size="$1" value={progress}>
              <Progress.Indicator backgroundColor="$blue10" />
            </Progress>
          ) : (
            <YStack className="loading-bar-strip" width="50%" height={3} backgroundColor="$blue10" />
          )
        ) : null}
      </YStack>
    </YStack>
  );
}
