"use client";

import { AtSign, Copy, Globe, MessageCircle, MessageSquare, Share2 } from "lucide-react";
import type { ReactElement } from "react";
import { Button } from "@/ui/forms/Button";
import { openDesktopUrl } from "@/desktop/commands";
import { errorText } from "@/feedback/errorText";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n/localisation";
import { makerSettings } from "@/settings/makerSettings";
import { Menu, type MenuItem } from "@/ui/overlays/Menu";

export interface ShareTarget {
  url: string;
  title: string;
  description: string;
  /** Runs before any item acts; false, null or a failure stops the item. */
  onBeforeShare?: () => Promise<unknown> | unknown;
}

async function readyToShare(onBeforeShare: ShareTarget["onBeforeShare"]): Promise<boolean> {
  if (!onBeforeShare) return true;
  try {
    const answer = await onBeforeShare();
    return answer !== false && answer !== null;
  } catch {
    return false;
  }
}

// The address goes in as it is, without further encoding.
const shareAddresses = {
  sms: (url: string) => `sms:?body=${url}`,
  whatsApp: (url: string) => `https://api.whatsapp.com/send?text=${url}`,
  facebook: (url: string) => `https://www.facebook.com/dialog/share?app_id=${makerSettings.facebookAppId}&display=popup&href=${url}`,
  x: (url: string) => `https://x.com/share?text=${url}`,
};

/** The built-in ways to pass an address on; outside addresses open in the user's default programs. */
export function ShareMenuItems({ url, onBeforeShare }: Pick<ShareTarget, "url" | "onBeforeShare">): MenuItem[] {
  const act = (run: () => Promise<unknown>) => () =>
    void readyToShare(onBeforeShare)
      // The step before sharing (saving the document) shows its own failure; nothing is shared then.
      .catch(() => false)
      .then(async (ready) => {
        if (ready) await run();
      })
      .catch((error: unknown) => Toast.show(errorText(error), { type: "error" }));
  const open = (address: string) => act(() => openDesktopUrl(address));
  return [
    {
      key: "copy",
      title: __("Copy Link"),
      icon: Copy,
      testID: "ShareMenu.CopyLink",
      onSelect: act(async () => {
        await navigator.clipboard.writeText(url);
        Toast.show(__("Link copied"), { type: "success" });
      }),
    },
    { key: "sms", title: __("SMS"), icon: MessageSquare, testID: "ShareMenu.SMS", onSelect: open(shareAddresses.sms(url)) },
    { key: "whatsapp", title: __("WhatsApp"), icon: MessageCircle, testID: "ShareMenu.WhatsApp", onSelect: open(shareAddresses.whatsApp(url)) },
    { key: "facebook", title: __("Facebook"), icon: Globe, testID: "ShareMenu.Facebook", onSelect: open(shareAddresses.facebook(url)) },
    { key: "x", title: __("X"), icon: AtSign, testID: "ShareMenu.X", onSelect: open(shareAddresses.x(url)) },
  ];
}

export interface ShareMenuProps extends ShareTarget {
  /** A caller's own list in place of the built-in items. */
  items?: MenuItem[];
  trigger?: ReactElement;
}

export function ShareMenu({ url, title, description, items, onBeforeShare, trigger }: ShareMenuProps) {
  return (
    <Menu
      testID="ShareMenu"
      title={title}
      description={description}
      items={items ?? ShareMenuItems({ url, onBeforeShare })}
      trigger={trigger ?? <Button testID="ShareMenu.Trigger" aria-label={__("Share")} circular chromeless size="$3" icon={<Share2 size={18} />} />}
    />
  );
}
