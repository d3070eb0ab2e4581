// One page of the game in a phone-sized tab: its console lines, the game's own trace (the same JSON
// as a --trace line), and touches at canvas positions. Every wait is on the game's frames or lines;
// the time limits only stop a stuck run.
// The phone viewport. Chromium draws WebGL in software here, so most cases play at one pixel per CSS
// pixel; the canvas and picture cases use a high-density screen, as phones have.
export const Phone = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
export const DensePhone = { ...Phone, deviceScaleFactor: 2 };
export const DensePhoneLandscape = { ...DensePhone, width: 844, height: 390 };
const WaitLimitMs = 60000;

export class GamePage {
  /** Opens a new tab in `context` on the phone viewport (not yet navigated). */
  static async open(context, origin, viewport = Phone) {
    const page = await context.newPage();
    await page.setViewport(viewport);
    return new GamePage(page, origin);
  }

  constructor(page, origin) {
    this.page = page;
    this.origin = origin;
    this.lines = [];
    this.errors = [];
    page.on('console', (message) => this.lines.push(message.text()));
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  /** Navigates to the site (with `query`, e.g. "?scene=Level01") and waits for the game's first frame. */
  async load(query = '') {
    this.lines.length = 0;
    await this.page.goto(`${this.origin}/${query}`);
    await this.page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun &&
      Module.ccall('barrage_page_query', 'string', ['string'], ['trace']) !== '', { timeout: WaitLimitMs });
  }

  async reload() {
    await this.load(new URL(this.page.url()).search);
  }

  async query(name) {
    return this.page.evaluate((n) => Module.ccall('barrage_page_query', 'string', ['string'], [n]), name);
  }

  /** The trace line of the frame that ran last. */
  async trace() {
    return JSON.parse(await this.query('trace'));
  }

  /** Waits until `predicate(trace)` holds and returns that trace. */
  async until(what, predicate) {
    const started = Date.now();
    for (;;) {
      const trace = await this.trace();
      if (await predicate(trace)) return trace;
      if (Date.now() - started > WaitLimitMs) {
        throw new Error(`waited for ${typeof what === 'function' ? what() : what}; the last frame: ${JSON.stringify(summary(trace))}`);
      }
      await this.animationFrames(1);
    }
  }

  /**
   * Like until, but reads the trace again at once instead of after an animation frame, so a state
   * that lasts only a frame or two (the camera shake) is not missed between two reads.
   */
  async watch(what, predicate) {
    const started = Date.now();
    for (;;) {
      const trace = await this.trace();
      if (predicate(trace)) return trace;
      if (Date.now() - started > WaitLimitMs) throw new Error(`watched for ${what}; the last frame: ${JSON.stringify(summary(trace))}`);
    }
  }

  /** Waits until the game has run `count` more frames. */
  async frames(count) {
    const { frame } = await this.trace();
    return this.until(`${count} frames after frame ${frame}`, (trace) => trace.frame >= frame + count);
  }

  /** Lets the page's animation loop turn `count` times, whether the game runs or not. */
  async animationFrames(count) {
    await this.page.evaluate((n) => new Promise((resolve) => {
      let left = n;
      const tick = () => (--left <= 0 ? resolve() : requestAnimationFrame(tick));
      requestAnimationFrame(tick);
    }), count);
  }

  async waitForLine(pattern) {
    const started = Date.now();
    while (!this.lines.some((line) => pattern.test(line))) {
      if (Date.now() - started > WaitLimitMs) throw new Error(`no console line matches ${pattern}; got ${JSON.stringify(this.lines.slice(-15))}`);
      await this.animationFrames(2);
    }
  }

  /** Enabled buttons with their rectangles in CSS pixels. */
  async buttons() {
    const ratio = await this.page.evaluate(() => window.devicePixelRatio);
    return JSON.parse(await this.query('buttons')).map((b) => ({
      path: b.path, x: b.x / ratio, y: b.y / ratio, width: b.width / ratio, height: b.height / ratio,
    }));
  }

  /** Taps the centre of the first enabled button whose path contains `pathPart`, once it is on screen. */
  async tapButton(pathPart) {
    let button;
    let seen = [];
    await this.until(() => `an enabled button ${pathPart}; seen ${JSON.stringify(seen)}`, async () => {
      seen = await this.buttons();
      button = seen.find((b) => b.path.includes(pathPart));
      return Boolean(button);
    });
    await this.tap(button.x + button.width / 2, button.y + button.height / 2);
  }

  /** A press and a release at one spot, a frame apart. */
  async tap(x, y) {
    await this.page.touchscreen.touchStart(x, y);
    await this.frames(2);
    await this.page.touchscreen.touchEnd();
    await this.frames(2);
  }

  /** The viewport's centre in CSS pixels. */
  centre() {
    const viewport = this.page.viewport();
    return { x: viewport.width / 2, y: viewport.height / 2 };
  }

  async close() {
    await this.page.close();
  }
}

export function object(trace, path) {
  return trace.objects.find((o) => o.path === path);
}

/** The components of the first entity that has `component`. */
export function entityWith(trace, component) {
  return trace.entities.find((e) => component in e.components)?.components;
}

function summary(trace) {
  return { frame: trace.frame, time: trace.time, scene: trace.scene, camera: trace.camera, screens: trace.screens };
}
