// @ts-check
// What the build under test says it releases (name, version, identifier, scheme, folders), from the settings file
// the build writes from the program's configuration, so that no test types them again.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';

/**
 * The settings of the build that holds `binary`.
 * @param {string} binary
 * @returns {Record<string, string>}
 */
export const releaseSettings = (binary) =>
  Object.fromEntries(
    readFileSync(join(dirname(binary), 'release.env'), 'utf8')
      .split('\n')
      .filter((line) => line.includes('='))
      .map((line) => {
        const at = line.indexOf('=');
        return [line.slice(0, at), line.slice(at + 1).replace(/^'|'$/g, '')];
      }),
  );

/** The version a person is shown and the program sends with its sign-in: the release's, without its build number. @param {string} binary */
export const shownVersion = (binary) => releaseSettings(binary).VELKORA_VERSION.split('+')[0];
