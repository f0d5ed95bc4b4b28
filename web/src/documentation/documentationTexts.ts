// The fixed texts of the component reference: category titles, one when-to-use sentence per component, property
// descriptions and the syntax of the plain Markdown constructs. The site is English only.

export interface DocumentationCategoryText {
  title: string;
  description: string;
}

export const categoryTexts: Readonly<Record<string, DocumentationCategoryText>> = {
  media: { title: "Media", description: "Images, video, audio, and downloadable files." },
  reference: { title: "Reference", description: "Links, embeds, and location-based content." },
  interactive: { title: "Interactive", description: "Actions readers can complete inside a document." },
  form: { title: "Form", description: "Fields and controls for collecting structured responses." },
  question: { title: "Question", description: "Scored questions with answers and feedback." },
  layout: { title: "Layout", description: "Components for arranging and grouping related content." },
  visualization: { title: "Visualization", description: "Structured data, calculated results, and charts." },
};

/** Components the picker does not list, with the category they are documented under. */
export const fixedCategories: Readonly<Record<string, string>> = {
  Map: "reference",
  Speech: "media",
  "Input.DateTime": "form",
};

export const DEFAULT_CATEGORY = "interactive";

export const whenToUseSentences: Readonly<Record<string, string>> = {
  Audio: "Use Audio to play a recording, such as a podcast episode or a pronunciation sample, inside the document.",
  File: "Use File to offer a downloadable document, such as a worksheet or a PDF guide.",
  Image: "Use Image to show a picture, diagram, or screenshot that explains the surrounding text.",
  Speech: "Use Speech when document text should be available as spoken audio or played without displaying the source text.",
  Video: "Use Video to play a recorded demonstration or lecture directly in the document.",
  Embed: "Use Embed to show content from another site, such as a video or a code snippet, in a frame.",
  Link: "Use Link to point readers to another page or resource without leaving the flow of the text.",
  Map: "Use Map to show a location, such as a venue or a meeting point, on an interactive map.",
  Board: "Use Board to let people organize shared cards in columns, such as tasks moving from to do to done.",
  Booking: "Use Booking to let readers reserve an appointment from your weekly availability.",
  Calendar: "Use Calendar to keep shared events on a month view that readers can browse and add to.",
  Payment: "Use Payment to collect a one-time payment, such as course access or a workshop seat, inside the document.",
  Poll: "Use Poll to collect readers' preferences or opinions when there is no scored correct answer.",
  Timer: "Use Timer for timed activities, such as a focused exercise or a break, with a visible countdown.",
  "Input.Checkbox": "Use Input Checkbox for a single yes-or-no choice, such as agreeing to terms.",
  "Input.Checklist": "Use Input Checklist when readers may tick several items from a short list.",
  "Input.Color": "Use Input Color to let readers pick a color, such as a brand or theme color.",
  "Input.Counter": "Use Input Counter for small whole numbers that readers step up or down, such as a number of guests.",
  "Input.Date": "Use Input Date to collect a calendar date, a month, or a year.",
  "Input.DateTime": "Use Input Date Time to collect a date together with a time of day, such as an appointment.",
  "Input.Dropdown": "Use Input Dropdown when readers should choose one option from a longer list without showing every choice at once.",
  "Input.Number": "Use Input Number for exact numeric values, such as an age or a quantity, within optional limits.",
  "Input.Rating": "Use Input Rating to collect a quick score on a star scale, such as satisfaction with a session.",
  "Input.Select": "Use Input Select when readers should choose one option from a short list with every choice visible.",
  "Input.Signature": "Use Input Signature to collect a reader's signature for consent or approval.",
  "Input.Slider": "Use Input Slider for an approximate numeric choice within a bounded range, such as confidence or budget.",
  "Input.Text": "Use Input Text to collect a short free-text answer, such as a name or an e-mail address.",
  "Input.TextArea": "Use Input Text Area to collect longer free-text answers that span several lines, such as feedback.",
  "Input.Upload": "Use Input Upload to let readers attach a file, such as a résumé or a photo, to their response.",
  Submit: "Use Submit to send the answers of the fields before it once readers have filled them in.",
  "Question.Fill": "Use Question Fill for scored fill-in-the-blank sentences where readers type the missing words.",
  "Question.Match": "Use Question Match for scored questions where readers pair each item on the left with one on the right.",
  "Question.Open": "Use Question Open for scored questions that readers answer in their own words or numbers.",
  "Question.Select": "Use Question Select for scored questions where readers choose one or more answers from a defined set.",
  "Question.Sort": "Use Question Sort for scored questions where readers put words or items in the right order.",
  "Question.Voice": "Use Question Voice for scored spoken answers, such as pronunciation practice in another language.",
  Accordion: "Use Accordion to group related sections that readers expand one at a time, such as the entries of a FAQ.",
  Callout: "Use Callout to draw attention to a note, tip, warning, or danger that readers should not miss.",
  Carousel: "Use Carousel to present a sequence of slides that readers page through one at a time.",
  CodeBlock: "Use Code Block to show code or commands with highlighting and a copy button.",
  Columns: "Use Columns to place content side by side in a fixed number of columns.",
  Dialog: "Use Dialog to keep optional details behind a button that opens them in an overlay.",
  Row: "Use Row to arrange related items horizontally, with scrolling when the available width is limited.",
  Separator: "Use Separator to mark a clear thematic break between sections without adding another heading.",
  Steps: "Use Steps to guide readers through a form or a process one step at a time.",
  Table: "Use Table to present values in rows and columns that readers can sort.",
  Tabs: "Use Tabs to switch between alternative views of related content without scrolling.",
  "Chart.Area": "Use Chart Area to show how a quantity changes over an ordered series, with the area under the line filled.",
  "Chart.Bar": "Use Chart Bar to compare values across categories side by side.",
  "Chart.Line": "Use Chart Line to show a trend across an ordered series, such as days or months.",
  "Chart.Pie": "Use Chart Pie to compare how each category contributes to a whole when the values form a meaningful total.",
  Data: "Use Data to define reusable inline or remote structured data for tables, charts, and calculations.",
  Result: "Use Result to calculate and display a value from readers' answers with a formula.",
};

const propertyDescriptions: Readonly<Record<string, string>> = {
  amount: "The amount collected or displayed by the component.",
  answer: "The expected answer used to evaluate a response.",
  columns: "The number of columns used by the layout.",
  currency: "The ISO currency code used for the payment.",
  dataId: "The label of the Data component used as the chart source.",
  disabledWhen: "A condition that disables the component when it matches.",
  duration: "The appointment duration in minutes.",
  explanation: "Feedback shown after the question is answered.",
  formula: "An expression used to calculate the displayed result.",
  gap: "The spacing between child items.",
  hidden: "Hides the visual output while keeping its data available.",
  id: "A stable identifier used to reference the component.",
  itemWidth: "The preferred width of each row item.",
  items: "The values that a reader can arrange.",
  label: "The reader-facing label for the component.",
  language: "The language or locale used for speech processing.",
  latitude: "The map center latitude.",
  left: "The values displayed on the left side of a matching question.",
  longitude: "The map center longitude.",
  mask: "A formatting mask applied while the value is entered.",
  maximum: "The largest value the component accepts.",
  mediaType: "The MIME type accepted by the upload field.",
  minimum: "The smallest value the component accepts.",
  multiple: "Allows more than one option to be selected.",
  name: "The field name used in conditions, formulas, and submitted data.",
  options: "The choices available to the reader.",
  placeholder: "Hint text shown before a value is entered.",
  prefix: "Text displayed before the calculated result.",
  previous: "The label for the action that returns to the previous step.",
  price: "The configured price or product tier used for payment.",
  prompt: "The question or instruction shown to the reader.",
  required: "Requires a response before the document can be submitted.",
  requiredWhen: "A condition that makes the component required when it matches.",
  right: "The values displayed on the right side of a matching question.",
  rows: "The initial number of visible text rows.",
  schedule: "The weekly availability and booking constraints.",
  seconds: "The countdown duration in seconds.",
  source: "The inline data or remote source configuration.",
  stars: "The number of rating choices displayed.",
  submit: "The submit behavior associated with the button.",
  suffix: "Text displayed after the calculated result.",
  text: "The text content used by the component.",
  timezone: "The timezone used to interpret the schedule.",
  triggers: "Actions that run after the component interaction completes.",
  type: "The component variant or input mode.",
  url: "The URL loaded by the component.",
  value: "The component's current or initial value.",
  visibleWhen: "A condition that controls when the component is visible.",
  zoom: "The initial map zoom level.",
};

export function describeProperty(name: string): string {
  return Object.hasOwn(propertyDescriptions, name) ? propertyDescriptions[name] : `Configures this component's ${name} value.`;
}

// The plain Markdown constructs have no properties, only their syntax; the addresses use the reserved example domain.
export const markdownSyntax: Readonly<Record<string, string>> = {
  Image: '![A mountain lake at sunrise](https://example.com/images/lake.jpg "Mountain lake")',
  Video: '![A short product walkthrough](https://example.com/media/walkthrough.mp4 "Walkthrough")',
  Audio: '![The first podcast episode](https://example.com/media/episode-1.mp3 "Episode 1")',
  File: "[Download the course guide](https://example.com/files/course-guide.pdf)",
  Link: "[Visit the example site](https://example.com)",
  Table: ["| Column | Column |", "| --- | --- |", "| Value | Value |"].join("\n"),
  Separator: "---",
  CodeBlock: ["```js", 'console.log("Hello, world!");', "```"].join("\n"),
};
