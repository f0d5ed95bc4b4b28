// A component property's rich text is stored on one line: line breaks are written as the two characters "\n".

export function richFieldTextToMarkdown(value: string): string {
  return value.replace(/\\n/g, "\n");
}

export function markdownToRichFieldText(markdown: string): string {
  return markdown.replace(/\n+$/, "").replace(/\n/g, "\\n");
}
