// Edit distance by the bit-parallel method (Myers, with Hyyrö's blocks for texts over 32 units): one pass of
// word operations per character instead of the full table, so that a window search over a long page stays fast.
const peq = new Uint32Array(0x10000);

function shortPattern(a: string, b: string): number {
  const n = a.length;
  const last = 1 << (n - 1);
  let pv = -1;
  let mv = 0;
  let score = n;
  for (let i = 0; i < n; i++) peq[a.charCodeAt(i)] |= 1 << i;
  for (let i = 0; i < b.length; i++) {
    let eq = peq[b.charCodeAt(i)];
    const xv = eq | mv;
    eq |= ((eq & pv) + pv) ^ pv;
    mv |= ~(eq | pv);
    pv &= eq;
    if (mv & last) score++;
    if (pv & last) score--;
    mv = (mv << 1) | 1;
    pv = (pv << 1) | ~(xv | mv);
    mv &= xv;
  }
  for (let i = 0; i < n; i++) peq[a.charCodeAt(i)] = 0;
  return score;
}

// Shift counts are taken modulo 32 by the language: `1 << k` marks bit k of the k-th block. The score is read
// off the last block's bottom row.
function longPattern(b: string, a: string): number {
  const n = a.length;
  const m = b.length;
  const hsize = Math.ceil(n / 32);
  const vsize = Math.ceil(m / 32);
  const phc = new Int32Array(hsize).fill(-1);
  const mhc = new Int32Array(hsize);
  let score = m;
  for (let block = 0; block < vsize; block++) {
    const last = block === vsize - 1;
    let mv = 0;
    let pv = -1;
    const start = block * 32;
    const end = Math.min(start + 32, m);
    for (let k = start; k < end; k++) peq[b.charCodeAt(k)] |= 1 << k;
    for (let i = 0; i < n; i++) {
      const eq = peq[a.charCodeAt(i)];
      const word = (i / 32) | 0;
      const pb = (phc[word] >>> i) & 1;
      const mb = (mhc[word] >>> i) & 1;
      const xv = eq | mv;
      const xh = ((((eq | mb) & pv) + pv) ^ pv) | eq | mb;
      let ph = mv | ~(xh | pv);
      let mh = pv & xh;
      if (last) {
        score += (ph >>> (m - 1)) & 1;
        score -= (mh >>> (m - 1)) & 1;
      }
      if ((ph >>> 31) ^ pb) phc[word] ^= 1 << i;
      if ((mh >>> 31) ^ mb) mhc[word] ^= 1 << i;
      ph = (ph << 1) | pb;
      mh = (mh << 1) | mb;
      pv = mh | ~(xv | ph);
      mv = ph & xv;
    }
    for (let k = start; k < end; k++) peq[b.charCodeAt(k)] = 0;
  }
  return score;
}

/** Insertions, deletions and substitutions needed to turn one text into the other, each costing 1. */
export function levenshtein(a: string, b: string): number {
  if (a.length < b.length) [a, b] = [b, a];
  if (b.length === 0) return a.length;
  return b.length <= 32 ? shortPattern(b, a) : longPattern(b, a);
}
