// The mobile build's blur view: on the web a backdrop filter does the same.
import { View, type ViewProps } from "react-native";

export interface BlurViewProps extends ViewProps {
  blurAmount?: number;
  blurType?: string;
}

const blurBackgrounds: Record<string, string> = {
  light: "rgba(255,255,255,0.5)",
  dark: "rgba(0,0,0,0.5)",
};

export function BlurView({ blurAmount = 10, blurType = "dark", style, ...props }: BlurViewProps) {
  const blur = {
    backdropFilter: `blur(${blurAmount}px)`,
    backgroundColor: blurBackgrounds[blurType] ?? "transparent",
  };
  return <View {...props} style={[blur as ViewProps["style"], style]} />;
}
