// The MDX samples of every component and of the document syntax, in one nested table: the documentation shows
// them as live examples and the writing assistant reads them by their dotted keys ("Layout.Tabs").

/** A family of samples; `sample` is the family's own, shown before its members. */
interface ComponentExampleGroup {
  readonly sample?: string;
  readonly entries: Readonly<Record<string, ComponentExampleNode>>;
}

export type ComponentExampleNode = string | ComponentExampleGroup;

export type ComponentExampleCatalogue = Readonly<Record<string, ComponentExampleNode>>;

export interface ComponentExample {
  title?: string;
  mdx: string;
}

const lines = (...text: string[]) => text.join("\n");
const group = (entries: Record<string, ComponentExampleNode>, sample?: string): ComponentExampleGroup => (sample === undefined ? { entries } : { sample, entries });

const callout = (type: string, text: string, label?: string) =>
  lines(`<Callout type="${type}"${label ? ` label="${label}"` : ""}>`, text, "</Callout>");

const data = (label: string, rows: string, hidden = false) => `<Data label="${label}"${hidden ? " hidden" : ""} source={${rows}} />`;

const monthlyRevenue = '[{"month": "Jan", "revenue": 5000}, {"month": "Feb", "revenue": 7000}, {"month": "Mar", "revenue": 6000}]';
const productMix = '[{"product": "Starter", "sales": 40}, {"product": "Team", "sales": 30}, {"product": "Enterprise", "sales": 30}]';

export const componentExamples: ComponentExampleCatalogue = {
  Board: '<Board id="sprint-board" label="Sprint board" />',
  Calendar: '<Calendar id="team-calendar" label="Team calendar" timezone="Europe/London" />',
  Steps: group(
    {
      Item: lines('<Steps.Item label="Continue">', "Tell us your name.", "", '<Input.Text name="name" label="Name" required />', "", "</Steps.Item>"),
    },
    lines(
      "<Steps>",
      '<Steps.Item label="Continue">',
      "",
      "## About you",
      "",
      '<Input.Text name="name" label="Name" required />',
      "",
      "</Steps.Item>",
      '<Steps.Item previous="Back">',
      "",
      "## How can we reach you?",
      "",
      '<Input.Text name="email" label="E-mail" placeholder="you@example.com" required />',
      "",
      '<Submit id="contact-form" label="Send Message" />',
      "",
      "</Steps.Item>",
      "</Steps>",
    ),
  ),
  Input: group({
    Checkbox: '<Input.Checkbox name="newsletter" label="Send me the newsletter" value={true} />',
    Text: '<Input.Text name="fullName" label="Full name" placeholder="Ada Lovelace" required />',
    TextMasked: '<Input.Text name="taxNumber" label="Tax number" mask="999.999.999-99" />',
    TextArea: '<Input.TextArea name="feedback" label="Feedback" placeholder="What did you think?" rows={4} />',
    Select: '<Input.Select name="country" label="Country" options={["Brazil", "Canada", "Japan", "Portugal"]} />',
    Checklist: '<Input.Checklist name="agreements" label="Before you start" options={["I have read the guide"]} value={["I have read the guide"]} />',
    Dropdown: '<Input.Dropdown name="contactMethod" label="Preferred contact method" options={["E-mail", "Phone", "Text message"]} />',
    Number: '<Input.Number name="age" label="Age" minimum={0} maximum={120} value={25} />',
    NumberMasked: '<Input.Number name="budget" label="Budget" mask="$999,999" />',
    Slider: '<Input.Slider name="confidence" label="Confidence" minimum={0} maximum={100} value={50} />',
    Counter: '<Input.Counter name="guests" label="Guests" minimum={0} maximum={10} value={1} />',
    Rating: '<Input.Rating name="satisfaction" label="How satisfied are you?" stars={5} value={4} />',
    Year: '<Input.Date name="graduationYear" label="Graduation year" type="year" />',
    Month: '<Input.Date name="startMonth" label="Start month" type="month" />',
    Date: '<Input.Date name="startDate" label="Start date" value="2025-01-15" />',
    Time: '<Input.Time name="meetingTime" label="Meeting time" value="14:30" />',
    DateTime: '<Input.DateTime name="appointment" label="Appointment" value="2025-01-15T14:30:00" />',
    Signature: '<Input.Signature name="signature" label="Signature" />',
    Color: '<Input.Color name="brandColor" label="Brand colour" value="#3366ff" />',
    Upload: '<Input.Upload name="resume" label="Résumé" mediaType="application/pdf" value={null} />',
  }),
  Submit: lines('<Input.Text name="email" label="E-mail" placeholder="you@example.com" />', "", '<Submit id="newsletter-signup" label="Continue" />'),
  Result: lines(
    '<Input.Number name="price" label="Price" value={12} />',
    "",
    '<Input.Number name="quantity" label="Quantity" value={3} />',
    "",
    '<Result formula="price * quantity" label="Total" prefix="$" suffix=" USD" />',
  ),
  Poll: '<Poll id="framework-poll" prompt="Which front-end framework do you prefer?" options={["React", "Vue", "Svelte", "Angular"]} />',
  Callout: group({
    Info: callout("info", "Drafts are saved as you type.", "Just so you know"),
    Warning: callout("warning", "Publishing makes this document visible to everyone with the link."),
    Tip: callout("tip", "Press **/** in the editor to insert a component."),
    Danger: callout("danger", "Deleting a document removes all of its responses."),
    Note: callout("note", "Answers are stored per reader."),
  }),
  Dialog: lines('<Dialog label="Open details">', "The course runs for **six weeks**, with one live session each Thursday.", "</Dialog>"),
  Timer: '<Timer id="focus-timer" label="Focus for 30 seconds" seconds={30} />',
  Booking: lines(
    "<Booking",
    '  id="consultation"',
    '  label="Book an appointment"',
    "  duration={45}",
    '  timezone="Europe/London"',
    "  schedule={{",
    '    "weekly": [',
    '      {"day": "monday", "windows": [["09:00", "12:00"], ["13:00", "18:00"]]},',
    '      {"day": "tuesday", "windows": [["09:00", "18:00"]]},',
    '      {"day": "wednesday", "windows": [["09:00", "18:00"]]},',
    '      {"day": "thursday", "windows": [["10:00", "20:00"]]},',
    '      {"day": "friday", "windows": [["09:00", "18:00"]]},',
    '      {"day": "saturday", "windows": [["10:00", "16:00"]]}',
    "    ],",
    '    "blackoutDates": ["2026-12-25", "2026-12-26"],',
    '    "bufferMinutes": 10,',
    '    "leadMinutes": 120',
    "  }}",
    "/>",
  ),
  Question: group({
    Select: lines(
      '<Question.Select id="capital-question" prompt="What is the capital of France?" options={["Berlin", "Madrid", "Paris", "Rome"]} answer="Paris" />',
      "",
      '<Question.Select id="prime-question" prompt="Select the prime numbers" options={["2", "3", "4", "5"]} answer={["2", "3", "5"]} multiple={true} />',
    ),
    Open: '<Question.Open id="square-question" prompt="What is $4^2$?" answer="16" explanation="Four times four is sixteen." />',
    Match: '<Question.Match id="capitals-match" prompt="Match each country with its capital" left={["France", "Japan", "Kenya"]} right={["Paris", "Tokyo", "Nairobi"]} />',
    Fill: '<Question.Fill id="fox-fill" prompt="Fill in the blanks" text="The quick brown fox ___ over the lazy ___" answer={["jumps", "dog"]} />',
    Sort: '<Question.Sort id="quote-sort" prompt="Put the words in order" items={["to", "for", "be", "or", "not", "to", "be", "here"]} answer="to be or not to be" />',
    Voice: '<Question.Voice id="greeting-voice" prompt="Say good morning in Portuguese" language="pt-BR" answer="bom dia" />',
  }),
  Map: '<Map id="lisbon-map" label="Lisbon city centre" latitude={38.7223} longitude={-9.1393} zoom={11} />',
  Payment: '<Payment id="course-payment" label="Course access" price="tier_5" currency="USD" />',
  Media: group({
    Image: '![A notebook and a pen on a desk](/artwork/covers/learning.webp "Learning")',
    Video: '![A short product walkthrough](https://example.com/media/walkthrough.mp4 "Walkthrough")',
    Audio: '![The first podcast episode](https://example.com/media/episode-1.mp3 "Episode 1")',
    File: "[Download the course guide](https://example.com/files/course-guide.pdf)",
    Link: "[Read the getting started guide](https://example.com/getting-started)",
  }),
  Formatting: group({
    Highlight: "==🔴Red== ==🟠Orange== ==🟡Yellow== ==🟢Green== ==🔵Blue== ==🟣Purple==",
    TextColor: "^^🔴Red^^ ^^🟠Orange^^ ^^🟡Yellow^^ ^^🟢Green^^ ^^🔵Blue^^ ^^🟣Purple^^",
    Bold: "Some **bold** text.",
    Italic: "Some *italic* text.",
    InlineCode: "Run `npm install` first.",
    CodeBlock: lines("```js", 'console.log("Hello, world!");', "```"),
  }),
  Latex: lines("Inline math such as $E = mc^2$ sits in a sentence.", "", "$$", "\\int_0^1 x^2 \\, dx = \\frac{1}{3}", "$$"),
  Speech: lines(
    '<Speech id="welcome-speech" text="Welcome to the course." language="en-US" />',
    "",
    '<Speech id="welcome-speech-pt" text="Bem-vindo ao curso." language="pt-BR" hidden />',
  ),
  Embed: group({
    YouTube: '<Embed id="intro-video" label="Introduction" url="https://www.youtube.com/watch?v=dQw4w9WgXcQ" />',
    Gist: '<Embed id="snippet" label="Code snippet" url="https://gist.github.com/octocat/6cad326836d38bd3a7ae" />',
  }),
  Layout: group({
    Tabs: lines(
      "<Tabs>",
      '<Tabs.Item label="Overview">',
      "What the course covers.",
      "</Tabs.Item>",
      '<Tabs.Item label="Schedule">',
      "One lesson every week.",
      "</Tabs.Item>",
      "</Tabs>",
    ),
    Accordion: lines(
      "<Accordion>",
      '<Accordion.Item label="How long does it take?">',
      "About two hours in all.",
      "</Accordion.Item>",
      '<Accordion.Item label="Do I need an account?">',
      "No, anyone with the link can take part.",
      "</Accordion.Item>",
      "</Accordion>",
    ),
    Carousel: lines(
      "<Carousel>",
      '<Carousel.Item label="Plan">',
      "Choose what to learn.",
      "</Carousel.Item>",
      '<Carousel.Item label="Practise">',
      "Work through the exercises.",
      "</Carousel.Item>",
      '<Carousel.Item label="Review">',
      "Look back at what you learned.",
      "</Carousel.Item>",
      "</Carousel>",
    ),
    Row: lines(
      '<Row gap="$2" itemWidth={240}>',
      "<Row.Item>",
      "**Morning**: warm up.",
      "</Row.Item>",
      "<Row.Item>",
      "**Noon**: practise.",
      "</Row.Item>",
      "<Row.Item>",
      "**Evening**: rest.",
      "</Row.Item>",
      "</Row>",
    ),
    Columns: lines(
      "<Columns columns={2}>",
      "<Columns.Item>",
      "**Before**: a blank page.",
      "</Columns.Item>",
      "<Columns.Item>",
      "**After**: a finished plan.",
      "</Columns.Item>",
      "</Columns>",
    ),
  }),
  Table: lines("| a | b | c | d |", "| --- | :--- | ---: | :---: |", "| 1 | 2 | 3 | 4 |", "| 5 | 6 | 7 | 8 |", "| 9 | 10 | 11 | 12 |"),
  Separator: lines("The first section ends here.", "", "---", "", "The second section starts here."),
  Data: group({
    Inline: data("Monthly revenue", monthlyRevenue),
    Hidden: data("Product mix", productMix, true),
  }),
  Chart: group({
    Area: lines(
      data("Weekly signups", '[{"week": "Week 1", "signups": 12}, {"week": "Week 2", "signups": 18}, {"week": "Week 3", "signups": 25}]', true),
      "",
      '<Chart.Area label="Weekly signups" dataId="Weekly signups" />',
    ),
    Bar: lines(data("Monthly revenue", monthlyRevenue), "", '<Chart.Bar label="Monthly revenue" dataId="Monthly revenue" />'),
    Line: lines(
      data("Visitors", '[{"day": "Mon", "visitors": 120}, {"day": "Tue", "visitors": 150}, {"day": "Wed", "visitors": 90}]'),
      "",
      '<Chart.Line label="Visitors" dataId="Visitors" />',
    ),
    Pie: lines(data("Product mix", productMix), "", '<Chart.Pie label="Product mix" dataId="Product mix" />'),
  }),
  Task: lines("- [x] Write the outline", "- [ ] Add the examples", "- [ ] Publish the document"),
  Footnote: lines("The course has six lessons.[^1]", "", "[^1]: A seventh lesson is added each spring."),
  Autolink: "Questions? Write to https://example.com/support.",
  Conditional: group({
    visibleWhen: lines(
      '<Input.Checkbox name="hasPet" label="I have a pet" />',
      "",
      '<Input.Text name="petName" label="Pet name" visibleWhen={{"hasPet": true}} />',
    ),
    disabledWhen: lines(
      '<Input.Checkbox name="sameAddress" label="Ship to my billing address" />',
      "",
      '<Input.Text name="shippingAddress" label="Shipping address" disabledWhen={{"sameAddress": true}} />',
    ),
    requiredWhen: lines(
      '<Input.Select name="contact" label="Contact me by" options={["E-mail", "Phone"]} />',
      "",
      '<Input.Text name="phone" label="Phone number" requiredWhen={{"contact": "Phone"}} />',
    ),
  }),
  Trigger: group({
    Webhook: '<Submit id="order-form" label="Place order" triggers={[{"action": "webhook", "method": "POST", "url": "https://example.com/hooks/orders"}]} />',
    Email: '<Poll id="lunch-poll" prompt="Where should we have lunch?" options={["Pizza", "Sushi"]} triggers={[{"action": "email", "target": "custom", "to": "team@example.com"}]} />',
    PushNotification:
      '<Question.Open id="reflection" prompt="What did you learn today?" triggers={[{"action": "pushNotification", "target": "docOwner"}]} />',
    Integration:
      '<Payment id="workshop-payment" label="Workshop seat" price="tier_3" currency="USD" triggers={[{"action": "integration", "provider": "zapier", "connectionId": "conn_123", "resource": "new-sale"}]} />',
  }),
};

/** The node at a dotted key ("Layout.Tabs"), or undefined. */
export function findComponentExample(key: string, catalogue: ComponentExampleCatalogue = componentExamples): ComponentExampleNode | undefined {
  let node: ComponentExampleNode | undefined;
  let entries: Readonly<Record<string, ComponentExampleNode>> | undefined = catalogue;
  for (const part of key.split(".")) {
    node = entries && Object.hasOwn(entries, part) ? entries[part] : undefined;
    if (node === undefined) return undefined;
    entries = typeof node === "string" ? undefined : node.entries;
  }
  return node;
}

// Markdown constructs and layout blocks are filed under their family of samples.
const exampleGroupOf: Readonly<Record<string, string>> = {
  Image: "Media",
  Video: "Media",
  Audio: "Media",
  File: "Media",
  Link: "Media",
  CodeBlock: "Formatting",
  Tabs: "Layout",
  Accordion: "Layout",
  Carousel: "Layout",
  Row: "Layout",
  Columns: "Layout",
};

function exampleKeyOf(componentName: string): string {
  const family = componentName.split(".")[0];
  const groupName = exampleGroupOf[family];
  return groupName ? `${groupName}.${componentName}` : componentName;
}

/** The examples of a component: its sample, its family's own sample, or one per member of its family. */
export function getComponentExamples(componentName: string): ComponentExample[] {
  const node = findComponentExample(exampleKeyOf(componentName));
  if (node === undefined) return [];
  if (typeof node === "string") return [{ title: componentName, mdx: node }];
  if (node.sample !== undefined) return [{ title: componentName, mdx: node.sample }];
  return Object.entries(node.entries).flatMap(([title, entry]) => (typeof entry === "string" ? [{ title, mdx: entry }] : []));
}

/** Every sample under a key with its dotted key: a family's own sample first, then its members in order. */
function samplesOf(key: string, node: ComponentExampleNode): { key: string; mdx: string }[] {
  if (typeof node === "string") return [{ key, mdx: node }];
  return [
    ...(node.sample === undefined ? [] : [{ key, mdx: node.sample }]),
    ...Object.entries(node.entries).flatMap(([name, entry]) => samplesOf(`${key}.${name}`, entry)),
  ];
}

/** The samples of the given dotted keys as one text, each under a level-3 heading naming its key; unknown keys are skipped. */
export function filterComponentExamples(keys: readonly string[], catalogue: ComponentExampleCatalogue = componentExamples): string {
  return keys
    .flatMap((key) => {
      const node = findComponentExample(key, catalogue);
      return node === undefined ? [] : samplesOf(key, node);
    })
    .map(({ key, mdx }) => lines(`### ${key}`, "", mdx, ""))
    .join("\n");
}

export const flattenedComponentExamples: string = filterComponentExamples(Object.keys(componentExamples));

/** Runs the check on every sample with its dotted key; the results of all samples in one list. */
export function validateComponentExamples<Result>(
  check: (mdx: string, key: string) => Result | readonly Result[],
  catalogue: ComponentExampleCatalogue = componentExamples,
): Result[] {
  return Object.entries(catalogue)
    .flatMap(([key, node]) => samplesOf(key, node))
    .flatMap(({ key, mdx }) => {
      const result = check(mdx, key);
      return Array.isArray(result) ? (result as readonly Result[]) : [result as Result];
    });
}
