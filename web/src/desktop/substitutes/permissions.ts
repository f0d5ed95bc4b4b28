// Permission requests: the desktop build grants none of the phone's permissions.
export const requestPermissionsAsync = async (..._args: unknown[]) => ({
  canAskAgain: false,
  expires: "never" as const,
  granted: false,
  status: "denied" as const,
});
