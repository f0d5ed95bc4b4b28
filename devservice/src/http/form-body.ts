import type { NextFunction, Request, Response } from 'express';

const LIMIT_BYTES = 64 * 1024;

/** The parsed form of a request, for our own routes and the request log. */
export function formOf(res: Response): URLSearchParams | undefined {
  return res.locals.form as URLSearchParams | undefined;
}

// Reads an urlencoded body once: the provider parses the raw text left in req.body, our own routes and the
// request log use the parsed form.
export async function captureForm(req: Request, res: Response, next: NextFunction): Promise<void> {
  if (!req.is('application/x-www-form-urlencoded')) return next();
  const chunks: Buffer[] = [];
  let size = 0;
  for await (const chunk of req as AsyncIterable<Buffer>) {
    size += chunk.length;
    if (size > LIMIT_BYTES) {
      res.status(413).type('text/plain').send('request entity too large');
      return;
    }
    chunks.push(chunk);
  }
  const text = Buffer.concat(chunks).toString('utf8');
  req.body = text;
  res.locals.form = new URLSearchParams(text);
  next();
}
