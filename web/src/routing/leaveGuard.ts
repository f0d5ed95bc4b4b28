// Screens with unsaved changes register a guard; in-app navigations ask every guard before they leave.

/** Answers whether leaving for `target` (a page URL, or null when unknown, as for "back") may go ahead. */
export type LeaveGuard = (target: string | null) => boolean | Promise<boolean>;

const guards = new Set<LeaveGuard>();

export function addLeaveGuard(guard: LeaveGuard): () => void {
  guards.add(guard);
  return () => guards.delete(guard);
}

export function hasLeaveGuards(): boolean {
  return guards.size > 0;
}

export async function confirmLeaving(target: string | null): Promise<boolean> {
  for (const guard of [...guards]) {
    if (!(await guard(target))) return false;
  }
  return true;
}
