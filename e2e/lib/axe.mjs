// @ts-check
// An accessibility scan of the page in the program: axe-core (the web's dev dependency) is put into the page and
// run there over the WCAG 2.1 A and AA rules. Colour contrast is left to looks.test.mjs, which measures text
// against its real background in both themes and under the pointer, where axe sees one state only.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
const LEFT_TO_LOOKS = ['color-contrast'];
/** The impacts that fail a page. */
export const FAILING_IMPACTS = ['serious', 'critical'];

/** @type {Map<string, string>} */
const sources = new Map();

/** @param {string} root the repository */
function axeSource(root) {
  let source = sources.get(root);
  if (source === undefined) {
    source = readFileSync(createRequire(join(root, 'web', 'package.json')).resolve('axe-core/axe.min.js'), 'utf8');
    sources.set(root, source);
  }
  return source;
}

/**
 * Findings in markup the program does not write: the rich editor's editing library draws a task list's items as
 * list items with the role "checkbox" inside its editable area.
 */
const FOREIGN = { list: '[contenteditable="true"] ul, [contenteditable="true"] ol' };

/**
 * The inline-spacing rule fails an element only where its style attribute gives line, letter or word spacing
 * the "important" priority, but first asks of every element with a style attribute whether it shows text, which
 * costs a fifth of the scan on pages whose components style themselves inline; asking for the priority first
 * leaves the same elements to it.
 */
const NARROW = `const spacing = ['line-height', 'letter-spacing', 'word-spacing'];
  window.axe.configure({
    rules: [{
      id: 'avoid-inline-spacing',
      matches: (node, virtualNode) =>
        spacing.some((property) => node.style?.getPropertyPriority(property) === 'important') &&
        window.axe.commons.text.visibleVirtual(virtualNode) !== '',
    }],
  });`;

const RUN = `const [tags, off, impacts, foreign, done] = arguments;
  const rules = Object.fromEntries(off.map((id) => [id, { enabled: false }]));
  const ours = (v) => (n) => !(v.id in foreign && n.target.length === 1 && document.querySelector(n.target[0])?.matches(foreign[v.id]));
  window.axe
    .run(document, { runOnly: { type: 'tag', values: tags }, rules, resultTypes: ['violations'] })
    .then((results) => done(results.violations
      .filter((v) => impacts.includes(v.impact))
      .map((v) => ({ ...v, nodes: v.nodes.filter(ours(v)) }))
      .filter((v) => v.nodes.length > 0)
      .map((v) => ({ id: v.id, impact: v.impact, help: v.help, targets: v.nodes.slice(0, 3).map((n) => n.target.join(' ') + ' ' + n.html.slice(0, 160)) }))))
    .catch((error) => done({ error: String(error) }));`;

/**
 * @typedef {{ id: string, impact: string, help: string, targets: string[] }} Violation
 */

/**
 * The serious and critical violations on the page that the session shows now.
 * @param {import('./webdriver.mjs').WebDriverSession} session
 * @param {string} root the repository, whose web dependencies hold axe-core
 * @returns {Promise<Violation[]>}
 */
export async function accessibilityViolations(session, root) {
  // One script puts axe into the page and runs it: the page has a new document at every load.
  /** @type {Violation[] | { error: string }} */
  const result = await session.executeAsync(`${axeSource(root)};\n${NARROW}\n${RUN}`, TAGS, LEFT_TO_LOOKS, FAILING_IMPACTS, FOREIGN);
  if (!Array.isArray(result)) throw new Error(`the accessibility scan failed: ${result.error}`);
  return result;
}

/** @param {Violation} v */
export const violationText = (v) => `${v.impact} ${v.id} (${v.help}) at ${v.targets.join('; ')}`;
