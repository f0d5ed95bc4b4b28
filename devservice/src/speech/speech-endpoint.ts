// The speech endpoint: a GET with `text` and `language`, answered with a short WAV file (one tone a word).
import { Router } from 'express';
import wavefile from 'wavefile';

export const SPEECH_PATH = '/speech';
const RATE = 8000;
const WORD_SECONDS = 0.12;
const GAP_SECONDS = 0.05;
const MAX_WORDS = 200;
const MAX_TEXT = 5000;

export function speechWav(text: string): Buffer {
  const words = text.trim().split(/\s+/).filter(Boolean).slice(0, MAX_WORDS);
  const samples: number[] = [];
  words.forEach((word, index) => {
    const frequency = 330 + ((word.length * 37 + index * 11) % 330);
    for (let i = 0; i < RATE * WORD_SECONDS; i++) samples.push(Math.round(8000 * Math.sin((2 * Math.PI * frequency * i) / RATE)));
    for (let i = 0; i < RATE * GAP_SECONDS; i++) samples.push(0);
  });
  const wav = new wavefile.WaveFile();
  wav.fromScratch(1, RATE, '16', samples);
  return Buffer.from(wav.toBuffer());
}

export function speechRoutes(): Router {
  const router = Router();
  router.get(SPEECH_PATH, (req, res) => {
    const text = typeof req.query.text === 'string' ? req.query.text : '';
    if (text.trim() === '' || text.length > MAX_TEXT) return void res.status(400).json({ error: 'text is required (at most 5000 characters)' });
    res.set('Cache-Control', 'no-store').type('audio/wav').send(speechWav(text));
  });
  return router;
}
