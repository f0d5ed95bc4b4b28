// What screens import for their texts and dates.
export { __, __n, calendar, getCurrentCountry, getCurrentLocale, init, toISO6392, translate } from "./localisation";
export { dayjs } from "./dayjs";
export { LOCALE_CODES, LOCALE_ENUM_VALUES, LOCALES, WEB_LOCALE_CODES, type LocaleCode } from "./locales";
