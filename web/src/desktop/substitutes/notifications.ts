// Push notification settings of the phone: nothing to configure on the desktop.
export const AndroidImportance = Object.freeze({});
export const AndroidNotificationPriority = Object.freeze({});
