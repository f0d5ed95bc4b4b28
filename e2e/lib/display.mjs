// @ts-check
// Xvfb, started inside the namespace after /tmp is private, so its socket is the run's own.
import { join } from 'node:path';
import { Service } from './processes.mjs';

const SCREEN = '1920x1080x24';

/**
 * @param {string} logDir
 * @returns {Promise<{ service: Service, display: string }>}
 */
export async function startXvfb(logDir) {
  // -displayfd picks a free display and writes its number on fd 3 once the server accepts connections. -r turns
  // key repeat off: on a loaded machine a key sent by xdotool can stay down past the repeat delay and type twice.
  const service = Service.start('Xvfb', 'Xvfb', ['-displayfd', '3', '-r', '-screen', '0', SCREEN, '-nolisten', 'tcp', '-noreset'], {
    env: { PATH: process.env.PATH },
    logPath: join(logDir, 'xvfb.log'),
    extraFds: ['pipe'],
  });
  const display = `:${await service.firstLine(3, 10_000)}`;
  return { service, display };
}
