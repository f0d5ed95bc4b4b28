"use client";

import { Share2 } from "lucide-react";
import { SizableText, XStack } from "tamagui";
import { PageHead } from "@/app-shell/PageHead";
import { setStringAsync } from "@/desktop/substitutes/clipboard";
import { isAvailableAsync, sendSMSAsync, shareAsync } from "@/desktop/substitutes/sharing";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n";
import { useRouter } from "@/routing/useRouter";
import { PRODUCT } from "@/settings/product";
import { AlphabetList } from "@/ui/frame/AlphabetList";
import { ScreenContainer } from "@/ui/frame/ScreenContainer";
import { ScreenHeader } from "@/ui/frame/ScreenHeader";

export interface DeviceContact {
  id: string;
  firstName?: string | null;
  lastName?: string | null;
  phoneNumbers?: { number?: string | null }[];
}

// The desktop web view offers no address book, so there is no one to list.
const DEVICE_CONTACTS: DeviceContact[] = [];

/** Passes the product's address on: the share service where there is one, else the clipboard. */
export async function shareProductLink(): Promise<void> {
  if (await isAvailableAsync()) {
    await shareAsync(PRODUCT.webUrl);
    return;
  }
  if (await setStringAsync(PRODUCT.webUrl)) Toast.show(__("Link copied"), { type: "success" });
  else Toast.show(__("The link could not be copied."), { type: "error" });
}

export function InviteUsersScreen() {
  const router = useRouter();
  const invite = (contact: DeviceContact) => {
    const numbers = (contact.phoneNumbers ?? []).map((phone) => phone.number).filter((number): number is string => !!number);
    void sendSMSAsync(numbers, __("I'm inviting you to install %s! Here is the link %s", PRODUCT.name, PRODUCT.webUrl));
  };
  return (
    <ScreenContainer size={640} testID="InviteUsersScreen" paddingHorizontal="$4" paddingBottom="$8" gap="$4">
      <PageHead title={__("Invite Users")} />
      <ScreenHeader isModal title={__("Invite Users")} left={{ type: "close", testID: "InviteUsersScreen.Close", accessibilityLabel: __("Close"), onPress: () => void router.replace("/account") }} />
      <XStack
        testID="InviteUsersScreen.ShareLink"
        role="button"
        cursor="pointer"
        alignItems="center"
        gap="$3"
        padding="$3"
        borderWidth={1}
        borderColor="$borderColor"
        borderRadius="$4"
        hoverStyle={{ backgroundColor: "$color2" }}
        onPress={() => void shareProductLink().catch(() => Toast.show(__("The link could not be copied."), { type: "error" }))}
      >
        <Share2 size={18} />
        <SizableText size="$4">{__("Share link")}</SizableText>
      </XStack>
      <AlphabetList<DeviceContact>
        testID="InviteUsersScreen.Contacts"
        sectionListData={DEVICE_CONTACTS}
        groupBy={(contact) => contact.firstName ?? ""}
        searchOptions={{ keys: [{ name: "firstName", weight: 0.5 }, { name: "lastName", weight: 0.4 }, { name: "phoneNumbers.number", weight: 0.1 }] }}
        renderItem={({ item }) => (
          <XStack testID={`InviteUsersScreen.Contact:${item.id}`} role="button" cursor="pointer" padding="$3" onPress={() => invite(item)}>
            <SizableText>{[item.firstName, item.lastName].filter(Boolean).join(" ")}</SizableText>
          </XStack>
        )}
      />
    </ScreenContainer>
  );
}
