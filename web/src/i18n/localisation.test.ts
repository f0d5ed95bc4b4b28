import { afterEach, describe, expect, it, vi } from "vitest";
import { dayjs } from "./dayjs";
import { __, __n, calendar, detectLocale, getCurrentCountry, getCurrentLocale, init, toISO6392, translate } from "./localisation";
import { LOCALE_CODES, LOCALE_ENUM_VALUES, LOCALES, normaliseLocale, WEB_LOCALE_CODES } from "./locales";

afterEach(async () => {
  vi.restoreAllMocks();
  await init("en");
});

describe("localisation", () => {
  it("starts in English, and the desktop platform keeps it English in the US", async () => {
    expect(getCurrentLocale()).toBe("en");
    expect(detectLocale()).toBe("en");
    expect(getCurrentCountry()).toBe("US");
    await expect(init()).resolves.toBe("en");
  });

  it("lists the eight languages in order, frozen", () => {
    expect(LOCALES.map((l) => `${l.code} ${l.label}`)).toEqual([
      "en English",
      "es Español",
      "fr Français",
      "de Deutsch",
      "pt Português",
      "it Italiano",
      "ja 日本語",
      "zh 中文",
    ]);
    expect(LOCALE_ENUM_VALUES).toEqual(["EN", "ES", "FR", "DE", "PT", "IT", "JA", "ZH"]);
    expect(WEB_LOCALE_CODES).toEqual(LOCALE_CODES);
    for (const list of [LOCALES, LOCALES[0], LOCALE_CODES, LOCALE_ENUM_VALUES, WEB_LOCALE_CODES]) expect(Object.isFrozen(list)).toBe(true);
  });

  it.each([
    [undefined, "en"],
    [42, "en"],
    ["pt-BR", "pt"],
    ["de-CH", "de"],
    ["DE", "de"],
    ["nl", "en"],
    ["zh-Hant", "zh"],
  ])("normalises %j to %j", (value, code) => {
    expect(normaliseLocale(value)).toBe(code);
  });

  it.each([
    ["fr", "%s docs", [3], "3 documents"],
    ["fr", "Today", [], "Aujourd'hui"],
    ["de", "%s docs", [], "%s Dokumente"],
    ["ja", "Not in any catalogue %s", ["x"], "Not in any catalogue x"],
    ["en", "%s of %s", ["a"], "a of "],
    ["en", "%s of %s", ["a", "b", "c"], "a of b"],
    ["en", "No placeholder", ["ignored"], "No placeholder"],
    ["nl", "%s docs", [2], "2 docs"],
  ])("translate(%j, %j, …%j) is %j", async (language, key, args, text) => {
    await init(language);
    expect(translate(language, key, ...(args as string[]))).toBe(text);
  });

  it("shows English for a key whose translation is empty", async () => {
    const { default: french } = await import("@/i18n/catalogues/fr.json");
    (french as Record<string, string>)["Blank row"] = "";
    await init("fr");
    expect(__("Blank row")).toBe("Blank row");
  });

  it("returns the pieces for rendering when an argument is an element", () => {
    const element = { type: "strong" };
    expect(__("Hello %s, welcome", element)).toEqual(["Hello ", element, ", welcome"]);
  });

  it("picks the singular key only for a count of exactly one", async () => {
    await init("fr");
    expect(__n("%s doc", "%s docs", 1)).toBe("1 document");
    expect(__n("%s doc", "%s docs", 0)).toBe("0 documents");
    expect(__n("%s doc", "%s docs", 2)).toBe("2 documents");
  });

  it("uses the current language for the calendar at each read", async () => {
    expect(calendar.today).toBe("Today");
    expect(calendar.monthNames).toHaveLength(12);
    expect(calendar.dayNamesShort[0]).toBe("Sun");
    await init("es");
    expect(calendar.today).toBe("Hoy");
  });

  it("switches the date library's locale, except for Chinese which has none of its own", async () => {
    await init("fr");
    expect(dayjs.locale()).toBe("fr");
    await init("zh");
    expect(getCurrentLocale()).toBe("zh");
    expect(dayjs.locale()).toBe("fr");
    expect(__("Today")).toBe("今天");
  });

  it.each([
    ["en", "eng"],
    ["de", "deu"],
    ["es", "spa"],
    ["nl", "nld"],
    ["zh", "eng"],
    ["xx", "eng"],
  ])("toISO6392(%j) is %j", (code, iso) => {
    expect(toISO6392(code)).toBe(iso);
  });
});

describe("dayjs ceil", () => {
  it.each([
    ["2024-05-01T10:07:30", "minute", 15, "2024-05-01T10:15:00"],
    ["2024-05-01T10:15:00", "minute", 15, "2024-05-01T10:30:00"],
    ["2024-05-01T10:50:00", "minute", 15, "2024-05-01T11:00:00"],
    ["2024-05-01T22:10:00", "hour", 6, "2024-05-02T00:00:00"],
  ] as const)("%s ceil(%s, %d) is %s", (start, unit, amount, end) => {
    expect(dayjs(start).ceil(unit, amount).format("YYYY-MM-DDTHH:mm:ss")).toBe(end);
  });
});
