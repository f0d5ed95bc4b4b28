// The profile editor's rules: what a save sends, how a phone number reads, and the username check that keeps
// only the answer for what was typed last.
import { parsePhoneNumber } from "awesome-phonenumber";

export interface StoredProfile {
  name?: string | null;
  username?: string | null;
}

/** What the user has typed; a member is absent until its field is typed in. */
export interface PendingProfile {
  name?: string;
  username?: string;
}

/** The members that differ from the stored profile: the record a save sends (empty when nothing changed). */
export function changedProfile(stored: StoredProfile, pending: PendingProfile): PendingProfile {
  const changes: PendingProfile = {};
  if (pending.name !== undefined && pending.name !== (stored.name ?? "")) changes.name = pending.name;
  if (pending.username !== undefined && pending.username !== (stored.username ?? "")) changes.username = pending.username;
  return changes;
}

/** The stored number (digits without "+") in international form; the text itself when it is not a number. */
export function formatPhoneNumber(phoneNumber: string): string {
  const parsed = parsePhoneNumber(`+${phoneNumber.replace(/^\+/, "")}`);
  return parsed.valid ? parsed.number.international : phoneNumber;
}

export type UsernameState = "valid" | "taken" | "checking";

export interface UsernameCheck {
  /** Checks this username after the pause; the stored one is valid at once, without asking. */
  check(username: string): void;
  dispose(): void;
}

const USERNAME_CHECK_DELAY_MS = 400;

/**
 * Asks `isTaken` about the last username typed, once typing has paused; an answer about an earlier text is
 * dropped, so a slow answer can never mark a newer username.
 */
export function createUsernameCheck(
  stored: string,
  isTaken: (username: string) => Promise<boolean>,
  onState: (state: UsernameState) => void,
  delayMs = USERNAME_CHECK_DELAY_MS,
): UsernameCheck {
  let latest = 0;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const cancel = () => {
    if (timer !== undefined) clearTimeout(timer);
    timer = undefined;
  };
  return {
    check(username) {
      const asked = ++latest;
      cancel();
      if (username === stored) {
        onState("valid");
        return;
      }
      onState("checking");
      timer = setTimeout(() => {
        timer = undefined;
        isTaken(username).then(
          (taken) => asked === latest && onState(taken ? "taken" : "valid"),
          // Unanswered: let the service decide when the profile is saved.
          () => asked === latest && onState("valid"),
        );
      }, delayMs);
    },
    dispose() {
      latest += 1;
      cancel();
    },
  };
}
