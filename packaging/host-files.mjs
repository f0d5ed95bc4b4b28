// The update host's static files for one Linux release: the updater's manifest and the download page's
// release descriptor.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

const { values: o } = parseArgs({
  options: Object.fromEntries(
    ['host', 'product', 'version', 'machine', 'date', 'archive', 'signature', 'deb', 'out'].map((name) => [
      name,
      { type: 'string' },
    ]),
  ),
});
const origin = `https://${o.host}`;
const write = (name, value) => writeFileSync(join(o.out, name), `${JSON.stringify(value, null, 2)}\n`);

write('updater.json', {
  version: o.version,
  pub_date: o.date,
  platforms: {
    [`linux-${o.machine}-app`]: {
      url: `${origin}/desktop/packages/${o.archive}`,
      signature: readFileSync(o.signature).toString('base64'),
    },
  },
});

const latest = `${origin}/desktop/latest`;
write('latest.json', {
  version: o.version.split('+')[0],
  notes: `Latest ${o.product} desktop release.`,
  platforms: {
    'macos-universal': { url: `${latest}/macos-universal/${o.product}.dmg` },
    'windows-x64': { url: `${latest}/windows-x64/${o.product}-setup.exe` },
    'linux-x64': { url: `${latest}/linux-x64/${o.deb}` },
  },
});
