import type { NextFunction, Request, Response } from 'express';

export type Fault =
  | { mode: 'drop'; path: string; host?: string; times?: number }
  | { mode: 'delay'; path: string; host?: string; times?: number; ms: number }
  | { mode: 'status'; path: string; host?: string; times?: number; status: number };

function hostOf(req: Request): string {
  return (req.headers.host ?? '').replace(/:\d+$/, '');
}

/** Endpoints made unreachable, slow or failing on request of a test. `path` matches as a prefix. */
export class Faults {
  #faults: Fault[] = [];

  add(fault: Fault): void {
    this.#faults.push({ ...fault });
  }

  clear(): void {
    this.#faults = [];
  }

  middleware() {
    return (req: Request, res: Response, next: NextFunction): void => {
      const index = this.#faults.findIndex(
        (f) => req.path.startsWith(f.path) && (f.host === undefined || f.host === hostOf(req)),
      );
      if (index < 0) return next();
      const fault = this.#faults[index]!;
      if (fault.times !== undefined && --fault.times <= 0) this.#faults.splice(index, 1);
      switch (fault.mode) {
        case 'drop':
          // Closing without an answer is what a client sees of a dead peer: a transport error.
          req.socket.destroy();
          return;
        case 'delay':
          setTimeout(next, fault.ms);
          return;
        case 'status':
          res.status(fault.status).type('text/plain').send(`fault injected: ${fault.status}`);
          return;
      }
    };
  }
}
