// The cases of the browser suite. Each gets a fresh browser context (empty storage) and the site's
// origin. The game is driven only by real touch (and mouse and key) events on the phone viewport; what
// it did is read from its trace (the same JSON as a --trace line) and its console lines.
import assert from 'node:assert/strict';
import { DensePhone, DensePhoneLandscape, GamePage, entityWith, object } from './lib/game.mjs';

const LevelOne = '?scene=Level01';

function gunTurn(trace) {
  return object(trace, 'Artillery/Gun').rotation[1];
}

async function startBattle(game) {
  const opening = await game.until('the level', (t) => t.scene === 'Level01');
  const { x, y } = game.centre();
  // A release at the end of a drag may already have started it.
  if (opening.camera === 'Follow') await game.tap(x, y);
  await game.until('the top-down view', (t) => t.camera === 'UpDown');
  // The first hold of the battle only arms the hold clock (it can never fire).
  await game.tap(x, y);
}

/**
 * A drag that steers the aim ring to where the nearest live tank will be when the shell lands (its
 * speed measured on the way, the flight lasting a second), a rest that tightens the ring, and a lift,
 * all within the hold time.
 */
async function aimAndFire(game) {
  const { touchscreen } = game.page;
  let finger = { ...game.centre(), y: game.centre().y + 150 };
  await touchscreen.touchStart(finger.x, finger.y);
  const pressed = await game.frames(1);
  // World units per CSS pixel of finger travel, measured on the first stroke; signs included.
  let gain = null;
  let earlier = null;
  for (;;) {
    const trace = await game.trace();
    if (trace.time - pressed.time > SteerSeconds) break;
    const aim = object(trace, 'Aim').position;
    const tank = liveTanks(trace).sort((a, b) => a.position[2] - b.position[2])[0];
    if (!tank) break;
    const now = { path: tank.path, position: tank.position, time: trace.time };
    const landing = predict(now, earlier, ReleaseSeconds - (trace.time - pressed.time) + FlightSeconds);
    earlier = now;
    const dx = landing[0] - aim[0];
    const dz = landing[2] - aim[2];
    const move = gain ? { x: clamp(dx / gain.x, 30), y: clamp(dz / gain.y, 30) } : { x: 4, y: -6 };
    if (gain && Math.abs(move.x) < 1 && Math.abs(move.y) < 1) {
      await game.frames(1);
      continue;
    }
    finger = { x: finger.x + move.x, y: finger.y + move.y };
    await touchscreen.touchMove(finger.x, finger.y);
    const after = object(await game.frames(2), 'Aim').position;
    if (!gain) gain = { x: nonZero((after[0] - aim[0]) / move.x), y: nonZero((after[2] - aim[2]) / move.y) };
  }
  // Resting tightens the ring; the lift must come before the hold clock (1.5 s on Level01) runs out.
  await game.until('the rest before the lift', (t) => t.time - pressed.time >= ReleaseSeconds);
  await touchscreen.touchEnd();
}

const SteerSeconds = 0.7;
const ReleaseSeconds = 1.15;
const FlightSeconds = 1.0;

/** Where a tank will be after `seconds` at the speed it had since the `earlier` sample of it. */
function predict(now, earlier, seconds) {
  if (!earlier || earlier.path !== now.path || now.time <= earlier.time) return now.position;
  const span = now.time - earlier.time;
  return now.position.map((value, axis) => value + ((value - earlier.position[axis]) / span) * seconds);
}

function liveTanks(trace) {
  return trace.objects.filter((o) => /^Tanks\/Tank\d+$/.test(o.path) && o.active &&
    object(trace, `${o.path}/Body`)?.active);
}

function clamp(value, limit) {
  return Math.max(-limit, Math.min(limit, value));
}

function nonZero(gain) {
  return Math.abs(gain) < 1e-3 ? 0.05 : gain;
}

/** How much of a screenshot is near black, and how many colours it has (a blank canvas has one). */
async function pictureStats(game) {
  const png = await game.page.screenshot({ encoding: 'base64' });
  return game.page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    let dark = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      if (pixels[i] + pixels[i + 1] + pixels[i + 2] < 60) dark += 1;
      colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    }
    return { width: image.width, height: image.height, darkShare: dark / (pixels.length / 4), colours: colours.size };
  }, png);
}

async function canvasSize(game) {
  return game.page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { width: canvas.width, height: canvas.height, cssWidth: innerWidth, cssHeight: innerHeight,
      ratio: devicePixelRatio, scrollable: document.scrollingElement.scrollHeight > innerHeight };
  });
}

async function setPageHidden(game, hidden) {
  await game.page.evaluate((isHidden) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (isHidden ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => isHidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function fileCommits(game) {
  return game.page.evaluate(() => Module.fileCommits ?? 0);
}

export const cases = [
  {
    name: 'the page shows the boot scene, then the first level, on a full-screen canvas',
    async run({ context, origin }) {
      const game = await GamePage.open(context, origin, DensePhone);
      await game.load();
      const first = await game.trace();
      assert.equal(first.scene, 'Boot');
      assert.equal(await game.page.$eval('#loading', (e) => e.hidden), true, 'the loading screen is gone');
      const size = await canvasSize(game);
      assert.deepEqual([size.width, size.height], [size.cssWidth * size.ratio, size.cssHeight * size.ratio]);
      assert.equal(size.scrollable, false);
      await game.until('the first level', (t) => t.scene === 'Level01');
      await game.waitForLine(/^\[info\] Vantrel Analytics_LevelStarted_1$/);
      assert.deepEqual(game.errors, []);
    },
  },
  {
    name: 'touch turns the gun, a still tap starts the battle, a drag and lift fire a shell and shake the camera',
    async run({ context, origin }) {
      const game = await GamePage.open(context, origin);
      await game.load(LevelOne);
      const before = await game.until('the opening view', (t) => t.scene === 'Level01' && t.camera === 'Follow');
      const { x, y } = game.centre();
      const { touchscreen } = game.page;
      await touchscreen.touchStart(x, y);
      for (let step = 1; step <= 6; step += 1) {
        await touchscreen.touchMove(x + step * 15, y);
        await game.frames(1);
      }
      await touchscreen.touchEnd();
      const turned = await game.frames(2);
      assert.notEqual(gunTurn(turned), gunTurn(before), 'dragging turns the gun');

      await startBattle(game);
      await aimAndFire(game);
      const shaking = await game.watch('the shaking camera', (t) => t.camera === 'UpDownShake');
      const flying = entityWith(shaking, 'c_Bomb').c_Bomb;
      assert.equal(flying.isFlight, true);
      const shellThen = object(shaking, 'Shell').position;
      const later = await game.frames(3);
      assert.notDeepEqual(object(later, 'Shell').position, shellThen, 'the shell moves along its arc');
      await game.until('the shake to end', (t) => t.camera === 'UpDown');
    },
  },
  {
    name: 'a tap on a HUD button is the HUD\'s, and the R key restarts too',
    async run({ context, origin }) {
      const game = await GamePage.open(context, origin);
      await game.load(LevelOne);
      await game.until('the opening view', (t) => t.scene === 'Level01' && t.camera === 'Follow');
      // Every load of the level reports it (a start, then restarts).
      const loads = () => game.lines.filter((l) => /Vantrel Analytics_Level(Started|Restart)_1$/.test(l)).length;
      const restartButton = (await game.buttons()).find((b) => /GameScreen/.test(b.path));
      assert.ok(restartButton, 'the in-game screen has a button');
      await game.tapButton(restartButton.path);
      await game.until('the level to load again', () => loads() === 1);
      const afterTap = await game.frames(5);
      assert.equal(afterTap.camera, 'Follow', 'the tap on the button did not start the battle');

      await game.page.keyboard.press('KeyR');
      await game.until('the key to load it again', () => loads() === 2);
    },
  },
  {
    name: 'a mouse click starts the battle in a desktop browser',
    async run({ context, origin }) {
      const game = await GamePage.open(context, origin, { width: 1024, height: 640 });
      await game.load(LevelOne);
      await game.until('the opening view', (t) => t.scene === 'Level01' && t.camera === 'Follow');
      await game.page.mouse.move(512, 320);
      await game.page.mouse.down();
      await game.frames(2);
      await game.page.mouse.up();
      await game.until('the top-down view', (t) => t.camera === 'UpDown');
    },
  },
  {
    name: 'a second finger is ignored while the first is down',
    async run({ context, origin }) {
      const game = await GamePage.open(context, origin);
      await game.load(LevelOne);
      const before = await game.until('the opening view', (t) => t.scene === 'Level01' && t.camera === 'Follow');
      const cdp = await game.page.createCDPSession();
      const first = { x: 195, y: 500, id: 1 };
      const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
      await touch('touchStart', [first]);
      await game.frames(2);
      for (let step = 1; step <= 6; step += 1) {
        await touch('touchMove', [first, { x: 100 + step * 30, y: 300, id: 2 }]);
        await game.frames(1);
      }
      await touch('touchEnd', [first]);
      await game.frames(2);
      const during = await game.trace();
      assert.equal(gunTurn(during), gunTurn(before), 'the second finger does not turn the gun');
      await touch('touchEnd', []);
      await game.until('the first finger\'s still tap to start the battle', (t) => t.camera === 'UpDown');
    },
  },
  {
    name: 'the first level won by touch is kept: a reload continues at level 2',
    async run({ context, origin }) {
      const game = await GamePage.open(context, origin);
      await game.load();
      await game.until('the first level', (t) => t.scene === 'Level01');
      await startBattle(game);
      for (let shot = 0; shot < 12; shot += 1) {
        await aimAndFire(game);
        const settled = await game.frames(70); // the flight, the explosion and the reload
        if (settled.screens.includes('VictoryScreen')) break;
      }
      await game.until('the victory screen', (t) => t.screens.includes('VictoryScreen'));
      const commits = await fileCommits(game);
      await game.tapButton('VictoryScreen');
      const next = await game.until('the second level', (t) => t.scene === 'Level02');
      await game.waitForLine(/Vantrel Analytics_LevelComplete_1$/);
      await game.waitForLine(/Vantrel Analytics_LevelStarted_2$/);
      assert.deepEqual(next.stored, { LevelIndexToLoad: 1, LastStartedLevel: 1, TotalLevelsPlayed: 2 });
      await game.page.waitForFunction((n) => (Module.fileCommits ?? 0) > n, {}, commits);

      await game.reload();
      await game.until('the level the player was on', (t) => t.scene === 'Level02');
      // As on the desktop: the level last started is started again, counted as a restart of level 2.
      await game.waitForLine(/Vantrel Analytics_LevelRestart_2$/);
      assert.equal(game.lines.some((l) => /LevelStarted_1$/.test(l)), false, 'no start from the beginning');
    },
  },
  {
    name: 'portrait and landscape both show a drawn scene that fills the screen',
    async run({ context, origin }) {
      const game = await GamePage.open(context, origin, DensePhone);
      await game.load(LevelOne);
      await game.until('the level', (t) => t.scene === 'Level01' && t.frame > 10);
      for (const orientation of ['portrait', 'landscape']) {
        if (orientation === 'landscape') {
          await game.page.setViewport(DensePhoneLandscape);
          await game.page.waitForFunction(() => document.getElementById('canvas').width === innerWidth * devicePixelRatio);
          await game.frames(5);
        }
        const stats = await pictureStats(game);
        const size = await canvasSize(game);
        assert.deepEqual([size.width, size.height], [size.cssWidth * size.ratio, size.cssHeight * size.ratio], orientation);
        assert.ok(stats.darkShare < 0.3, `${orientation}: ${(stats.darkShare * 100).toFixed(0)}% near black`);
        assert.ok(stats.colours > 100, `${orientation}: only ${stats.colours} colours`);
      }
    },
  },
  {
    name: 'a hidden page pauses and saves; shown again, game time goes on without a jump',
    async run({ context, origin }) {
      const game = await GamePage.open(context, origin);
      await game.load(LevelOne);
      await game.until('the level', (t) => t.scene === 'Level01' && t.frame > 5);
      const commits = await fileCommits(game);
      await setPageHidden(game, true);
      await game.waitForLine(/Paused: the page is hidden$/);
      const hidden = await game.trace();
      await game.animationFrames(30);
      const stillHidden = await game.trace();
      assert.equal(stillHidden.frame, hidden.frame, 'no frame runs while hidden');
      assert.equal(stillHidden.time, hidden.time);
      await game.page.waitForFunction((n) => (Module.fileCommits ?? 0) > n, {}, commits);

      await setPageHidden(game, false);
      const shown = await game.until('frames after showing', (t) => t.frame >= hidden.frame + 3);
      const frames = shown.frame - hidden.frame;
      assert.ok(shown.time - hidden.time <= frames * 0.05 + 1e-6,
        `${(shown.time - hidden.time).toFixed(3)} s of game time in ${frames} frames after the pause`);
    },
  },
  {
    name: 'a corrupt stored progress is set aside and the game starts from defaults',
    async run({ context, origin }) {
      const game = await GamePage.open(context, origin);
      await game.load(LevelOne);
      await game.page.evaluate(() => new Promise((resolve, reject) => {
        FS.writeFile('/data/progress.json', '{"format": 1, "values": {"LevelIndexToLoad": 4');
        FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
      }));
      await game.load();
      await game.waitForLine(/progress\.json is unusable .*moved to \/data\/progress\.json\.corrupt-1/);
      await game.until('the first level', (t) => t.scene === 'Level01');
      await game.waitForLine(/Vantrel Analytics_LevelStarted_1$/);
      const files = await game.page.evaluate(() => FS.readdir('/data'));
      assert.ok(files.includes('progress.json.corrupt-1'), `the bad file is kept: ${files}`);
    },
  },
  {
    name: 'a lost graphics context says so and the page reloads once it is restored',
    async run({ context, origin }) {
      const game = await GamePage.open(context, origin);
      await game.load(LevelOne);
      await game.until('the level', (t) => t.scene === 'Level01' && t.frame > 5);
      await game.page.evaluate(() => {
        window.lostContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
        window.lostContext.loseContext();
      });
      await game.page.waitForFunction(() => !document.getElementById('notice').hidden);
      assert.match(await game.page.$eval('#notice-text', (e) => e.textContent), /graphics were lost/);
      const paused = await game.trace();
      await game.animationFrames(10);
      assert.equal((await game.trace()).frame, paused.frame, 'the game waits while the context is gone');

      const navigation = game.page.waitForNavigation();
      await game.page.evaluate(() => window.lostContext.restoreContext());
      await navigation;
      await game.page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun);
      await game.until('the level again', (t) => t.scene === 'Level01');
    },
  },
];
