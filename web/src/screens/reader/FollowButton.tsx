"use client";

import { useMutation } from "@apollo/client";
import { useAtomValue } from "jotai";
import { type ButtonProps } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { useCurrentOrganization } from "@/app-shell/layout/organization";
import { followerMutationOptions, optimisticFollower } from "@/data/entities/followerHandler";
import { CreateFollower, DeleteFollower } from "@/data/operations";
import { accessTokenAtom } from "@/data/session/clientSession";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n/localisation";
import { EMPHASIS_THEME } from "@/ui/forms/controlStyles";
import { isCurrentAccount, type ReaderUser } from "./readerModel";
import { errorMessage } from "@/feedback/errorText";

export interface FollowButtonProps extends Omit<ButtonProps, "onPress" | "children"> {
  user: Pick<ReaderUser, "id" | "username" | "isFollowing"> | null | undefined;
}

/** Follow or unfollow a user; shown only to a signed-in viewer on someone else's profile. */
export function FollowButton({ user, ...buttonProps }: FollowButtonProps) {
  const session = useAtomValue(accessTokenAtom);
  const [organization] = useCurrentOrganization();
  const [follow] = useMutation(CreateFollower, followerMutationOptions);
  const [unfollow] = useMutation(DeleteFollower, followerMutationOptions);
  if (!session || !user?.id || isCurrentAccount(user, { sub: session.sub ?? null, organization })) return null;
  const following = !!user.isFollowing;
  const followId = user.id;

  return (
    <Button
      testID="FollowButton"
      size="$3"
      aria-pressed={following}
      chromeless={following}
      borderWidth={following ? 1 : 0}
      borderColor="$borderColor"
      theme={following ? undefined : EMPHASIS_THEME}
      color={following ? "$color11" : undefined}
      {...buttonProps}
      onPress={(event) => {
        // The button may sit inside a link to the user.
        event.stopPropagation();
        event.preventDefault();
        const variables = { input: [{ followId }] };
        const run = following
          ? unfollow({ variables, optimisticResponse: { deleteFollower: [optimisticFollower(followId, "delete")] } })
          : follow({ variables, optimisticResponse: { createFollower: [optimisticFollower(followId, "create")] } });
        // The optimistic label springs back on its own; say why.
        void run.catch((error: unknown) => {
          const reason = errorMessage(error);
          const text = following ? __("Could not unfollow") : __("Could not follow");
          Toast.show(reason ? `${text}: ${reason}` : text, { type: "error" });
        });
      }}
    >
      {following ? __("Following") : __("Follow")}
    </Button>
  );
}
