// Drives the page that textshow-play --html wrote in headless Chromium and
// writes what it found as JSON to standard output: the chapters, the
// controls in the order Tab reaches them, whether Space pauses and the
// twister's chapter moves the picture, where a frame step lands, axe-core's
// violations, any request beyond the page, where the picture and the
// controls stand in a laptop's, a phone's and a large screen's windows, and
// screenshots of the picture at chosen moments, and without the script, for
// the caller to compare with the frames' cells.
//
// Usage: node html_browser.mjs NODE_MODULES PAGE WORK_FOLDER PICTURE_WIDTH
import { createRequire } from "node:module";
import path from "node:path";

const [modules, page_path, work, picture_width] = process.argv.slice(2);
const require = createRequire(path.join(modules, "loader.js"));
const puppeteer = require("puppeteer-core");
const axe_path = require.resolve("axe-core/axe.min.js");
const page_url = "file://" + path.resolve(page_path);
// Long enough apart that a playing show changes its picture (every 0.12 s at most).
const APART_MS = 600;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The windows the page must fit: a laptop's, where the picture, the play
// button, the seek bar and the chapters show without scrolling; a phone held
// upright, where the picture takes no more than the width; a large screen,
// where the picture grows past its own size.
const WINDOWS = { laptop: [1366, 768], phone: [390, 844], large: [2560, 1440] };
// The picture: the SVG until the script draws it on a canvas in its place.
const PICTURE = "#show-picture > *";
const FITTED = [PICTURE, "#show-play", "#show-seek", "#show-chapters button"];

// Where the page puts each of FITTED in a window of `width` × `height`.
async function layout(page, [width, height]) {
  await page.setViewport({ width, height, deviceScaleFactor: 1 });
  return page.evaluate((selectors) => {
    const boxes = {};
    for (const selector of selectors) {
      boxes[selector] = [...document.querySelectorAll(selector)].map((element) => {
        const box = element.getBoundingClientRect();
        return { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
      });
    }
    return boxes;
  }, FITTED);
}

// The window of the other checks, where the frames' cells are checked on the
// picture at its own size, PICTURE_WIDTH wide.
const CHECKED = { width: 1000, height: 1200, deviceScaleFactor: 1 };

async function open(browser, hash, reduced_motion, { script = true, windows = false } = {}) {
  const page = await browser.newPage();
  await page.setJavaScriptEnabled(script);
  await page.setViewport(CHECKED);
  await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: reduced_motion ? "reduce" : "no-preference" }]);
  const requests = [];
  page.on("request", (request) => {
    if (request.url().split("#")[0] !== page_url) requests.push(request.url());
  });
  await page.goto(page_url + hash, { waitUntil: "load" });
  await page.evaluate(() => document.fonts.ready);
  const layouts = {};
  if (windows) {
    for (const [name, size] of Object.entries(WINDOWS)) layouts[name] = await layout(page, size);
    await page.setViewport(CHECKED);
  }
  await page.addStyleTag({ content: `${PICTURE}{width:${picture_width}px!important}` });
  return { page, requests, layouts };
}

async function picture(page, name) {
  const box = await (await page.$(PICTURE)).boundingBox();
  const file = path.join(work, `${name}.png`);
  await page.screenshot({ path: file, clip: box });
  return { file, left: 0, top: 0, width: box.width, height: box.height };
}

const same = async (page) => {
  const first = await page.screenshot({ clip: await (await page.$(PICTURE)).boundingBox() });
  await sleep(APART_MS);
  const second = await page.screenshot({ clip: await (await page.$(PICTURE)).boundingBox() });
  return Buffer.compare(first, second) === 0;
};

// Moving shows in one of a few pairs of pictures: on a loaded machine the
// browser may draw nothing new between the two of one pair.
const moves = async (page) => {
  for (let attempt = 0; attempt < 3; ++attempt) {
    if (!(await same(page))) {
      return true;
    }
  }
  return false;
};

const show_seconds = (page) => page.evaluate(() => document.getAnimations()[0].currentTime / 1000);
const states = (page) => page.evaluate(() => document.getAnimations().map((animation) => animation.playState));

const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--font-render-hinting=none"],
});
const found = { shots: {} };
try {
  // Playing: it moves, Tab reaches every control, Space pauses, a chapter
  // shows its stage from the start and moves on from there.
  const { page, requests, layouts } = await open(browser, "", false, { windows: true });
  found.layouts = layouts;
  found.chapters = await page.$$eval("#show-chapters button", (buttons) => buttons.map((b) => b.textContent));
  found.animations = (await states(page)).length;
  found.moves_at_first = await moves(page);
  found.tab_order = [];
  const controls = await page.$$eval("button, input, select", (elements) => elements.length);
  for (let i = 0; i < controls; ++i) {
    await page.keyboard.press("Tab");
    found.tab_order.push(await page.evaluate(() => {
      const element = document.activeElement;
      const visible = element !== document.body && getComputedStyle(element).outlineStyle !== "none";
      return `${element.id || element.textContent.slice(0, 20)}${visible ? "" : " (no visible focus)"}`;
    }));
  }
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press("Space");
  found.space_pauses = (await same(page)) && (await states(page)).every((state) => state === "paused");
  const twister = (await page.$$("#show-chapters button")).at(-1);
  await twister.focus();
  await page.keyboard.press("Enter");
  found.shots.twister_first = await picture(page, "twister_first");
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press("Space");
  await sleep(APART_MS);
  found.shots.twister_later = await picture(page, "twister_later");
  // Without the loop, the show stops at its end.
  await page.focus("#show-loop");
  await page.keyboard.press("Space");
  await page.focus("#show-seek");
  await page.keyboard.press("End");
  found.unlooped = await page.evaluate(() => {
    const animation = document.getAnimations()[0];
    return `${animation.effect.getComputedTiming().iterations} ${animation.playState} ${document.getElementById("show-play").textContent}`;
  });
  found.page_requests = requests;
  await page.addScriptTag({ path: axe_path });
  found.violations = await page.evaluate(async () =>
    (await axe.run(document)).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(", ")}`));
  await page.close();

  // Without motion: paused from the start, at the moment the address names.
  const still = await open(browser, "#t=45", true);
  found.still_states = await states(still.page);
  found.shots.at_45 = await picture(still.page, "at_45");
  found.at_45_seconds = await show_seconds(still.page);
  await still.page.keyboard.press(".");
  found.stepped_seconds = await show_seconds(still.page);
  await still.page.keyboard.press(",");
  await still.page.keyboard.press(",");
  found.stepped_back_seconds = await show_seconds(still.page);
  await still.page.close();
  const representative = await open(browser, "", true);
  found.representative_seconds = await show_seconds(representative.page);
  found.representative_states = await states(representative.page);
  found.shots.representative = await picture(representative.page, "representative");
  await representative.page.close();

  // Before its script runs, or with none, the page shows a still.
  const unscripted = await open(browser, "", false, { script: false });
  found.shots.unscripted = await picture(unscripted.page, "unscripted");
  found.unscripted_states = await states(unscripted.page);
  await unscripted.page.close();
} finally {
  await browser.close();
}
console.log(JSON.stringify(found, null, 1));
