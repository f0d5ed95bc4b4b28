"use client";

import { useApolloClient } from "@apollo/client";
import { useAtomValue } from "jotai";
import { AtSign, BadgeDollarSign, FileText, ImageIcon } from "lucide-react";
import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";
import { SizableText, XStack, YStack } from "tamagui";
import { toArtworkFormValue, type ArtworkFormValue, type ArtworkRecord } from "@/documents/artwork/artwork";
import { getTierPrice, PRICE_TIERS } from "@/money/priceTiers";
import { currencyAtom } from "@/data/storage/settingsCells";
import { UserUsername } from "@/data/operations";
import { __ } from "@/i18n";
import { useBeforeRemove } from "@/feedback/useBeforeRemove";
import { PRODUCT } from "@/settings/product";
import type { FieldErrors } from "@/ui/forms/formState";
import { AvatarInput } from "@/screens/account/AvatarInput";
import { Dropdown } from "@/ui/forms/Dropdown";
import { TextField } from "@/ui/forms/TextField";
import { FormWizard, type FormWizardContent } from "@/ui/forms/wizard/FormWizard";
import { ScreenContainer } from "@/ui/frame/ScreenContainer";
import { ScreenHeader } from "@/ui/frame/ScreenHeader";
import { errorText } from "@/feedback/errorText";

export interface OrganizationValues {
  name: string;
  username: string;
  description: string;
  subscriptionPrice: string | null;
  subscriptionInterval: string | null;
  avatar: ArtworkFormValue | null;
}

export interface EditedOrganization {
  id: string;
  name?: string | null;
  username?: string | null;
  description?: string | null;
  subscriptionPrice?: string | null;
  subscriptionInterval?: string | null;
  subscriptionEnabled?: boolean | null;
  avatar?: ArtworkRecord | null;
}

export interface OrganizationFormProps {
  organization?: EditedOrganization;
  onSave: (values: OrganizationValues) => Promise<unknown>;
  /** Leaves the form from its first step. */
  onLeave: () => void;
  /** Runs once a save has gone through and the leave guard is gone. */
  onSaved?: () => void;
}

const organizationValues = (organization?: EditedOrganization): OrganizationValues => ({
  name: organization?.name ?? "",
  username: organization?.username ?? "",
  description: organization?.description ?? "",
  subscriptionPrice: organization?.subscriptionPrice ?? null,
  subscriptionInterval: organization?.subscriptionInterval ?? null,
  avatar: toArtworkFormValue(organization?.avatar),
});

const FREE = "free";
const INTERVALS = [
  { value: "WEEK", label: () => __("Weekly") },
  { value: "MONTH", label: () => __("Monthly") },
  { value: "YEAR", label: () => __("Yearly") },
];

/** The price tiers as choices: "Free", then each price and its currency code (USD where the currency has none). */
function priceOptions(currency: string | null | undefined) {
  return PRICE_TIERS.map((tier) => {
    if (tier === null) return { value: FREE, label: __("Free") };
    const local = currency ? getTierPrice(tier, currency) : null;
    return { value: tier, label: local === null ? `${getTierPrice(tier, "USD")} USD` : `${local} ${currency}` };
  });
}

/** Usernames hold no white space at all. */
const usernameText = (typed: string) => typed.replace(/\s/g, "");

/** The name-and-username step's check: both present, and the username free unless it is the account's own. */
function useAccountSchema(currentUsername: string | null | undefined) {
  const client = useApolloClient();
  return useCallback(
    async (values: OrganizationValues): Promise<FieldErrors<OrganizationValues>> => {
      const errors: FieldErrors<OrganizationValues> = {};
      if (!values.name.trim()) errors.name = __("Name is required");
      const username = values.username.trim();
      if (!username) errors.username = __("Username is required");
      else if (username !== currentUsername) {
        const { data } = await client.query<{ user?: { id: string } | null }>({ query: UserUsername, variables: { username }, fetchPolicy: "network-only" });
        if (data?.user) errors.username = __("Username is already being used.");
      }
      return errors;
    },
    [client, currentUsername],
  );
}

/** Creating an organization asks for its name and username; editing offers every step from a menu. */
export function OrganizationForm({ organization, onSave, onLeave, onSaved }: OrganizationFormProps) {
  const editing = !!organization;
  const accountSchema = useAccountSchema(organization?.username);
  const [done, setDone] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const saved = useRef(onSaved);
  saved.current = onSaved;
  useEffect(() => {
    if (done) saved.current?.();
  }, [done]);
  return (
    <FormWizard<OrganizationValues>
      initialValues={organizationValues(organization)}
      allowUnselect={editing}
      onSubmit={async (values) => {
        setFailure(null);
        try {
          await onSave(values);
          setDone(true);
        } catch (error) {
          setFailure(errorText(error));
        }
      }}
    >
      {(wizard) => (
        <OrganizationWizardLayout wizard={wizard} editing={editing} done={done} failure={failure} onLeave={onLeave}>
          <FormWizard.Step
            id="account"
            testID="OrganizationWizard.Steps.Item.Account"
            schema={accountSchema}
            title={__("Name and username")}
            description={__("Provide your name and a unique username.")}
            icon={<AtSign size={20} />}
          >
            <AccountStep wizard={wizard} />
          </FormWizard.Step>
          <FormWizard.Step
            id="description"
            visible={editing}
            testID="OrganizationWizard.Steps.Item.Description"
            title={__("Description")}
            description={__("Present yourself (optional)")}
            icon={<FileText size={20} />}
          >
            <TextField
              testID="OrganizationForm.Input.Description"
              label={__("Present yourself (optional)")}
              description={__("Tell us a bit about yourself, your experience and your teaching style.")}
              multiline
              minHeight={120}
              maxHeight={280}
              value={wizard.form.values.description}
              onChangeText={(description) => wizard.form.setFieldValue("description", description)}
            />
          </FormWizard.Step>
          <FormWizard.Step
            id="avatar"
            visible={editing}
            testID="OrganizationWizard.Steps.Item.Avatar"
            title={__("Avatar")}
            description={__("Add a profile picture.")}
            icon={<ImageIcon size={20} />}
          >
            <AvatarInput
              user={organization ? { id: organization.id, name: wizard.form.values.name, username: wizard.form.values.username, avatar: wizard.form.values.avatar as ArtworkRecord | null } : null}
              disableCreate
              description={__("Add a profile picture.")}
              onCreateSuccess={(avatar) => wizard.form.setFieldValue("avatar", avatar)}
              onDeleteSuccess={() => wizard.form.setFieldValue("avatar", null)}
            />
          </FormWizard.Step>
          <FormWizard.Step
            id="pricing"
            visible={editing}
            testID="OrganizationWizard.Steps.Item.Pricing"
            title={__("Pricing")}
            description={__("Set a subscription for your docs.")}
            icon={<BadgeDollarSign size={20} />}
          >
            <PricingStep wizard={wizard} organization={organization} />
          </FormWizard.Step>
        </OrganizationWizardLayout>
      )}
    </FormWizard>
  );
}

function PricingStep({ wizard, organization }: { wizard: FormWizardContent<OrganizationValues>; organization?: EditedOrganization }) {
  const { values, setFieldValue } = wizard.form;
  const currency = useAtomValue(currencyAtom);
  return (
    <YStack gap="$4">
      <Dropdown
        testID="OrganizationForm.Dropdown.SubscriptionPrice"
        label={__("Subscription Price")}
        native
        nativeSelectProps={{ "aria-label": __("Subscription Price") }}
        value={values.subscriptionPrice ?? FREE}
        options={priceOptions(currency)}
        onChangeValue={(tier: string) => setFieldValue("subscriptionPrice", tier === FREE ? null : tier)}
      />
      <Dropdown
        testID="OrganizationForm.Dropdown.SubscriptionInterval"
        label={__("Subscription Interval")}
        native
        nativeSelectProps={{ "aria-label": __("Subscription Interval") }}
        value={values.subscriptionInterval ?? undefined}
        options={INTERVALS.map((interval) => ({ value: interval.value, label: interval.label() }))}
        onChangeValue={(interval: string) => setFieldValue("subscriptionInterval", interval)}
      />
      {organization?.subscriptionEnabled === false ? (
        <SizableText testID="OrganizationForm.SubscriptionApproval" color="$red10">
          {__("Subscription needs approval to be enabled. This approval is done manually by our team.")}
        </SizableText>
      ) : null}
    </YStack>
  );
}

function AccountStep({ wizard }: { wizard: FormWizardContent<OrganizationValues> }) {
  const { values, errors, setFieldValue } = wizard.form;
  return (
    <YStack gap="$4">
      <TextField
        testID="OrganizationForm.Input.Name"
        label={__("Name")}
        description={__("Name for your organization account.")}
        autoFocus={!values.name}
        value={values.name}
        onChangeText={(name) => setFieldValue("name", name)}
      />
      <YStack gap="$1">
        <TextField
          testID="OrganizationForm.Input.Username"
          label={__("Username")}
          autoFocus={!!values.name && !values.username}
          autoCapitalize="none"
          syncFocusedValue
          value={values.username}
          onChangeText={(typed) => setFieldValue("username", usernameText(typed))}
          description={
            <>
              {__("Your unique link:")}
              {"\n"}
              {PRODUCT.domain}/<SizableText fontWeight="700">{values.username}</SizableText>
            </>
          }
        />
        {values.username && errors.username ? (
          <SizableText testID="OrganizationForm.Input.Username:Error" size="$3" color="$red10">
            {errors.username}
          </SizableText>
        ) : null}
      </YStack>
    </YStack>
  );
}

function OrganizationWizardLayout({
  wizard,
  editing,
  done,
  failure,
  onLeave,
  children,
}: {
  wizard: FormWizardContent<OrganizationValues>;
  editing: boolean;
  done: boolean;
  failure: string | null;
  onLeave: () => void;
  children: ReactNode;
}) {
  const { form, isNone, isLast, canGoNext, canGoPrevious } = wizard;
  useBeforeRemove({ shouldPreventLeaving: form.dirty && !form.submitting && !done });
  const back = () => {
    if (editing && !isNone) wizard.unselect();
    else if (canGoPrevious && !isNone) wizard.goPrevious();
    else onLeave();
  };
  const saves = isNone || isLast;
  const act = () => {
    if (!saves && editing) wizard.unselect();
    // The form's submit shows its own failure.
    else void wizard.goNext().catch(() => {});
  };
  const label = saves ? __("Save") : editing ? __("Submit") : __("Next");
  const disabled = (isNone && !form.dirty) || !canGoNext;
  return (
    <ScreenContainer size={editing ? 960 : 560} testID="OrganizationForm" paddingHorizontal="$4" paddingBottom="$8" gap="$4">
      <ScreenHeader
        isModal
        title={editing ? __("Edit account") : __("Create Organization")}
        left={{ type: "back", testID: "NavBar.Back", accessibilityLabel: __("Back"), onPress: back }}
        right={{ title: label, testID: "NavBar.Submit", disabled, loading: form.submitting, onPress: act }}
      />
      {failure ? (
        <SizableText testID="OrganizationForm.Error" role="alert" color="$red10">
          {failure}
        </SizableText>
      ) : null}
      {editing ? (
        <XStack gap="$5" alignItems="flex-start" flexWrap="wrap">
          <YStack width={isNone ? "100%" : 280} flexShrink={0}>
            <FormWizard.Menu />
          </YStack>
          <YStack flex={1} minWidth={280}>
            {children}
          </YStack>
        </XStack>
      ) : (
        children
      )}
    </ScreenContainer>
  );
}
