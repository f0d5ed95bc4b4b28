// @ts-check
// Real input, as a person gives it: X pointer and key events on the run's display through xdotool. Unlike
// WebDriver's actions, nothing here scrolls an element into view or aims at it for you: a target that is off screen
// or covered by another element is an error, which is the point.
import { runChecked, waitFor } from './processes.mjs';
import { painted } from './page.mjs';

/**
 * @param {import('./harness.mjs').Harness} h
 * @param {string[]} args
 */
export async function xdotool(h, ...args) {
  return (await runChecked('xdotool', args, { env: { PATH: process.env.PATH ?? '/usr/bin:/bin', DISPLAY: h.display } })).stdout;
}

/**
 * A window's box on the screen.
 * @param {import('./harness.mjs').Harness} h
 * @param {string} id
 */
export async function windowBox(h, id) {
  const geometry = await xdotool(h, 'getwindowgeometry', '--shell', id);
  const value = (/** @type {string} */ key) => Number(new RegExp(`^${key}=(-?\\d+)`, 'm').exec(geometry)?.[1]);
  return { x: value('X'), y: value('Y'), width: value('WIDTH'), height: value('HEIGHT') };
}

/** Records the last pointer position the page saw, in its own (CSS pixel) coordinates. */
const LISTEN = `
  if (!window.__personPointer) {
    window.__personPointer = { x: NaN, y: NaN, seen: 0 };
    addEventListener('mousemove', (e) => { window.__personPointer = { x: e.clientX, y: e.clientY, seen: window.__personPointer.seen + 1 }; }, true);
  }
  return window.__personPointer.seen;`;

/**
 * Where an element is and what a person pointing at its centre would hit.
 * @typedef {{ x: number, y: number, width: number, height: number, inView: boolean, hit: boolean, focused: boolean }} Probe
 */
const PROBE = `
  const el = document.querySelector(arguments[0]);
  if (!el) return null;
  const r = el.getBoundingClientRect();
  const cx = r.left + r.width / 2, cy = r.top + r.height / 2;
  const inView = r.width > 0 && r.height > 0 && cx >= 0 && cy >= 0 && cx < innerWidth && cy < innerHeight;
  const top = inView ? document.elementFromPoint(cx, cy) : null;
  return { x: r.left, y: r.top, width: r.width, height: r.height, inView,
           hit: !!top && (top === el || el.contains(top)),
           focused: document.activeElement === el || el.contains(document.activeElement) };`;

/**
 * @typedef {{ tag: string, testId: string | null, label: string, text: string, within: string | null, ring: boolean,
 *   onScreen: boolean, disabled: boolean }} FocusStop
 */
const FOCUS_STOP = `
  const el = document.activeElement;
  if (!el || el === document.body || el === document.documentElement) return null;
  const s = getComputedStyle(el);
  const r = el.getBoundingClientRect();
  const cx = r.left + r.width / 2, cy = r.top + r.height / 2;
  const top = cx >= 0 && cy >= 0 && cx < innerWidth && cy < innerHeight ? document.elementFromPoint(cx, cy) : null;
  return { tag: el.tagName.toLowerCase(), testId: el.getAttribute('data-testid'), label: el.getAttribute('aria-label') || '',
           text: (el.innerText || el.value || '').trim().slice(0, 60),
           within: el.closest('[data-testid]')?.getAttribute('data-testid') ?? null,
           ring: (s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) > 0) || s.boxShadow !== 'none',
           // An ancestor found at its centre covers nothing: it is what a control that lets the pointer through
           // (a disabled one) stands on.
           onScreen: r.width > 0 && r.height > 0 && !!top && (top === el || el.contains(top) || top.contains(el)),
           disabled: el.matches(':disabled') || el.getAttribute('aria-disabled') === 'true' };`;

/** Counts the pixels that differ between two screenshots inside the overlap of two elements. */
const COMPARE_THROUGH = `
  const [under, over, first, second, done] = arguments;
  const a = document.querySelector(under).getBoundingClientRect(), b = document.querySelector(over).getBoundingClientRect();
  // Inside the covering element's rounded, antialiased edge, through which what is under it may tint a pixel.
  const edge = 8;
  const left = Math.max(a.left, b.left + edge), top = Math.max(a.top, b.top + edge);
  const right = Math.min(a.right, b.right - edge), bottom = Math.min(a.bottom, b.bottom - edge);
  if (right <= left || bottom <= top) return done(0);
  // Decoded from bytes rather than loaded as an address, which the page's content policy may refuse.
  const pixels = (data) => createImageBitmap(new Blob([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], { type: 'image/png' })).then((img) => {
    const scale = img.width / innerWidth;
    const canvas = document.createElement('canvas');
    canvas.width = img.width; canvas.height = img.height;
    const context = canvas.getContext('2d');
    context.drawImage(img, 0, 0);
    return context.getImageData(Math.round(left * scale), Math.round(top * scale), Math.round((right - left) * scale), Math.round((bottom - top) * scale)).data;
  });
  Promise.all([pixels(first), pixels(second)]).then(([x, y]) => {
    let differing = 0;
    // A step or two of a channel is the rounding of an antialiased edge, not something shown.
    const apart = (i) => Math.max(Math.abs(x[i] - y[i]), Math.abs(x[i + 1] - y[i + 1]), Math.abs(x[i + 2] - y[i + 2])) > 16;
    for (let i = 0; i < x.length; i += 4) if (apart(i)) differing++;
    done(differing);
  });`;

export class Person {
  /**
   * @param {import('./harness.mjs').Harness} h
   * @param {import('./webdriver.mjs').WebDriverSession} session
   * @param {string} windowId the program's top-level X window
   */
  constructor(h, session, windowId) {
    this.h = h;
    this.session = session;
    this.windowId = windowId;
    /** Screen position of the page's (0, 0), found by `calibrate`. */
    this.origin = { x: 0, y: 0 };
  }

  /**
   * The person in front of the program's window (the largest one mapped on the display), which gets the keyboard.
   * @param {import('./harness.mjs').Harness} h
   * @param {import('./webdriver.mjs').WebDriverSession} session
   */
  static async at(h, session) {
    const windows = await waitFor('a window of the program', async () => {
      const shown = await h.visibleWindows();
      return shown.length > 0 ? shown : undefined;
    }, { timeoutMs: 10_000 });
    const main = windows.reduce((a, b) => (b.width * b.height > a.width * a.height ? b : a));
    const person = new Person(h, session, main.id);
    await xdotool(h, 'windowfocus', '--sync', main.id);
    await person.calibrate();
    return person;
  }

  /**
   * Finds where the page sits on the screen by moving the pointer onto the window and reading back where the page
   * saw it: this holds whatever the title bar, menu bar or window manager add around the web view.
   */
  async calibrate() {
    const { x: wx, y: wy, width: ww, height: wh } = await windowBox(this.h, this.windowId);
    const sx = Math.round(wx + ww * 0.5);
    const sy = Math.round(wy + wh * 0.5);
    // Two moves, so that the page gets an event even where the pointer already was on the second spot; each is
    // awaited on its own, since a busy web process merges motion events that arrive together into the last one.
    let last;
    for (const y of [Math.round(wy + wh * 0.6), sy]) {
      const seen = await this.session.execute(LISTEN);
      await xdotool(this.h, 'mousemove', String(sx), String(y));
      last = await this.session.waitForScript(
        'the page seeing the pointer',
        `const p = window.__personPointer; return p.seen > ${seen} ? p : null;`,
        10_000,
      );
    }
    this.origin = { x: sx - last.x, y: sy - last.y };
  }

  /**
   * Gives the window the keyboard if it has lost it, as a desktop keeps it with the window a person works in: with
   * no window manager on the display, a focused window that goes away leaves the keyboard to nobody, and keys
   * typed then are lost. Asked first, since focusing a window that has the keyboard makes its page blur and focus.
   */
  async holdKeyboard() {
    const focused = await xdotool(this.h, 'getwindowfocus').catch(() => 'none');
    if (Number(focused.trim()) === Number(this.windowId)) return;
    const holder = focused === 'none' ? 'no window' : `window 0x${Number(focused.trim()).toString(16)}`;
    console.log(`[e2e] the keyboard was with ${holder}, not the program's ${this.windowId}: given back`);
    await xdotool(this.h, 'windowfocus', '--sync', this.windowId);
  }

  /**
   * @param {string} target a CSS selector
   * @returns {Promise<Probe>}
   */
  async probe(target) {
    const found = await this.session.execute(PROBE, target);
    if (found === null) throw new Error(`${target}: no such element on the page`);
    return found;
  }

  /**
   * The screen point at the centre of `target`, which must be on screen and not covered by another element.
   * @param {string} target
   */
  async screenPoint(target) {
    const p = await this.probe(target);
    if (!p.inView) throw new Error(`${target} is not in view (at ${p.x}, ${p.y}, ${p.width} x ${p.height})`);
    if (!p.hit) throw new Error(`${target} is covered by another element at its centre`);
    return { x: Math.round(this.origin.x + p.x + p.width / 2), y: Math.round(this.origin.y + p.y + p.height / 2) };
  }

  /** @param {string} target */
  async moveTo(target) {
    const { x, y } = await this.screenPoint(target);
    await xdotool(this.h, 'mousemove', String(x), String(y));
  }

  /**
   * Moves onto `target` and clicks it with a real button (1 left, 3 right), `count` times.
   * @param {string} target
   * @param {{ button?: number, count?: number }} [options]
   */
  async click(target, options = {}) {
    // As a hand does: the pointer arrives, the page draws what hovering shows, and the eye follows a target that
    // moved meanwhile; then the button goes down.
    let point = await this.screenPoint(target);
    for (let aimed = 0; ; aimed++) {
      await xdotool(this.h, 'mousemove', String(point.x), String(point.y));
      await this.settled();
      const now = await this.screenPoint(target);
      if ((now.x === point.x && now.y === point.y) || aimed === 3) break;
      point = now;
    }
    await this.holdKeyboard();
    await xdotool(this.h, 'click', '--repeat', String(options.count ?? 1), String(options.button ?? 1));
  }

  /**
   * Moves onto `target` and holds the left button down there, as a person pressing and not yet letting go.
   * @param {string} target
   */
  async pressDown(target) {
    const { x, y } = await this.screenPoint(target);
    await this.holdKeyboard();
    await this.session.execute(
      `const target = arguments[0];
       window.__personPress = null;
       addEventListener('mousedown', (e) => { window.__personPress = e.target instanceof Element && e.target.closest(target) ? 'on' : 'beside'; }, { capture: true, once: true });`,
      target,
    );
    await xdotool(this.h, 'mousemove', String(x), String(y), 'mousedown', '1');
    // The press is awaited: what follows (a drag, a colour read) means nothing until the page has it.
    const landed = await this.session.waitForScript('the page seeing the press', 'return window.__personPress;', 10_000);
    if (landed === 'on') return;
    await this.release();
    throw new Error(`the press at ${x}, ${y} landed beside ${target}`);
  }

  /** Lets go of the left button where the pointer is. */
  async release() {
    await xdotool(this.h, 'mouseup', '1');
  }

  /**
   * The xdotool words that move the pointer to a point of the page (CSS pixels from its top left).
   * @param {number} x @param {number} y
   */
  #moveWords(x, y) {
    return ['mousemove', String(Math.round(this.origin.x + x)), String(Math.round(this.origin.y + y))];
  }

  /**
   * Clicks at a point of the page (CSS pixels from its top left); with `afterMs`, that long after now, as a hand
   * that goes from the keys to the pointer, whatever the page is doing meanwhile.
   * @param {number} x @param {number} y
   * @param {{ afterMs?: number }} [options]
   */
  async clickAt(x, y, options = {}) {
    const pause = options.afterMs === undefined ? [] : ['sleep', String(options.afterMs / 1000)];
    await this.holdKeyboard();
    await xdotool(this.h, ...pause, ...this.#moveWords(x, y), 'click', '1');
  }

  /** Moves the pointer to a point of the page (CSS pixels from its top left). @param {number} x @param {number} y */
  async moveAt(x, y) {
    await xdotool(this.h, ...this.#moveWords(x, y));
  }

  /**
   * Presses the left button at a point of the page, moves the pointer to another in `steps` even moves while holding
   * it, and lets go there, as a hand dragging (a scroll bar's thumb, a grip). Points in CSS pixels from the page's top
   * left. @param {{ x: number, y: number }} from @param {{ x: number, y: number }} to @param {{ steps?: number }} [options]
   */
  async dragAt(from, to, options = {}) {
    const steps = options.steps ?? 10;
    const screen = (/** @type {number} */ x, /** @type {number} */ y) => [String(Math.round(this.origin.x + x)), String(Math.round(this.origin.y + y))];
    await xdotool(this.h, 'mousemove', ...screen(from.x, from.y));
    await this.settled();
    const moves = Array.from({ length: steps }, (_, i) => ['mousemove', ...screen(from.x + ((to.x - from.x) * (i + 1)) / steps, from.y + ((to.y - from.y) * (i + 1)) / steps), 'sleep', '0.02']).flat();
    await xdotool(this.h, 'mousedown', '1', ...moves, 'mouseup', '1');
  }

  /**
   * How many pixels of `under` are seen through `over` where the two overlap (inside `over`'s edge): the page as
   * drawn now is compared, there, with the page drawn while `under` is hidden. What no hit test sees counts too,
   * such as an overlay scroll bar.
   * @param {string} under a CSS selector
   * @param {string} over a CSS selector
   * @returns {Promise<number>}
   */
  async seenThrough(under, over) {
    // A blinking caret would differ between the two pictures: none is drawn while they are taken.
    await this.session.execute(`const style = document.createElement('style'); style.id = 'person-no-caret';
      style.textContent = '* { caret-color: transparent !important; }'; document.head.append(style);`);
    await this.settled();
    const asDrawn = (await this.session.screenshot()).toString('base64');
    await this.session.execute(`document.querySelector(arguments[0]).style.visibility = 'hidden';`, under);
    await this.settled();
    const without = (await this.session.screenshot()).toString('base64');
    await this.session.execute(`document.querySelector(arguments[0]).style.visibility = ''; document.getElementById('person-no-caret')?.remove();`, under);
    return this.session.executeAsync(COMPARE_THROUGH, under, over, asDrawn, without);
  }

  /**
   * Turns the wheel where the pointer is (over `target` first, when given): positive notches scroll down.
   * @param {number} notches
   * @param {string} [target]
   */
  async wheel(notches, target) {
    if (target !== undefined) await this.moveTo(target);
    if (notches === 0) return;
    await xdotool(this.h, 'click', '--repeat', String(Math.abs(notches)), '--delay', '30', notches > 0 ? '5' : '4');
  }

  /**
   * Scrolls sideways where the pointer is (over `target` first, when given), as a touchpad swiped sideways or a
   * tilted wheel does (buttons 7 and 6), or with `shift`, as Shift held with an upright wheel: positive notches
   * scroll right. @param {number} notches @param {string} [target] @param {{ shift?: boolean }} [options]
   */
  async tilt(notches, target, options = {}) {
    if (target !== undefined) await this.moveTo(target);
    if (notches === 0) return;
    const button = options.shift ? (notches > 0 ? '5' : '4') : notches > 0 ? '7' : '6';
    const turns = ['click', '--repeat', String(Math.abs(notches)), '--delay', '30', button];
    await xdotool(this.h, ...(options.shift ? ['keydown', 'shift', ...turns, 'keyup', 'shift'] : turns));
  }

  /**
   * Types text as key events, `delayMs` apart.
   * @param {string} text
   * @param {{ delayMs?: number }} [options]
   */
  async type(text, options = {}) {
    await this.holdKeyboard();
    await xdotool(this.h, 'type', '--delay', String(options.delayMs ?? 12), '--', text);
  }

  /**
   * Presses keys or chords in turn, in xdotool's names: 'Tab', 'shift+Tab', 'ctrl+End', 'Return', 'Escape'.
   * @param {string[]} keys
   */
  async press(...keys) {
    await this.holdKeyboard();
    await xdotool(this.h, 'key', '--delay', '40', ...keys);
  }

  /**
   * Presses a key that moves the keyboard focus ('Tab', 'shift+Tab') and waits until the focus has left the
   * element it was on; answers where it landed, as `focusStop` describes it.
   * @param {string} key
   */
  async moveFocus(key) {
    await this.session.execute('window.__personFocusWas = document.activeElement;');
    await this.press(key);
    await this.session.waitForScript(`the focus moved by ${key}`, 'return document.activeElement !== window.__personFocusWas;', 5_000);
    await this.settled();
    return this.focusStop();
  }

  /**
   * The focused element as a person sees it: what it is, whether a focus ring is drawn around it (an outline or a
   * box shadow) and whether its centre is on screen and not covered.
   * @returns {Promise<FocusStop | null>}
   */
  focusStop() {
    return this.session.execute(FOCUS_STOP);
  }

  /** Waits until the page has drawn what the last input changed. */
  settled() {
    return painted(this.session);
  }

  /**
   * What has the keyboard focus: its tag, test id, name, role and text, and whether a focus ring would show.
   * @returns {Promise<{ tag: string, testId: string | null, label: string, role: string | null, text: string, visibleFocus: boolean } | null>}
   */
  focused() {
    return this.session.execute(`
      const el = document.activeElement;
      if (!el || el === document.body) return null;
      return { tag: el.tagName.toLowerCase(), testId: el.getAttribute('data-testid'),
               label: el.getAttribute('aria-label') || '', role: el.getAttribute('role'),
               text: (el.innerText || el.value || '').trim().slice(0, 80), visibleFocus: el.matches(':focus-visible') };`);
  }
}
