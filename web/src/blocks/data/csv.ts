import type { DataRow } from "@/documents/form/dataSet";

// CSV as authors paste it: quotes toggle quoting (two quotes inside quotes are one), commas end cells, LF, CR or
// CR LF end records. The first record names the columns; records with only blank cells are skipped.

function parseRecords(text: string): string[][] {
  const records: string[][] = [];
  let record: string[] = [];
  let cell = "";
  let quoted = false;
  for (let index = 0; index < text.length; index += 1) {
    const character = text[index];
    if (character === '"') {
      if (quoted && text[index + 1] === '"') {
        cell += '"';
        index += 1;
      } else {
        quoted = !quoted;
      }
    } else if (quoted) {
      cell += character;
    } else if (character === ",") {
      record.push(cell);
      cell = "";
    } else if (character === "\n" || character === "\r") {
      if (character === "\r" && text[index + 1] === "\n") index += 1;
      record.push(cell);
      records.push(record);
      record = [];
      cell = "";
    } else {
      cell += character;
    }
  }
  record.push(cell);
  records.push(record);
  return records;
}

export function parseCsv(text: string): DataRow[] {
  const trimmed = text.trim();
  if (trimmed === "") return [];
  const [header, ...records] = parseRecords(trimmed);
  const names = header.map((cell, index) => cell.trim() || `column${index + 1}`);
  return records
    .filter((record) => record.some((cell) => cell.trim() !== ""))
    .map((record) => Object.fromEntries(names.map((name, index) => [name, record[index] ?? ""])));
}
