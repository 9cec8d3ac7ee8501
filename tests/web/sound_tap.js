// Listens to what the page plays, for the page test (added to the page before its own scripts run).
// Every Web Audio node that feeds the context's output is tapped, and so is every node a buffer source
// plays into: long buffers (the music loops) apart from short ones (the effects). Taps are analysers
// behind a silent gain, so they add nothing to what is heard. window.platefulSound.take() answers the
// loudest sample each tap saw since the last call (0 = silence) and the longest time between two
// animation frames in it (decoding a sound on the page's thread shows there), and starts over.
(() => {
  const connect = AudioNode.prototype.connect;
  const kMusicSeconds = 10;
  const peaks = { output: 0, music: 0, effects: 0 };
  const taps = new Map();  // context -> { output, music, effects } analysers

  function analysers(context) {
    let set = taps.get(context);
    if (!set) {
      const mute = context.createGain();
      mute.gain.value = 0;
      connect.call(mute, context.destination);
      set = {};
      for (const name of Object.keys(peaks)) {
        set[name] = context.createAnalyser();
        set[name].fftSize = 2048;
        connect.call(set[name], mute);
      }
      taps.set(context, set);
    }
    return set;
  }
  function tap(node, name) {
    if (node.__platefulTap === name) return;
    node.__platefulTap = name;
    connect.call(node, analysers(node.context)[name]);
  }

  AudioNode.prototype.connect = function (target, ...rest) {
    const result = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode) {
      tap(this, 'output');
    } else if (this instanceof AudioBufferSourceNode && this.buffer && target instanceof AudioNode) {
      tap(target, this.buffer.duration >= kMusicSeconds ? 'music' : 'effects');
    }
    return result;
  };

  const samples = new Float32Array(2048);
  setInterval(() => {
    for (const set of taps.values()) {
      for (const name of Object.keys(peaks)) {
        set[name].getFloatTimeDomainData(samples);
        for (const value of samples) peaks[name] = Math.max(peaks[name], Math.abs(value));
      }
    }
  }, 20);

  let longestFrame = 0;
  let lastFrame = 0;
  function frame(now) {
    if (lastFrame) longestFrame = Math.max(longestFrame, now - lastFrame);
    lastFrame = now;
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);

  window.platefulSound = {
    take() {
      const seen = { ...peaks, contexts: taps.size, longestFrameMs: longestFrame,
                     running: [...taps.keys()].filter((c) => c.state === 'running').length };
      for (const name of Object.keys(peaks)) peaks[name] = 0;
      longestFrame = 0;
      return seen;
    },
  };
})();
