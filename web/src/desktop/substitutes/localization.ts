// Locale facts: the interface is English (United States) on the desktop.
export const getLocales = () => [{ languageCode: "en", languageTag: "en-US", regionCode: "US" }];
export const getCalendars = (): never[] => [];
export const CalendarIdentifier = Object.freeze({});
