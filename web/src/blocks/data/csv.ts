import type { DataRow } from "@/documents/form/dataSet";

// Delimited text as authors paste it: quotes toggle quoting (two quotes inside quotes are one), the delimiter ends
// a cell, LF, CR or CR LF end a record. In CSV the first record names the columns and records with only blank
// cells are skipped.

/** The records of a delimited text; a last record counts when it holds any character. */
export function parseDelimited(text: string, delimiter: string): string[][] {
  const records: string[][] = [];
  let record: string[] = [];
  let cell = "";
  let quoted = false;
  let started = false;
  for (let index = 0; index < text.length; index += 1) {
    const character = text[index];
    started = true;
    if (character === '"') {
      if (quoted && text[index + 1] === '"') {
        cell += '"';
        index += 1;
      } else {
        quoted = !quoted;
      }
    } else if (quoted) {
      cell += character;
    } else if (character === delimiter) {
      record.push(cell);
      cell = "";
    } else if (character === "\n" || character === "\r") {
      if (character === "\r" && text[index + 1] === "\n") index += 1;
      record.push(cell);
      records.push(record);
      record = [];
      cell = "";
      started = false;
    } else {
      cell += character;
    }
  }
  if (started) {
    record.push(cell);
    records.push(record);
  }
  return records;
}

/** Records as delimited text; a cell holding the delimiter, a line break or a quote is quoted, its quotes doubled. */
export function delimitedText(records: readonly (readonly string[])[], delimiter: string): string {
  const quote = (cell: string) => (cell.includes(delimiter) || /["\r\n]/.test(cell) ? `"${cell.replace(/"/g, '""')}"` : cell);
  return records.map((record) => record.map(quote).join(delimiter)).join("\n");
}

export function parseCsv(text: string): DataRow[] {
  const trimmed = text.trim();
  if (trimmed === "") return [];
  const [header, ...records] = parseDelimited(trimmed, ",");
  const names = header.map((cell, index) => cell.trim() || `column${index + 1}`);
  return records
    .filter((record) => record.some((cell) => cell.trim() !== ""))
    .map((record) => Object.fromEntries(names.map((name, index) => [name, record[index] ?? ""])));
}
