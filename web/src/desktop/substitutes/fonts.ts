// Font loading: the export serves its fonts itself, so they count as loaded.
export const useFonts = (..._fonts: unknown[]): [boolean, null] => [true, null];
