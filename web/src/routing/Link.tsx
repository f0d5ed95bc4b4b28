"use client";

import NextLink from "next/link";
import { useRef, type ComponentProps, type MouseEvent } from "react";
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
 * A page link loads its page's code when it is followed, unless the caller asks for `prefetch`: the framework's
 * prefetch of every link in view would load each screen a visible link leads to (the editor and the assistant
 * beside the reader) into the web process, where its code stays; the pages are local, so following is quick.
 */
export function Link({ href, onPress, onClick, prefetch = false, ...props }: LinkProps) {
  const target = navigationTarget(href);
  const confirmed = useRef(false);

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
      children,
      ...anchorProps
    } = props;
    return (
      <a {...anchorProps} href={target.url} rel="noopener noreferrer" onClick={handleClick}>
        {children}
      </a>
    );
  }
  return <NextLink {...props} href={target.href} prefetch={prefetch} onClick={handleClick} />;
}
Link.displayName = "Link";
