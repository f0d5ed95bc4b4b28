"use client";

import type { ElementType, MouseEvent, ReactNode } from "react";
import { Button, SizableText, Spinner, type ButtonProps } from "tamagui";
import type { Href, RouteParams } from "./href";
import { Link, type LinkProps } from "./Link";
import { useRouter } from "./useRouter";

/** Forwards everything to `Link`. */
export function RouterLink(props: LinkProps) {
  return <Link {...props} />;
}
RouterLink.displayName = "RouterLink";

/** A link that goes back; the in-page router cannot tell whether back is possible, so it goes to the fallback. */
export interface BackHref {
  goBack: true;
  pathname?: string;
  path?: string;
  params?: RouteParams;
}

function isBackHref(href: unknown): href is BackHref {
  return typeof href === "object" && href !== null && (href as BackHref).goBack === true;
}

function backFallback(href: BackHref): Href {
  const path = href.pathname ?? href.path ?? "";
  if (href.params) return { pathname: path, params: href.params };
  return `/${path.replace(/^\/+/, "")}`;
}

type PressEvent = { preventDefault?: () => void };

export interface LinkButtonProps extends Omit<ButtonProps, "onPress" | "onLongPress" | "delayLongPress" | "icon" | "title" | "children"> {
  as?: ElementType;
  href?: Href | BackHref;
  onPress?: (event?: PressEvent) => void;
  onLongPress?: (event?: PressEvent) => void;
  delayLongPress?: number;
  disabled?: boolean;
  loading?: boolean;
  title?: ReactNode;
  icon?: ButtonProps["icon"];
  onPressSuppressed?: () => void;
  children?: ReactNode;
  linkProps?: Partial<Omit<LinkProps, "href">>;
  numberOfLines?: number;
  shouldSuppressPress?: () => boolean;
}

/** A pressable that can carry an href: a Button unless `as` names another component. */
export default function LinkButton({
  as: Component = Button,
  href,
  onPress,
  onLongPress,
  delayLongPress,
  disabled,
  loading,
  title,
  icon,
  onPressSuppressed,
  children,
  linkProps,
  numberOfLines,
  shouldSuppressPress,
  ...rest
}: LinkButtonProps) {
  const router = useRouter();

  const handlePress = (event?: PressEvent) => {
    if (shouldSuppressPress?.()) {
      event?.preventDefault?.();
      onPressSuppressed?.();
      return;
    }
    if (disabled || loading) {
      event?.preventDefault?.();
      return;
    }
    if (isBackHref(href)) void router.push(backFallback(href));
    onPress?.(event);
  };

  const label = title ?? children;
  const pressable = {
    ...rest,
    icon: loading ? <Spinner size="small" /> : icon,
    onLongPress,
    delayLongPress,
    opacity: disabled ? 0.5 : rest.opacity,
    "aria-disabled": disabled || undefined,
    cursor: href || onPress ? "pointer" : rest.cursor,
    children: numberOfLines ? <SizableText numberOfLines={numberOfLines}>{label}</SizableText> : label,
  };

  if (href === undefined || isBackHref(href)) return <Component {...pressable} onPress={handlePress} />;

  // The link takes the press, so a cancelled press (suppressed, disabled, loading) also cancels the navigation.
  const link = (
    <RouterLink
      {...linkProps}
      href={href}
      onPress={(event: MouseEvent<HTMLAnchorElement>) => {
        linkProps?.onPress?.(event);
        handlePress(event);
      }}
    />
  );
  if (Component === Button) return <Button {...pressable} role="link" render={link} />;
  return (
    <RouterLink {...link.props}>
      <Component {...pressable} />
    </RouterLink>
  );
}
