// What screens import for their texts and dates.
export { __, __n,       } from "./localisation";
export { dayjs } from "./dayjs";
;
