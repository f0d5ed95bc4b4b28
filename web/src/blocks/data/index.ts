// The data family: `Data` (sources, filter, paged table) and `Result` (formulas over the form's values).
import { Data } from "./Data";
import { Result } from "./Result";

export const dataBlocks = { Data, Result };

;
;
;
;
;
