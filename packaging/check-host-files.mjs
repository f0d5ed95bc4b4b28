// The update host's files name the release files beside them: check-host-files DIR ARCHIVE DEB HOST
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { arch } from 'node:process';

const [dir, archive, deb, host] = process.argv.slice(2);
const json = (name) => JSON.parse(readFileSync(join(dir, name), 'utf8'));
const machine = { x64: 'x86_64', arm64: 'aarch64' }[arch];

const manifest = json('updater.json');
assert.match(manifest.version, /^\d+\.\d+\.\d+(\+\d+)?$/);
assert.ok(!Number.isNaN(Date.parse(manifest.pub_date)), 'pub_date is a time');
const entry = manifest.platforms[`linux-${machine}-app`];
assert.equal(entry.url, `https://${host}/desktop/packages/${archive}`);
assert.equal(
  Buffer.from(entry.signature, 'base64').toString('utf8'),
  readFileSync(join(dir, 'packages', `${archive}.minisig`), 'utf8'),
);

const latest = json('latest.json');
assert.equal(latest.version, manifest.version.split('+')[0]);
assert.equal(latest.platforms['linux-x64'].url, `https://${host}/desktop/latest/linux-x64/${deb}`);
readFileSync(join(dir, 'latest', 'linux-x64', deb));
