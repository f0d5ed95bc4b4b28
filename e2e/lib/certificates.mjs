// @ts-check
// A certificate authority made for one run, and the stand-in's certificate for every product host.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { runChecked } from './processes.mjs';

/**
 * @param {string} dir where the keys and certificates go (the run's private /tmp)
 * @param {string[]} hosts
 * @returns {Promise<{ caCert: string, cert: string, key: string }>}
 */
export async function makeRunCertificates(dir, hosts) {
  const caKey = join(dir, 'ca.key');
  const caCert = join(dir, 'ca.pem');
  const key = join(dir, 'server.key');
  const csr = join(dir, 'server.csr');
  const cert = join(dir, 'server.pem');
  const ext = join(dir, 'server.ext');
  await runChecked('openssl', [
    'req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:P-256', '-nodes', '-days', '2',
    '-subj', '/CN=Velkora e2e run CA', '-keyout', caKey, '-out', caCert,
    '-addext', 'basicConstraints=critical,CA:TRUE', '-addext', 'keyUsage=critical,keyCertSign,cRLSign',
  ]);
  await runChecked('openssl', [
    'req', '-new', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:P-256', '-nodes',
    '-subj', `/CN=${hosts[0]}`, '-keyout', key, '-out', csr,
  ]);
  writeFileSync(
    ext,
    [
      'basicConstraints=critical,CA:FALSE',
      'keyUsage=critical,digitalSignature',
      'extendedKeyUsage=serverAuth',
      `subjectAltName=${[...hosts.map((h) => `DNS:${h}`), 'IP:127.0.0.1'].join(',')}`,
      '',
    ].join('\n'),
  );
  await runChecked('openssl', [
    'x509', '-req', '-in', csr, '-CA', caCert, '-CAkey', caKey, '-CAcreateserial', '-days', '2',
    '-extfile', ext, '-out', cert,
  ]);
  return { caCert, cert, key };
}
