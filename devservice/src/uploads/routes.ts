// The object store's addresses: PUT to a signed address stores bytes; GET serves public objects as they are and
// private ones only through a signed address.
import express, { Router } from 'express';
import type { Store } from '../store/database.ts';
import type { UrlSigner } from './signing.ts';

const MAX_UPLOAD = '50mb';

export interface UploadHost {
  store(): Store;
  signer: UrlSigner;
}

function queryOf(url: string): URLSearchParams {
  return new URL(url, 'http://localhost').searchParams;
}

export function uploadRoutes(host: UploadHost): Router {
  const router = Router();
  router.put('/uploads/:key', express.raw({ type: () => true, limit: MAX_UPLOAD }), (req, res) => {
    const key = String(req.params.key);
    if (!host.signer.verify('PUT', req.path, queryOf(req.originalUrl))) return void res.status(403).json({ error: 'The upload address is not valid' });
    const upload = host.store().uploads.get(key);
    if (upload === undefined) return void res.status(404).json({ error: 'No such upload' });
    host.store().uploads.update(key, { bytes: Buffer.isBuffer(req.body) ? req.body : Buffer.alloc(0) });
    res.status(200).end();
  });
  router.get('/uploads/:key', (req, res) => {
    const upload = host.store().uploads.get(String(req.params.key));
    if (upload === undefined || upload.bytes === null) return void res.status(404).json({ error: 'No such object' });
    const query = queryOf(req.originalUrl);
    const signed = query.has('signature');
    if (signed ? !host.signer.verify('GET', req.path, query) : upload.access !== 'PUBLIC') {
      return void res.status(403).json({ error: 'The download address is not valid' });
    }
    res.set('Cache-Control', upload.access === 'PUBLIC' ? 'public, max-age=3600' : 'no-store');
    res.type(upload.mimeType).send(upload.bytes);
  });
  return router;
}
