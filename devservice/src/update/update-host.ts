import { Router } from 'express';

export const MANIFEST_PATH = '/desktop/updater.json';
export const PACKAGES_PATH = '/desktop/packages';

/** The maker's download host: a release manifest (or 204 for no update) and the packages it names. */
export class UpdateHost {
  #manifest: unknown = null;
  #packages = new Map<string, Buffer>();

  clear(): void {
    this.#manifest = null;
    this.#packages.clear();
  }

  setManifest(manifest: unknown): void {
    this.#manifest = manifest;
  }

  /** Stores a package and answers the path it is served at. */
  putPackage(name: string, bytes: Buffer): string {
    if (!/^[A-Za-z0-9._+-]+$/.test(name) || name.startsWith('.')) throw new Error(`invalid package name: ${name}`);
    this.#packages.set(name, bytes);
    return `${PACKAGES_PATH}/${name}`;
  }

  routes(): Router {
    const router = Router();
    router.get(MANIFEST_PATH, (_req, res) => {
      res.set('Cache-Control', 'no-store');
      if (this.#manifest === null) {
        res.status(204).end();
        return;
      }
      res.json(this.#manifest);
    });
    router.get(`${PACKAGES_PATH}/:name`, (req, res) => {
      const bytes = this.#packages.get(req.params.name);
      if (bytes === undefined) {
        res.status(404).type('text/plain').send('no such package');
        return;
      }
      res.type('application/gzip').send(bytes);
    });
    return router;
  }
}
