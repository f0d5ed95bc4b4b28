// The editing form of a component comes from its family's module, fetched the first time an author opens one.

export type ComponentEditorModule = Record<string, unknown>;
export type ComponentEditorModuleLoader = () => Promise<ComponentEditorModule>;

/**
 * A loader that answers the family's module, then for every further part of a dotted name the member of that name
 * (`Input.Text` → the `Text` member of the `Input` module); null without a module or member. Each module is
 * fetched once; a failed fetch is forgotten so that the next request tries again.
 */
export function createComponentEditorLoader(modules: Readonly<Record<string, ComponentEditorModuleLoader>>) {
  const loads = new Map<string, Promise<ComponentEditorModule>>();
  return async function loadComponentEditor(name: string): Promise<unknown> {
    const [familyName, ...members] = name.split(".");
    if (!Object.hasOwn(modules, familyName)) return null;
    let load = loads.get(familyName);
    if (!load) {
      load = modules[familyName]();
      loads.set(familyName, load);
      load.catch(() => loads.delete(familyName));
    }
    let found: unknown = await load;
    for (const member of members) {
      if (!found || typeof found !== "object" || !Object.hasOwn(found, member)) return null;
      found = (found as Record<string, unknown>)[member];
    }
    return found ?? null;
  };
}

const componentEditorModules: Readonly<Record<string, ComponentEditorModuleLoader>> = {
  Accordion: () => import("@/editor/forms/accordion"),
  Board: () => import("@/editor/forms/board"),
  Calendar: () => import("@/editor/forms/calendar"),
  Booking: () => import("@/editor/forms/booking/BookingForm"),
  Callout: () => import("@/editor/forms/callout"),
  Carousel: () => import("@/editor/forms/carousel"),
  Chart: () => import("@/editor/forms/chart"),
  Columns: () => import("@/editor/forms/layout").then((module) => ({ default: module.Columns })),
  Data: () => import("@/editor/forms/data/DataForm"),
  Dialog: () => import("@/editor/forms/dialog"),
  Embed: () => import("@/editor/forms/embed"),
  Input: () => import("@/editor/forms/input"),
  Map: () => import("@/editor/forms/map"),
  Payment: () => import("@/editor/forms/payment"),
  Poll: () => import("@/editor/forms/poll"),
  Question: () => import("@/editor/forms/question"),
  Result: () => import("@/editor/forms/result/ResultForm"),
  Row: () => import("@/editor/forms/layout").then((module) => ({ default: module.Row })),
  Speech: () => import("@/editor/forms/speech"),
  Steps: () => import("@/editor/forms/steps"),
  Submit: () => import("@/editor/forms/submit"),
  Tabs: () => import("@/editor/forms/tabs"),
  Timer: () => import("@/editor/forms/timer"),
};

export const loadComponentEditor = createComponentEditorLoader(componentEditorModules);
