// The benchmarks' own scripts bundled with the web application's packages, as its build resolves them.
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const WEB = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', 'web');

/**
 * One script for a page that puts the entry's exports on `window[name]`.
 * @param {string} entry
 * @param {string} name
 * @returns {Promise<string>}
 */
export async function bundleForPage(entry, name) {
  const { build } = await import(pathToFileURL(join(WEB, 'node_modules', 'esbuild', 'lib', 'main.js')).href);
  const result = await build({
    entryPoints: [entry],
    bundle: true,
    write: false,
    platform: 'browser',
    format: 'iife',
    globalName: name,
    minify: true,
    nodePaths: [join(WEB, 'node_modules')],
    define: { 'process.env.NODE_ENV': '"production"' },
    logLevel: 'error',
  });
  return result.outputFiles[0].text;
}
