// @ts-check
// Xvfb, started inside the namespace after /tmp is private, so its socket is the run's own.
import { join } from 'node:path';
import { HarnessError, Service } from './processes.mjs';

const SCREEN = '1920x1080x24';

/**
 * @param {string} logDir
 * @returns {Promise<{ service: Service, display: string }>}
 */
export async function startXvfb(logDir) {
  // -displayfd picks a free display and writes its number on fd 3 once the server accepts connections.
  const service = Service.start('Xvfb', 'Xvfb', ['-displayfd', '3', '-screen', '0', SCREEN, '-nolisten', 'tcp', '-noreset'], {
    env: { PATH: process.env.PATH },
    logPath: join(logDir, 'xvfb.log'),
    extraFds: ['pipe'],
  });
  const pipe = /** @type {import('node:stream').Readable} */ (service.child.stdio[3]);
  const display = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new HarnessError(`Xvfb did not start within 10 s:\n${service.tail()}`)), 10_000);
    pipe.on('data', (chunk) => {
      text += chunk;
      const match = /^(\d+)\n/.exec(text);
      if (match) {
        clearTimeout(timer);
        resolve(`:${match[1]}`);
      }
    });
    service.exited.then(() => {
      clearTimeout(timer);
      reject(new HarnessError(service.describeExit()));
    });
  });
  pipe.destroy();
  return { service, display };
}
