// Data sets published on the open web, as a document's Data block reads them from an address: public to any
// origin and indifferent to who reads them. Tests publish them through the control API.
import { Router } from 'express';

export const OPEN_DATA_PATH = '/open-data';
const NAME = /^[a-z0-9][a-z0-9._-]{0,99}$/;

interface Published {
  type: string;
  body: Buffer;
}

export class OpenData {
  #sets = new Map<string, Published>();

  /** Publishes `body` at /open-data/<name>; answers the path. */
  publish(name: string, type: string, body: Buffer): string {
    if (!NAME.test(name)) throw new Error('a data set name is 1 to 100 lower-case letters, digits, dots, dashes or underscores');
    this.#sets.set(name, { type, body });
    return `${OPEN_DATA_PATH}/${name}`;
  }

  clear(): void {
    this.#sets.clear();
  }

  routes(): Router {
    const router = Router();
    router.get(`${OPEN_DATA_PATH}/:name`, (req, res) => {
      const set = this.#sets.get(String(req.params.name));
      res.set('Access-Control-Allow-Origin', '*');
      if (!set) return void res.status(404).type('text/plain').send('no such data set');
      res.set('Cache-Control', 'no-store').type(set.type).send(set.body);
    });
    return router;
  }
}
