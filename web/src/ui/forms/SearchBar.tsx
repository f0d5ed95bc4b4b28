"use client";

import { Search, X } from "lucide-react";
import { forwardRef, useImperativeHandle, useRef, useState, type Ref } from "react";
import { XStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import { dismissKeyboard } from "@/ui/keyboard";
import { TextField, type TextFieldProps } from "./TextField";

export interface SearchBarProps extends Omit<TextFieldProps, "value" | "onChangeText"> {
  value?: string;
  onChangeText?: (text: string) => void;
  onSubmitEditing?: () => void;
  onClearText?: () => void;
  placeholder?: string;
  compact?: boolean;
}

// A press on the field's own buttons leaves the focus in the field until the button decides.
const keepFocus = (event: { preventDefault: () => void }) => event.preventDefault();

/** A search field: a search button, a clear button while it has text, and Cancel while in use. */
function SearchBarInner(
  { value = "", onChangeText, onSubmitEditing, onClearText, placeholder, compact = false, testID, onFocus, onBlur, ...props }: SearchBarProps,
  ref: Ref<HTMLInputElement>,
) {
  const input = useRef<HTMLInputElement | null>(null);
  useImperativeHandle(ref, () => input.current as HTMLInputElement, []);
  const [focused, setFocused] = useState(false);
  const empty = () => onChangeText?.("");

  return (
    <XStack alignItems="center" gap="$2" margin={compact ? "$0" : "$3"}>
      <XStack flex={1}>
        <TextField
          ref={input}
          testID={testID}
          value={value}
          onChangeText={onChangeText}
          placeholder={placeholder ?? __("Search...")}
          borderRadius={compact ? "$4" : "$10"}
          inputProps={{ padding: "$2" }}
          inputMode="search"
          enterKeyHint="search"
          autoCorrect={false}
          syncFocusedValue
          onSubmitEditing={onSubmitEditing}
          onFocus={(text) => {
            setFocused(true);
            input.current?.select?.();
            onFocus?.(text);
          }}
          onBlur={(text) => {
            setFocused(false);
            onBlur?.(text);
          }}
          leftView={() => (
            <Button size="$2" circular chromeless aria-label={__("Search")} icon={<Search size={16} />} onPress={onSubmitEditing} />
          )}
          rightView={() =>
            value !== "" ? (
              <Button
                size="$1.5"
                circular
                aria-label={__("Clear search")}
                icon={<X size={12} />}
                onMouseDown={keepFocus}
                onPress={() => {
                  empty();
                  onClearText?.();
                  input.current?.focus();
                }}
              />
            ) : null
          }
          {...props}
        />
      </XStack>
      <XStack
        opacity={focused || value !== "" ? 1 : 0}
        display={focused || value !== "" ? "flex" : "none"}
        transition="quick"
        enterStyle={{ opacity: 0 }}
        exitStyle={{ opacity: 0 }}
      >
        <Button
          chromeless
          size="$3"
          onMouseDown={keepFocus}
          onPress={() => {
            input.current?.blur();
            dismissKeyboard();
            onClearText?.();
            empty();
          }}
        >
          {__("Cancel")}
        </Button>
      </XStack>
    </XStack>
  );
}

export const SearchBar = forwardRef(SearchBarInner);
SearchBar.displayName = "SearchBar";
