"use strict";
// Plays the show on a canvas, drawn from the SVG the page holds: the SVG
// names each distinct row and picture once, each character in each colour is
// drawn once as a glyph, and when the picture changes the canvas copies in
// the glyphs of the cells that changed alone, which costs a browser far less
// than redrawing the SVG's text at every change.
// One Web Animation keeps the show's time, so that the controls play, pause,
// seek, speed up and loop it as they did the SVG's own animations.
(() => {
  const byId = (id) => document.getElementById(id);
  const picture = byId("show-picture");
  const svg = picture.querySelector("svg");
  const playButton = byId("show-play");
  const seek = byId("show-seek");
  const time = byId("show-time");
  const speed = byId("show-speed");
  const loop = byId("show-loop");
  const end = Number(seek.max);

  // The picture's grid, in the SVG's units: a row of text stands on its
  // baseline, in a band one cell tall.
  const cellWidth = Number(picture.dataset.cellWidth);
  const cellHeight = Number(picture.dataset.cellHeight);
  const baseline = Number(picture.dataset.baseline);
  const width = Number(svg.getAttribute("width"));
  const height = Number(svg.getAttribute("height"));
  const bands = height / cellHeight;

  // The picture alone stands still for a reader who asks for less motion;
  // the page opens paused instead (below), on a frame the controls can still
  // move, so the picture's own rule for that is taken out to read its
  // animation.
  for (const sheet of document.styleSheets) {
    if (!sheet.ownerNode.closest("#show-picture")) continue;
    for (let i = sheet.cssRules.length - 1; i >= 0; i--) {
      const rule = sheet.cssRules[i];
      if (rule instanceof CSSMediaRule && rule.media.mediaText.includes("prefers-reduced-motion")) sheet.deleteRule(i);
    }
  }
  // The strip's animation moves it up by a picture's height to show the
  // next: which picture shows from which share of a round, in order.
  const strip = document.getAnimations().find((animation) =>
    animation.effect.getKeyframes().some((keyframe) => "transform" in keyframe));
  const changes = (strip ? strip.effect.getKeyframes() : [{ computedOffset: 0, transform: "none" }])
    .map((keyframe) => ({
      at: keyframe.computedOffset,
      picture: Math.round(-Number((/-?[\d.]+/.exec(keyframe.transform) || ["0"])[0]) / height),
    }))
    .sort((a, b) => a.at - b.at);
  const pictureAt = (progress) => {
    let low = 0;
    let high = changes.length - 1;
    while (low < high) {
      const middle = Math.ceil((low + high) / 2);
      if (changes[middle].at <= progress) low = middle; else high = middle - 1;
    }
    return changes[low].picture;
  };

  // Each character in each colour is drawn once, as a glyph of one cell.
  // A row of the picture is the glyph in each of its cells (0 where it is
  // blank), read once from its <text>; a row drawn once in the SVG and shown
  // again elsewhere by a <use> is the same row in another band.
  const columns = width / cellWidth;
  const glyphs = [null];
  const glyphNumbers = new Map();
  const glyphOf = (character, fill) => {
    const key = `${character}${fill}`;
    if (!glyphNumbers.has(key)) {
      glyphNumbers.set(key, glyphs.length);
      glyphs.push({ character, fill });
    }
    return glyphNumbers.get(key);
  };
  const rowCells = new Map();
  const cellsOf = (text) => {
    if (!rowCells.has(text)) {
      const cells = new Uint16Array(columns);
      const fill = text.getAttribute("fill") || getComputedStyle(text).fill;
      let column = Number(text.getAttribute("x") || 0) / cellWidth;
      for (const node of text.childNodes) {
        const runFill = (node.getAttribute && node.getAttribute("fill")) || fill;
        for (const character of node.textContent) {
          if (character !== " ") cells[column] = glyphOf(character, runFill);
          column++;
        }
      }
      rowCells.set(text, cells);
    }
    return rowCells.get(text);
  };
  const blankRow = new Uint16Array(columns);
  // Each picture of the strip, in its order: the row in each band.
  const pictures = [...svg.querySelectorAll(":scope > g use")].map((use) => {
    const bandRows = new Array(bands).fill(blankRow);
    for (const child of svg.getElementById(use.getAttribute("href").slice(1)).children) {
      const text = child.localName === "use" ? svg.getElementById(child.getAttribute("href").slice(1)) : child;
      const shift = child === text ? 0 : Number(child.getAttribute("y") || 0);
      bandRows[(Number(text.getAttribute("y") || 0) + shift) / cellHeight] = cellsOf(text);
    }
    return bandRows;
  });
  // The SVG goes once read: nothing keeps it.
  rowCells.clear();

  // The canvas takes the SVG's place, and the SVG's animations go with it.
  // It has as many pixels as it takes on the screen, so that the browser
  // shows it as it is, without scaling it at each change; the picture stands
  // in its middle, in the largest cells of whole pixels that fit.
  const svgStyle = getComputedStyle(svg);
  const fontSize = parseFloat(svgStyle.fontSize);
  const fontFamily = svgStyle.fontFamily;
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d", { alpha: false });
  svg.replaceWith(canvas);
  const gcd = (a, b) => (b ? gcd(b, a % b) : a);
  const cellUnit = gcd(cellWidth, cellHeight);
  const GLYPHS_ACROSS = 64;
  // The glyphs drawn at the grid's size, once each, on a canvas of their
  // own, and kept as pixels; and the picture's pixels, kept here: a change
  // of picture copies the glyphs of the cells that changed, and puts the
  // rows they lie in on the canvas.
  const makeGrid = () => {
    const fits = Math.min(canvas.width / width, canvas.height / height);
    const scale = Math.max(1, Math.floor(fits * cellUnit)) / cellUnit;
    const across = cellWidth * scale;
    const down = cellHeight * scale;
    const sheet = document.createElement("canvas");
    sheet.width = GLYPHS_ACROSS * across;
    sheet.height = Math.ceil(glyphs.length / GLYPHS_ACROSS) * down;
    const sheetContext = sheet.getContext("2d", { alpha: false, willReadFrequently: true });
    sheetContext.fillStyle = "#000";
    sheetContext.fillRect(0, 0, sheet.width, sheet.height);
    sheetContext.font = `${fontSize * scale}px ${fontFamily}`;
    const starts = glyphs.map((glyph, number) => {
      const left = (number % GLYPHS_ACROSS) * across;
      const top = Math.floor(number / GLYPHS_ACROSS) * down;
      if (glyph) {
        sheetContext.save();
        sheetContext.beginPath();
        sheetContext.rect(left, top, across, down);
        sheetContext.clip();
        sheetContext.fillStyle = glyph.fill;
        sheetContext.fillText(glyph.character, left, top + baseline * scale);
        sheetContext.restore();
      }
      return top * sheet.width + left;
    });
    const frame = context.createImageData(width * scale, height * scale);
    const pixels = new Uint32Array(frame.data.buffer);
    const glyphPixels = new Uint32Array(sheetContext.getImageData(0, 0, sheet.width, sheet.height).data.buffer);
    pixels.fill(glyphPixels[0]);
    context.fillStyle = "#000";
    context.fillRect(0, 0, canvas.width, canvas.height);
    return {
      across, down, starts, frame, pixels, glyphPixels, sheetWidth: sheet.width,
      left: Math.floor((canvas.width - frame.width) / 2), top: Math.floor((canvas.height - frame.height) / 2),
      rows: new Array(bands).fill(null), cells: Array.from({ length: bands }, () => new Uint16Array(columns)),
    };
  };
  let grid = makeGrid();
  const drawGlyph = (glyph, band, column) => {
    const { across, down, pixels, glyphPixels, frame, sheetWidth } = grid;
    let from = grid.starts[glyph];
    let to = band * down * frame.width + column * across;
    for (let y = 0; y < down; y++, from += sheetWidth, to += frame.width) {
      for (let x = 0; x < across; x++) pixels[to + x] = glyphPixels[from + x];
    }
  };
  const draw = (shown) => {
    const wanted = pictures[shown] || [];
    let first = bands;
    let last = -1;
    for (let band = 0; band < bands; band++) {
      const row = wanted[band] || blankRow;
      if (row === grid.rows[band]) continue;
      grid.rows[band] = row;
      const cells = grid.cells[band];
      for (let column = 0; column < columns; column++) {
        if (row[column] === cells[column]) continue;
        cells[column] = row[column];
        drawGlyph(row[column], band, column);
        first = Math.min(first, band);
        last = band;
      }
    }
    if (last < 0) return;
    drawnExactly = null;
    context.putImageData(grid.frame, grid.left, grid.top, 0, first * grid.down, grid.frame.width,
      (last - first + 1) * grid.down);
  };
  // A picture that stands still is drawn again as the SVG draws it, each
  // run of a colour as a piece of text: glyphs kept in their cells lack the
  // edge pixels that two characters side by side share.
  let drawnExactly = null;
  const drawExactly = (shown) => {
    if (drawnExactly === shown) return;
    drawnExactly = shown;
    const { across, down, frame, left, top } = grid;
    const scale = across / cellWidth;
    context.fillStyle = "#000";
    context.fillRect(left, top, frame.width, frame.height);
    context.font = `${fontSize * scale}px ${fontFamily}`;
    (pictures[shown] || []).forEach((row, band) => {
      for (let column = 0; column < columns;) {
        const glyph = glyphs[row[column]];
        let end = column + 1;
        while (glyph && end < columns && (!row[end] || glyphs[row[end]].fill === glyph.fill)) end++;
        if (glyph) {
          const characters = [...row.subarray(column, end)].map((number) => (number ? glyphs[number].character : " "));
          context.fillStyle = glyph.fill;
          context.fillText(characters.join(""), left + column * across, top + band * down + baseline * scale);
        }
        column = end;
      }
    });
  };
  // The canvas takes the size it shows at, and the picture is drawn anew.
  const fit = (entry) => {
    const [box] = entry.devicePixelContentBoxSize || [];
    const across = box ? box.inlineSize : Math.round(entry.contentRect.width * devicePixelRatio);
    const down = box ? box.blockSize : Math.round(entry.contentRect.height * devicePixelRatio);
    if ((across === canvas.width && down === canvas.height) || !(across > 0 && down > 0)) return;
    canvas.width = across;
    canvas.height = down;
    grid = makeGrid();
    drawnExactly = null;
    showPicture();
  };
  new ResizeObserver((entries) => fit(entries[entries.length - 1])).observe(canvas);

  // The show's clock: an animation of nothing, a round as long as the show.
  const clock = canvas.animate([], { duration: end * 1000, iterations: Infinity });
  const playing = () => clock.playState === "running";
  // Where the show is within its round, however many rounds it has looped.
  const progress = () => clock.effect.getComputedTiming().progress ?? 0;
  const now = () => progress() * end;
  const showPicture = () => {
    const shown = pictureAt(progress());
    draw(shown);
    if (!playing()) drawExactly(shown);
  };
  // Each chapter is a stage: its start and the time each of its frames stays, in seconds.
  const chapters = [...document.querySelectorAll("#show-chapters button")].map((button) => ({
    button, start: Number(button.dataset.start), step: Number(button.dataset.step),
  }));
  // Frames are landed on in their middle, clear of where the animation's
  // rounded times put the change of picture.
  const MIDDLE = 0.5;
  const NUDGE = 1e-6;

  const chapterAt = (t) => chapters.filter((chapter) => chapter.start <= t + NUDGE).pop() || chapters[0];
  const frameStart = (t) => {
    const chapter = chapterAt(t);
    if (!chapter || !(chapter.step > 0)) return t;
    return chapter.start + Math.floor((t - chapter.start) / chapter.step + NUDGE) * chapter.step;
  };
  const frameMiddle = (t) => {
    const chapter = chapterAt(t);
    return chapter && chapter.step > 0 ? frameStart(t) + MIDDLE * chapter.step : t;
  };

  // The controls follow the show a few times a second while it plays, not
  // at each frame: a control changed costs a redraw of the page around it.
  const CONTROLS_EVERY_MS = 250;
  let controlsShownAt = -Infinity;
  let shownChapter = null;
  const showControls = () => {
    controlsShownAt = performance.now();
    const t = now();
    if (Number(seek.value) !== t) seek.value = t;
    const text = `${t.toFixed(2)} s of ${end.toFixed(2)} s`;
    if (time.textContent !== text) {
      time.textContent = text;
      seek.setAttribute("aria-valuetext", text);
    }
    const chapter = chapterAt(t);
    if (chapter !== shownChapter) {
      if (shownChapter) shownChapter.button.removeAttribute("aria-current");
      if (chapter) chapter.button.setAttribute("aria-current", "true");
      shownChapter = chapter;
    }
    const label = playing() ? "Pause" : "Play";
    if (playButton.textContent !== label) playButton.textContent = label;
  };
  // The milliseconds until the picture next changes, at the show's speed.
  const untilChange = () => {
    const at = progress();
    const next = changes.find((change) => change.at > at);
    const share = (next ? next.at : 1) - at;
    return (share * clock.effect.getTiming().duration) / Math.abs(clock.playbackRate);
  };
  // While the show plays, the page wakes only when the picture changes or
  // the controls are due, and draws in the browser's next frame.
  let wake = null;
  const show = () => {
    showPicture();
    if (!playing() || performance.now() - controlsShownAt >= CONTROLS_EVERY_MS) showControls();
    clearTimeout(wake);
    if (!playing()) return;
    const controlsDue = controlsShownAt + CONTROLS_EVERY_MS - performance.now();
    wake = setTimeout(() => requestAnimationFrame(show), Math.max(0, Math.min(untilChange() + 1, controlsDue)));
  };

  const seekTo = (t) => {
    const at = Math.max(0, Math.min(end, t));
    clock.currentTime = at * 1000;
    show();
  };
  const setPlaying = (wanted) => {
    if (wanted) clock.play(); else clock.pause();
    show();
  };
  const stepFrame = (forward) => {
    setPlaying(false);
    const t = now();
    const start = frameStart(t);
    const chapter = chapterAt(t);
    const next = forward ? start + (chapter ? chapter.step : 0) : start - NUDGE;
    if (next >= end - NUDGE || next < 0) return;
    seekTo(frameMiddle(next));
  };
  const setLoop = () => {
    const t = now();
    clock.effect.updateTiming({ iterations: loop.checked ? Infinity : 1, fill: "forwards" });
    seekTo(t);
  };
  const setSpeed = () => {
    clock.playbackRate = Number(speed.value);
    show();
  };

  playButton.addEventListener("click", () => setPlaying(!playing()));
  seek.addEventListener("input", () => seekTo(Number(seek.value)));
  speed.addEventListener("change", setSpeed);
  loop.addEventListener("change", setLoop);
  for (const chapter of chapters) {
    chapter.button.addEventListener("click", () => seekTo(frameMiddle(chapter.start)));
  }
  // Space activates a focused button or box as everywhere else; anywhere
  // else it plays and pauses.
  const NATIVE_SPACE = "button, select, input[type=checkbox]";
  document.addEventListener("keydown", (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.key === " " && !event.target.closest(NATIVE_SPACE)) {
      setPlaying(!playing());
    } else if (event.key === "," || event.key === ".") {
      stepFrame(event.key === ".");
    } else {
      return;
    }
    event.preventDefault();
  });

  // "#t=SECONDS" opens the show at that moment.
  const hashTime = () => {
    const match = /^#t=(\d+(?:\.\d+)?)$/.exec(location.hash);
    return match ? Number(match[1]) : null;
  };
  window.addEventListener("hashchange", () => {
    const t = hashTime();
    if (t !== null) seekTo(t);
  });
  // Without motion, the show waits on the frame it opened on.
  const representative = () => Number(getComputedStyle(picture).getPropertyValue("--show-still")) || 0;
  const still = matchMedia("(prefers-reduced-motion: reduce)").matches;
  if (still) setPlaying(false);
  const opening = hashTime();
  if (opening !== null) seekTo(opening); else if (still) seekTo(representative());
  show();
})();
