"use client";

import { Check } from "lucide-react";
import {
  forwardRef,
  isValidElement,
  useEffect,
  useRef,
  useState,
  type ComponentType,
  type ElementType,
  type ReactElement,
  type ReactNode,
  type Ref,
} from "react";
import {
  Input,
  Label,
  SizableText,
  styled,
  TextArea,
  XStack,
  YStack,
  type ColorTokens,
  type FontSizeTokens,
  type InputProps,
  type SizeTokens,
  type YStackProps,
} from "tamagui";
import { iconColor } from "@/ui/iconColor";
import { fontSizeOf } from "@/ui/tokenSteps";
import { characterMeter, isAcceptedText } from "./characterMeter";
import { DISABLED_CONTROL_BACKGROUND, DISABLED_CONTROL_OPACITY } from "./controlStyles";
import { applyMask } from "./mask";

export const InputFrame = styled(Input, { name: "Input" });
export const InputTextArea = styled(TextArea, { name: "InputTextArea" });
const MaskedInputFrame = styled(Input, { name: "MaskedInput" });

type FieldView = (focused: boolean) => ReactNode;
type FieldIcon = ComponentType<{ size?: number; color?: string }> | ReactElement;

export interface TextFieldProps
  extends Omit<
    InputProps,
    | "value"
    | "onChangeText"
    | "onFocus"
    | "onBlur"
    | "size"
    | "fontSize"
    | "color"
    | "disabled"
    | "editable"
    | "elevation"
    | "gap"
    | "borderRadius"
    | "minHeight"
    | "maxHeight"
    | "id"
  > {
  value?: string | null;
  onChangeText?: (text: string, unmasked?: string) => void;
  label?: ReactNode;
  description?: ReactNode;
  validDescription?: ReactNode;
  validate?: (text: string) => boolean | Promise<boolean>;
  alert?: boolean | "warning";
  minCharacters?: number;
  maxCharacters?: number;
  warningRange?: number;
  mask?: string;
  multiline?: boolean;
  editable?: boolean;
  disabled?: boolean;
  icon?: FieldIcon;
  iconAfter?: FieldIcon;
  size?: SizeTokens;
  fontSize?: FontSizeTokens;
  fontFamily?: InputProps["fontFamily"];
  color?: ColorTokens;
  placeholderTextColor?: InputProps["placeholderTextColor"];
  scaleIcon?: number;
  gap?: SizeTokens | number;
  scaleGap?: number;
  borderRadius?: YStackProps["borderRadius"];
  elevation?: YStackProps["elevation"];
  minHeight?: number | string;
  maxHeight?: number | string;
  syncFocusedValue?: boolean;
  id?: string;
  testID?: string;
  as?: ElementType;
  topView?: FieldView;
  leftView?: FieldView;
  rightView?: FieldView;
  bottomView?: FieldView;
  outerTopView?: FieldView;
  outerLeftView?: FieldView;
  outerRightView?: FieldView;
  outerBottomView?: FieldView;
  inputProps?: YStackProps;
  onFocus?: (text: string) => void;
  onBlur?: (text: string) => void;
  onInput?: (event: unknown) => void;
  onContentSizeChange?: (event: unknown) => void;
  selectTextOnFocus?: boolean;
}

/** The frame's border colour: warnings orange, other alerts red, focus blue. */
export function fieldBorderColor(alert: boolean | "warning", focused: boolean): string {
  if (alert === "warning") return "$orange10";
  if (alert) return "$red10";
  return focused ? "$blue10" : "$color7";
}

function drawIcon(icon: FieldIcon, size: number): ReactNode {
  if (isValidElement(icon)) return icon;
  const Icon = icon as ComponentType<{ size?: number; color?: string }>;
  return <Icon size={size} color={iconColor("$color10")} />;
}

function spaceOf(gap: SizeTokens | number | undefined, fallback: number): number {
  if (typeof gap === "number") return gap;
  return gap ? fontSizeOf(gap) : fallback;
}

function TextFieldInner(
  {
    value,
    onChangeText,
    label,
    description,
    validDescription,
    validate,
    alert = false,
    minCharacters,
    maxCharacters,
    warningRange = 50,
    mask,
    multiline,
    editable,
    disabled = false,
    icon,
    iconAfter,
    size = "$4",
    fontSize = "$5",
    fontFamily,
    color,
    placeholderTextColor = "$placeholderColor",
    scaleIcon = 1.3,
    gap,
    scaleGap = 1,
    borderRadius = "$4",
    elevation,
    minHeight,
    maxHeight,
    syncFocusedValue = false,
    id,
    testID,
    as,
    topView,
    leftView,
    rightView,
    bottomView,
    outerTopView,
    outerLeftView,
    outerRightView,
    outerBottomView,
    inputProps,
    onFocus,
    onBlur,
    onInput,
    onContentSizeChange,
    ...rest
  }: TextFieldProps,
  ref: Ref<HTMLInputElement>,
) {
  const [focused, setFocused] = useState(false);
  const [text, setText] = useState(value ?? "");
  const [passed, setPassed] = useState(true);
  const startHeight = typeof minHeight === "number" ? minHeight : 48;
  const [height, setHeight] = useState(startHeight);
  const element = useRef<HTMLElement | null>(null);
  const change = useRef(0);

  // While the user types, the caller's value does not overwrite the typed text.
  useEffect(() => {
    if (!focused || syncFocusedValue) setText(value ?? "");
  }, [value, focused, syncFocusedValue]);

  const isDisabled = disabled === true;
  const isEditable = editable !== false && !isDisabled;
  const controlId = id ?? testID;
  const masked = !!mask && text !== "";
  // A masked field keeps its masked input even while empty: swapping the element under the first typed
  // character would take the focus away; the masked look itself applies only once there is text.
  const Component: ElementType = as ?? (mask ? MaskedInputFrame : multiline ? InputTextArea : InputFrame);

  const resize = () => {
    const node = element.current;
    if (!multiline || !node) return;
    node.style.height = "auto";
    const max = typeof maxHeight === "number" ? maxHeight : Infinity;
    const next = Math.min(Math.max(node.scrollHeight, startHeight), max);
    node.style.height = `${next}px`;
    node.classList.toggle("at-max-height", next >= max);
    setHeight(next);
  };

  const handleChange = async (typed: string) => {
    if (!onChangeText) return;
    const formatted = mask ? applyMask(typed, mask) : null;
    const shown = formatted ? formatted.masked : typed;
    setText(shown);
    const serial = ++change.current;
    const result = validate ? await validate(shown) : true;
    if (serial !== change.current) return;
    setPassed(result);
    const accepted = isAcceptedText(shown, result, minCharacters, maxCharacters);
    if (formatted) onChangeText(accepted ? shown : "", accepted ? formatted.unmasked : "");
    else onChangeText(accepted ? shown : "");
  };

  const inAlert = alert || (!!validate && text !== "" && !passed && !focused);
  const borderColor = fieldBorderColor(inAlert ? (alert === "warning" ? "warning" : true) : false, focused);
  const iconSize = fontSizeOf(size) * scaleIcon;
  const iconGap = spaceOf(gap, iconSize) * scaleGap;
  const fontPixels = fontSizeOf(size);
  const length = Array.from(text).length;
  const meter = minCharacters !== undefined || maxCharacters !== undefined
    ? characterMeter({ length, minCharacters, maxCharacters, warningRange, focused })
    : null;
  const showValid = !!validate && text !== "" && passed;
  const maskedStyle = masked
    ? { fontSize: fontPixels * 1.2, height: fontPixels * 3, paddingLeft: fontPixels * 1.2, color: "$color" as const }
    : {};

  return (
    <YStack gap="$1.5">
      {label ? (
        <Label htmlFor={controlId} size="$4" color="$color11">
          {label}
        </Label>
      ) : null}
      {outerTopView?.(focused)}
      <XStack alignItems="center" gap="$2">
        {outerLeftView?.(focused)}
        <YStack
          flex={1}
          borderWidth="$0.5"
          borderColor={borderColor as ColorTokens}
          backgroundColor={isDisabled ? DISABLED_CONTROL_BACKGROUND : "$color1"}
          borderRadius={borderRadius}
          elevation={elevation}
          opacity={isDisabled ? DISABLED_CONTROL_OPACITY : 1}
          hoverStyle={isDisabled || inAlert ? undefined : { borderColor: focused ? "$blue10" : "$color8" }}
          style={focused ? { outline: "2px solid var(--blue10)", outlineOffset: -2 } : undefined}
          {...inputProps}
        >
          {topView?.(focused)}
          <XStack alignItems="center">
            {leftView?.(focused)}
            {icon ? <XStack marginLeft={iconGap}>{drawIcon(icon, iconSize)}</XStack> : null}
            <Component
              ref={
                ((node: HTMLElement | null) => {
                  element.current = node;
                  if (typeof ref === "function") ref(node as HTMLInputElement);
                  else if (ref) (ref as { current: unknown }).current = node;
                }) as never
              }
              id={controlId}
              testID={testID}
              flex={1}
              unstyled
              padding="$3"
              value={text}
              size={size}
              fontSize={fontSize}
              fontFamily={fontFamily}
              color={color ?? (isDisabled ? "$color9" : "$color12")}
              placeholderTextColor={placeholderTextColor}
              disabled={isDisabled}
              readOnly={!isEditable}
              className={multiline ? "auto-size-multiline-input" : undefined}
              rows={multiline ? 1 : undefined}
              {...(multiline ? { height } : {})}
              {...maskedStyle}
              {...rest}
              onChangeText={(typed: string) => {
                void handleChange(typed).then(resize);
              }}
              onFocus={() => {
                setFocused(true);
                onFocus?.(text);
              }}
              onBlur={() => {
                setFocused(false);
                onBlur?.(text);
              }}
              onInput={onInput}
              onContentSizeChange={onContentSizeChange}
            />
            {showValid ? (
              <XStack testID={`${testID}:valid`} paddingRight="$3">
                <Check size={iconSize} color={iconColor("$blue10")} />
              </XStack>
            ) : null}
            {iconAfter ? <XStack marginRight={iconGap}>{drawIcon(iconAfter, iconSize)}</XStack> : null}
            {rightView?.(focused)}
          </XStack>
          {bottomView?.(focused)}
        </YStack>
        {outerRightView?.(focused)}
      </XStack>
      {outerBottomView?.(focused)}
      {meter ? (
        <XStack testID={testID ? `${testID}:Meter` : undefined} alignSelf="flex-end" alignItems="center" gap="$2">
          {meter.remaining !== null ? (
            <SizableText size="$5" color={meter.color as ColorTokens}>
              {meter.remaining}
            </SizableText>
          ) : null}
          <YStack height="$0.5" width="$15" backgroundColor={meter.color as ColorTokens} overflow="hidden" borderRadius="$1">
            {meter.fill ? (
              <YStack
                testID={testID ? `${testID}:MeterFill` : undefined}
                height="100%"
                width={`${meter.fill.fraction * 100}%`} backgroundColor={meter.fill.color as ColorTokens} />
            ) : null}
          </YStack>
        </XStack>
      ) : null}
      {description ? (
        <SizableText size="$3" color="$color10">
          {description}
        </SizableText>
      ) : null}
      {!passed && validDescription ? (
        <SizableText testID={`${testID}:Invalid`} size="$3" color="$red9">
          {validDescription}
        </SizableText>
      ) : null}
    </YStack>
  );
}

export const TextField = forwardRef(TextFieldInner);
TextField.displayName = "TextField";
