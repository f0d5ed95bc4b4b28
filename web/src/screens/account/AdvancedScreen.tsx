"use client";

import { useApolloClient } from "@apollo/client";
import { useAtomValue, useSetAtom } from "jotai";
import { Check } from "lucide-react";
import { useState } from "react";
import { H3, YStack } from "tamagui";
import { useAuth } from "@/app-shell/auth/useAuth";
import { PageHead } from "@/app-shell/PageHead";
import { apiEndpointAtom, authEndpointAtom, environmentAtom } from "@/data/storage/settingsCells";
import { Alert } from "@/feedback/Alert";
import { __ } from "@/i18n";
import { useRouter } from "@/routing/useRouter";
import { TextField } from "@/ui/forms/TextField";
import { ListRow } from "@/ui/frame/ListRow";
import { NavBar } from "@/ui/frame/NavBar";
import { RowGroup } from "@/ui/frame/RowGroup";
import { ScreenContainer } from "@/ui/frame/ScreenContainer";
import {
  canSave,
  chooseEnvironment,
  ENVIRONMENT_CHOICES,
  isHttpsEndpoint,
  NO_CHOICE,
  typeEndpoint,
  type EnvironmentChoice,
  type PendingEndpoints,
} from "./advancedChoice";

function environmentTitle(environment: EnvironmentChoice): string {
  if (environment === "production") return __("Production");
  if (environment === "staging") return __("Staging");
  return __("Development");
}

const ENVIRONMENT_IDS: Record<EnvironmentChoice, string> = { production: "Production", staging: "Staging", development: "Development" };

function EndpointField({ label, field, pending, stored, onType }: { label: string; field: "apiEndpoint" | "authEndpoint"; pending: PendingEndpoints; stored: string; onType: (value: PendingEndpoints) => void }) {
  const typed = pending.environment === null ? pending[field] : null;
  const refused = typed !== null && !isHttpsEndpoint(typed);
  return (
    <TextField
      label={label}
      testID={`AdvancedScreen.Input.${field === "apiEndpoint" ? "ApiEndpoint" : "AuthEndpoint"}`}
      value={pending[field] ?? stored}
      alert={refused}
      autoCapitalize="none"
      onChangeText={(value) => onType(typeEndpoint(field, value))}
      description={refused ? __("Endpoints must be HTTPS addresses.") : undefined}
    />
  );
}

/** The hidden page for pointing the app at other service endpoints, and for starting over with empty storage. */
export function AdvancedScreen() {
  const router = useRouter();
  const client = useApolloClient();
  const { logout } = useAuth();
  const apiEndpoint = useAtomValue(apiEndpointAtom);
  const authEndpoint = useAtomValue(authEndpointAtom);
  const setApiEndpoint = useSetAtom(apiEndpointAtom);
  const setAuthEndpoint = useSetAtom(authEndpointAtom);
  const setEnvironment = useSetAtom(environmentAtom);
  const [pending, setPending] = useState<PendingEndpoints>(NO_CHOICE);

  const apply = async () => {
    if (pending.environment) setEnvironment(pending.environment);
    if (pending.apiEndpoint !== null) await setApiEndpoint(pending.apiEndpoint);
    if (pending.authEndpoint !== null) await setAuthEndpoint(pending.authEndpoint);
    await logout({ client });
  };

  const confirmSave = () =>
    Alert.alert(__("Are you sure?"), undefined, [
      { text: __("Cancel"), style: "cancel" },
      { text: __("Change APIs"), style: "destructive", onPress: () => void apply() },
    ]);

  const confirmClear = () =>
    Alert.alert(__("Are you sure?"), undefined, [
      { text: __("Cancel"), style: "cancel" },
      {
        text: __("Clear all storage"),
        style: "destructive",
        onPress: () => {
          window.localStorage.clear();
          void logout({ client });
        },
      },
    ]);

  return (
    <ScreenContainer testID="AdvancedScreen" size={720} paddingBottom="$8">
      <PageHead title={__("Advanced")} />
      <NavBar
        title={__("Advanced")}
        left={{ type: "close", onPress: () => void router.push("/settings"), testID: "AdvancedScreen.Close" }}
        right={{ title: __("Save"), testID: "AdvancedScreen.Save", disabled: !canSave(pending), onPress: confirmSave }}
      />
      <YStack gap="$5" padding="$4">
        <YStack gap="$2">
          <H3 size="$5">{__("Current Endpoints")}</H3>
          <RowGroup>
            <ListRow alignItems="center" testID="AdvancedScreen.Current.Api" title={__("API")} subtitle={apiEndpoint} cursor="default" />
            <ListRow alignItems="center" testID="AdvancedScreen.Current.Auth" title={__("Auth")} subtitle={authEndpoint} cursor="default" />
          </RowGroup>
        </YStack>
        <YStack gap="$2">
          <H3 size="$5">{__("Switch environments")}</H3>
          <RowGroup>
            {ENVIRONMENT_CHOICES.map((environment) => (
              <ListRow
                alignItems="center"
                key={environment}
                testID={`AdvancedScreen.Environment.${ENVIRONMENT_IDS[environment]}`}
                title={environmentTitle(environment)}
                iconAfter={pending.environment === environment ? <Check size={18} /> : undefined}
                onPress={() => setPending(chooseEnvironment(environment))}
              />
            ))}
          </RowGroup>
        </YStack>
        <EndpointField label={__("API Endpoint")} field="apiEndpoint" pending={pending} stored={apiEndpoint} onType={setPending} />
        <EndpointField label={__("Auth Endpoint")} field="authEndpoint" pending={pending} stored={authEndpoint} onType={setPending} />
        <RowGroup>
          <ListRow alignItems="center" testID="AdvancedScreen.Row.ClearStorage" title={__("Clear all storage")} color="$red10" onPress={confirmClear} />
        </RowGroup>
      </YStack>
    </ScreenContainer>
  );
}
