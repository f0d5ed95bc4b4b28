// Differential test: feeds URL texts to our parser (through url_dump) and to Node's built-in URL and compares
// every field. Usage: node differential.mjs <url_dump binary> <urltestdata.json>
//
// The corpus is the inputs of the web-platform-tests data plus generated ones. A data case where Node's own
// answer disagrees with the data's expectation is left out: Node 20 predates it.
//
// Generated inputs stay clear of places where Node 20's parser differs from the current standard and its test data:
// "^" in a path (now escaped), a space before "?" or "#" in an opaque path (now escaped), a relative input
// other than a fragment against a base with an opaque path (Node accepts some that contain "#"), and a
// non-special path ending in a dot segment (Node drops the final empty segment). Results whose host Node
// maps through IDNA (Punycode, or a mapping of non-ASCII text that we refuse) are not compared.
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';

const FIELDS = ['href', 'origin', 'protocol', 'username', 'password', 'host', 'hostname', 'port', 'pathname',
  'search', 'hash'];
const GENERATED = 600;
const IDNA_REFUSAL = 'international domain names are not supported';

function mulberry32(seed) {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const random = mulberry32(20261216);
const pick = (items) => items[Math.floor(random() * items.length)];
const maybe = (p, text) => (random() < p ? text : '');

const schemes = ['http', 'https', 'HTTP', 'HtTpS', 'ws', 'wss', 'ftp', 'file', 'mailto', 'sms', 'velkora', 'sc',
  'blob', 'data', 'a+b.c-d'];
const separators = ['://', ':', ':/', ':\\\\', ':///', '://\\'];
const userinfos = ['', '', '', 'user@', 'user:pass@', 'u%40x:p%3A@', '@', ':@', 'a b:c"d@', 'x@y@', 'us\u00e9r@'];
const hosts = ['example.com', 'EXAMPLE.com', 'ex%41mple.com', 'a.b.c.', '127.0.0.1', '0x7f.1', '0177.0.0.1',
  '2130706433', '1.2.3', '256.1.1.1', '999999999999', '0x100000000', '1.2.3.4.5', '08.1.1.1', '[::1]',
  '[2001:DB8::1]', '[::ffff:192.168.0.1]', '[1:0:0:2:0:0:0:3]', '[::]', '[0:0:0:0:0:0:0:0]', '[1::2::3]',
  '[::1.2.3]', 'localhost', 'LOCALHOST', '', 'h_st', 'a~b!c$d', 'x%zz', 'exa mple', 'h|st', 'api.velkora.test'];
const ports = ['', '', '', ':', ':80', ':443', ':21', ':8080', ':0', ':00080', ':65535', ':65536', ':99999', ':1x'];
const segments = ['a', 'b', 'Dir', '.', '..', '%2e', '%2E%2e', '.%2e', 'c d', '\u00e9', '%41', 'C:', 'c|', '', '~u',
  'x;y=z', '"q"', '<t>', '`b`', '{c}', '%', '%zz', '\u2603', 'a\tb', 'n\nl'];
const queries = ['', '', '?', '?a=b', "?a b&c='d'", '?%zz', '?\u00e9=\u00e8', '?x=1#', '?<>"`{}', '??'];
const fragments = ['', '', '#', '#f', '#a b`', '#\u00e9', '#x#y', '#<>"'];
const bases = [null, null, 'http://example.com/a/b?c#d', 'https://u:p@h.test:8080/x/y/', 'file:///C:/dir/file',
  'file://host/share/f', 'sc://h/p/q', 'sc:opaque', 'ws://w.test/', 'data:text/plain,x'];
const SPECIAL = /^(https?|wss?|ftp|file)$/i;
const DOT_SEGMENT = /^(\.|%2e){1,2}$/i;
const relativeStarts = ['', '/', '//', '\\', '\\\\', '?', '#', './', '../', '/..//', 'C|/'];

function path(special) {
  const separator = random() < 0.2 ? '\\' : '/';
  let text = '';
  const count = Math.floor(random() * 4);
  for (let i = 0; i < count; i += 1) {
    let segment = pick(segments);
    while (!special && i === count - 1 && DOT_SEGMENT.test(segment)) segment = pick(segments);
    text += separator + segment;
  }
  return text;
}

function absolute() {
  const scheme = pick(schemes);
  const separator = pick(separators);
  const opaque = !separator.includes('/') && !separator.includes('\\');
  if (opaque && random() < 0.6) {
    // Opaque paths never get a space just before "?" or "#".
    const body = pick(['someone@example.com', '+15551234', 'x y z', 'a%20b', 'text/plain,hi', '\u00e9t\u00e9']);
    return scheme + separator + body + pick(queries) + pick(fragments);
  }
  return scheme + separator + pick(userinfos) + pick(hosts) + pick(ports) + path(SPECIAL.test(scheme)) +
    pick(queries) + pick(fragments);
}

function relative(base) {
  if (/^[a-z]+:[^/]/.test(base)) return pick(fragments) || '#';
  const special = SPECIAL.test(base.slice(0, base.indexOf(':')));
  return pick(relativeStarts) + maybe(0.3, pick(hosts) + pick(ports)) + path(special) + pick(queries) +
    pick(fragments);
}

function decorate(text) {
  if (random() < 0.1) text = pick([' ', '\t', '\u0001', ' \u001f']) + text;
  if (random() < 0.1) text += pick([' ', '\n', '\u0000', '\r\n ']);
  return text;
}

function corpus() {
  const cases = [];
  for (let i = 0; i < GENERATED; i += 1) {
    const base = pick(bases);
    const input = decorate(base !== null && random() < 0.6 ? relative(base) : absolute());
    cases.push({ input, base });
  }
  return cases;
}

function agreesWithData(test, answer) {
  if (test.failure) return !answer.ok;
  return answer.ok && FIELDS.every((field) => test[field] === undefined || test[field] === answer[field]);
}

function dataCorpus(file) {
  const tests = JSON.parse(readFileSync(file, 'utf8')).filter((t) => typeof t === 'object' && !t.relativeTo);
  const kept = tests.filter((t) => agreesWithData(t, nodeParse(t)));
  return { cases: kept.map(({ input, base }) => ({ input, base })), outdated: tests.length - kept.length };
}

function nodeParse({ input, base }) {
  try {
    const url = base === null ? new URL(input) : new URL(input, base);
    return Object.fromEntries([['ok', true], ...FIELDS.map((field) => [field, url[field]])]);
  } catch {
    return { ok: false };
  }
}

function ours(binary, cases) {
  const run = spawnSync(binary, [], { input: cases.map((c) => JSON.stringify(c)).join('\n') + '\n' });
  if (run.status !== 0) throw new Error(`url_dump failed: ${run.stderr}`);
  return run.stdout.toString().trim().split('\n').map((line) => JSON.parse(line));
}

const data = dataCorpus(process.argv[3]);
const cases = [...data.cases, ...corpus()];
const answers = ours(process.argv[2], cases);
let compared = 0;
let skipped = 0;
let parsed = 0;
const mismatches = [];
cases.forEach((testCase, i) => {
  const expected = nodeParse(testCase);
  const actual = answers[i];
  const punycode = expected.ok && expected.hostname.toLowerCase().includes('xn--');
  const international = !actual.ok && actual.error === IDNA_REFUSAL && /[^\x00-\x7f]|%[89a-f]/i.test(testCase.input);
  if (punycode || international) {
    skipped += 1;
    return;
  }
  compared += 1;
  if (expected.ok !== actual.ok) {
    mismatches.push(`${JSON.stringify(testCase)}: node ${expected.ok ? expected.href : 'fails'}, ours ${
      actual.ok ? actual.href : `fails (${actual.error})`}`);
    return;
  }
  if (!expected.ok) return;
  parsed += 1;
  for (const field of FIELDS) {
    if (expected[field] !== actual[field]) {
      mismatches.push(`${JSON.stringify(testCase)}: ${field} node ${JSON.stringify(expected[field])}, ours ${
        JSON.stringify(actual[field])}`);
    }
  }
});

console.log(`${compared} inputs compared with Node ${process.version} (${parsed} parsed by both, the rest refused ` +
  `by both), ${skipped} skipped (IDNA host), ${data.outdated} data cases left out (Node disagrees with the ` +
  `data), ${mismatches.length} mismatches`);
for (const line of mismatches.slice(0, 40)) console.log(line);
process.exit(mismatches.length === 0 && compared >= 1000 ? 0 : 1);
