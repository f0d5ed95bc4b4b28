import dayjs, { type ManipulateType, type PluginFunc, type UnitType } from "dayjs";
import calendarPlugin from "dayjs/plugin/calendar";
import localizedFormat from "dayjs/plugin/localizedFormat";
import relativeTime from "dayjs/plugin/relativeTime";
import timezone from "dayjs/plugin/timezone";
import utc from "dayjs/plugin/utc";

declare module "dayjs" {
  interface Dayjs {
    /** Forward to the next multiple of `amount` in `unit`, at the start of that unit; a multiple moves a whole step. */
    ceil(unit: UnitType, amount: number): Dayjs;
  }
}

const ceil: PluginFunc = (_options, Dayjs) => {
  Dayjs.prototype.ceil = function (this: dayjs.Dayjs, unit: UnitType, amount: number) {
    return this.add(amount - (this.get(unit) % amount), unit as ManipulateType).startOf(unit);
  };
};

dayjs.extend(utc);
dayjs.extend(timezone);
dayjs.extend(calendarPlugin);
dayjs.extend(localizedFormat);
dayjs.extend(relativeTime);
dayjs.extend(ceil);

// Date-library locales of the interface languages, loaded when a language is first used. English is built in;
// Chinese has none under its bare code, so it keeps the locale that was active.
const dateLocaleLoaders: Record<string, () => Promise<unknown>> = {
  de: () => import("dayjs/locale/de"),
  en: async () => undefined,
  es: () => import("dayjs/locale/es"),
  fr: () => import("dayjs/locale/fr"),
  it: () => import("dayjs/locale/it"),
  ja: () => import("dayjs/locale/ja"),
  pt: () => import("dayjs/locale/pt"),
};

/** Switches the date library to the locale of exactly this code; false when there is none. */
export async function switchDateLocale(code: string): Promise<boolean> {
  const load = dateLocaleLoaders[code];
  if (!load) return false;
  await load();
  dayjs.locale(code);
  return true;
}

export { dayjs };
