import { Children, isValidElement, type ReactNode } from "react";

/** The text a reader sees in some rendered children, for labels and comparisons. */
export function plainText(children: ReactNode): string {
  let text = "";
  Children.forEach(children, (child) => {
    if (typeof child === "string" || typeof child === "number") text += String(child);
    else if (isValidElement<{ children?: ReactNode; value?: unknown }>(child)) {
      text += child.props.children !== undefined ? plainText(child.props.children) : typeof child.props.value === "string" ? child.props.value : "";
    }
  });
  return text;
}
