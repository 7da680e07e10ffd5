// The bell: a short beep through Web Audio, or a flash of the screen where sound is not
// allowed (no audio, or the browser holds sound back until the user has interacted).
var qxBell = (function () {
  var BEEP_HZ = 800, BEEP_SECONDS = 0.12, VOLUME = 0.08;
  var audio = null, rings = 0, flashes = 0;

  function context() {
    if (audio === null) {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      try { audio = new Context(); } catch (e) { return null; }
    }
    if (audio.state === 'suspended') audio.resume();
    return audio.state === 'running' ? audio : null;
  }

  function beep(ctx) {
    var oscillator = ctx.createOscillator(), gain = ctx.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = BEEP_HZ;
    gain.gain.value = VOLUME;
    oscillator.connect(gain).connect(ctx.destination);
    oscillator.start();
    oscillator.stop(ctx.currentTime + BEEP_SECONDS);
  }

  function ring() {
    rings++;
    var ctx = context();
    if (ctx !== null) {
      beep(ctx);
    } else {
      flashes++;
      qxScreen.flash();
    }
  }

  return {
    ring: ring,
    counts: function () { return { rings: rings, flashes: flashes }; }
  };
})();
