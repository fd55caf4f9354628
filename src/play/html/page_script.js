"use strict";
// Drives the show's animations (the page has no others) through the Web
// Animations API, so that it needs to know nothing of how the picture is drawn.
(() => {
  // The picture alone stands still for a reader who asks for less motion; in
  // the page it opens paused instead (below), on a frame the controls can
  // still move, so the picture's own rule for that is taken out.
  for (const sheet of document.styleSheets) {
    if (!sheet.ownerNode.closest("#show-picture")) continue;
    for (let i = sheet.cssRules.length - 1; i >= 0; i--) {
      const rule = sheet.cssRules[i];
      if (rule instanceof CSSMediaRule && rule.media.mediaText.includes("prefers-reduced-motion")) sheet.deleteRule(i);
    }
  }
  const byId = (id) => document.getElementById(id);
  // The picture opens still on the frame that stands for the show (the style
  // sheet holds it there): from here the script moves it, from its start.
  const picture = byId("show-picture");
  picture.classList.add("show-driven");
  const animations = document.getAnimations();
  const playButton = byId("show-play");
  const seek = byId("show-seek");
  const time = byId("show-time");
  const speed = byId("show-speed");
  const loop = byId("show-loop");
  const end = Number(seek.max);
  // Each chapter is a stage: its start and the time each of its frames stays, in seconds.
  const chapters = [...document.querySelectorAll("#show-chapters button")].map((button) => ({
    button, start: Number(button.dataset.start), step: Number(button.dataset.step),
  }));
  // Frames are landed on in their middle, clear of where the animation's
  // rounded times put the change of picture.
  const MIDDLE = 0.5;
  const NUDGE = 1e-6;

  // Where the show is within its round, however many rounds it has looped.
  const now = () => {
    const first = animations[0];
    const progress = first ? first.effect.getComputedTiming().progress : null;
    return progress === null ? 0 : progress * end;
  };
  const playing = () => animations.some((animation) => animation.playState === "running");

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

  let shownChapter = null;
  const show = () => {
    const t = now();
    seek.value = t;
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
    playButton.textContent = playing() ? "Pause" : "Play";
  };
  const tick = () => {
    show();
    requestAnimationFrame(tick);
  };

  const seekTo = (t) => {
    const at = Math.max(0, Math.min(end, t));
    for (const animation of animations) animation.currentTime = at * 1000;
    show();
  };
  const setPlaying = (wanted) => {
    for (const animation of animations) {
      if (wanted) animation.play(); else animation.pause();
    }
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
    for (const animation of animations) {
      animation.effect.updateTiming({ iterations: loop.checked ? Infinity : 1, fill: "forwards" });
    }
    seekTo(t);
  };
  const setSpeed = () => {
    for (const animation of animations) animation.playbackRate = Number(speed.value);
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
  tick();
})();
