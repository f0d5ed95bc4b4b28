"use client";

import NextLink from "next/link";
import { useRouter as usePageRouter } from "next/navigation";
import { useRef, type ComponentProps, type FocusEvent, type MouseEvent } from "react";
import { navigationTarget, type Href } from "./href";
import { confirmLeaving, hasLeaveGuards } from "./leaveGuard";
import { followOutsideLink } from "./outsideLinks";

type AnchorClick = (event: MouseEvent<HTMLAnchorElement>) => void;

export interface LinkProps extends Omit<ComponentProps<typeof NextLink>, "href" | "onClick"> {
  href: Href;
  onPress?: AnchorClick;
  onClick?: AnchorClick;
}

const withModifier = (event: MouseEvent) => event.button !== 0 || event.metaKey || event.ctrlKey || event.shiftKey || event.altKey;

/**
 * The page router's link, its href resolved for the desktop export; outside links open in the default program.
 * A page link loads its page's code when the pointer or the focus reaches it, not when it comes into view: the
 * framework's viewport prefetch would load every screen a visible link leads to (the editor beside the reader),
 * and it stays in the web process's memory. `prefetch` set by the caller is the framework's own choice.
 */
export function Link({ href, onPress, onClick, prefetch, onMouseEnter, onFocus, ...props }: LinkProps) {
  const target = navigationTarget(href);
  const confirmed = useRef(false);
  const pageRouter = usePageRouter();

  const handleClick = (event: MouseEvent<HTMLAnchorElement>) => {
    if (confirmed.current) {
      confirmed.current = false;
      return;
    }
    onPress?.(event);
    if (onClick && onClick !== onPress) onClick(event);
    if (event.defaultPrevented) return;
    if (target.kind === "outside") {
      event.preventDefault();
      void followOutsideLink(target.url);
      return;
    }
    if (!hasLeaveGuards() || withModifier(event)) return;
    // Ask first; on yes, the same click runs again and the page router takes it.
    event.preventDefault();
    const anchor = event.currentTarget;
    void confirmLeaving(target.href).then((leave) => {
      if (!leave) return;
      confirmed.current = true;
      anchor.click();
    });
  };

  if (target.kind === "outside") {
    // The page router's own options mean nothing to an outside link.
    const {
      replace: _replace,
      scroll: _scroll,
      shallow: _shallow,
      passHref: _passHref,
      legacyBehavior: _legacy,
      locale: _locale,
      onNavigate: _onNavigate,
      ...anchorProps
    } = props;
    return <a {...anchorProps} onMouseEnter={onMouseEnter} onFocus={onFocus} href={target.url} rel="noopener noreferrer" onClick={handleClick} />;
  }
  const prefetchOnIntent = () => {
    if (prefetch === undefined) pageRouter.prefetch(target.href);
  };
  return (
    <NextLink
      {...props}
      href={target.href}
      prefetch={prefetch ?? false}
      onClick={handleClick}
      onMouseEnter={(event: MouseEvent<HTMLAnchorElement>) => {
        onMouseEnter?.(event);
        prefetchOnIntent();
      }}
      onFocus={(event: FocusEvent<HTMLAnchorElement>) => {
        onFocus?.(event);
        prefetchOnIntent();
      }}
    />
  );
}
Link.displayName = "Link";
