// The maker's values live in one file shared with the native build; it is read at build time.
import settings from "../../../maker-settings.json";

export interface MakerSettings {
  productDomain: string;
  companyName: string;
  updateHost: string;
}

export const makerSettings: MakerSettings = settings;
