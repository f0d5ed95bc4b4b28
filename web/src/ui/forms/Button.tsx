import { forwardRef, type ComponentRef } from "react";
import { Button as ToolkitButton, type ButtonProps } from "tamagui";

// The toolkit marks a disabled button only with aria-disabled and keeps it a Tab stop that does nothing: drawn as
// a disabled <button>, it is skipped by Tab like any disabled control. Always an element of its own: the toolkit's
// hooks differ between a button with and without one.
const ENABLED = <button type="button" />;
const DISABLED = <button type="button" disabled />;

/** The toolkit's button, disabled for the keyboard as well as for the pointer. */
export const Button = forwardRef<ComponentRef<typeof ToolkitButton>, ButtonProps>(function Button(props, ref) {
  return <ToolkitButton ref={ref} {...props} render={props.render ?? (props.disabled ? DISABLED : ENABLED)} />;
});
