// Listens to what the page plays, for the page test (added to the page before its own scripts run).
// The context's output is tapped, and so is every node buffer sources play into (one per sound source
// of the page's OpenAL). A node is music when it plays a stream, a buffer starting as the one before it
// ends, or a looping buffer; any other is an effect voice. Taps are analysers behind a silent gain, so
// they add nothing to what is heard. window.platefulSound.take() answers the loudest sample each kind
// carried since the last call (0 = silence) and the longest time between two animation frames in it
// (work on the page's thread shows there), and starts over.
(() => {
  const connect = AudioNode.prototype.connect;
  const start = AudioBufferSourceNode.prototype.start;
  const outputs = new Map();  // context -> { mute, taps (analysers of what feeds its output), peak }
  const voices = new Map();   // node fed by buffer sources -> { analyser, peak, stream, endsAt }

  function analyserFor(node) {
    const context = node.context;
    let output = outputs.get(context);
    if (!output) {
      const mute = context.createGain();
      mute.gain.value = 0;
      connect.call(mute, context.destination);
      output = { mute, taps: [], peak: 0 };
      outputs.set(context, output);
    }
    const analyser = context.createAnalyser();
    analyser.fftSize = 1024;
    connect.call(analyser, output.mute);
    connect.call(node, analyser);
    return analyser;
  }

  AudioNode.prototype.connect = function (target, ...rest) {
    const result = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode && !this.__platefulOutput) {
      this.__platefulOutput = true;
      const analyser = analyserFor(this);
      outputs.get(this.context).taps.push(analyser);
    } else if (this instanceof AudioBufferSourceNode && target instanceof AudioNode) {
      if (!voices.has(target)) voices.set(target, { analyser: analyserFor(target), peak: 0, stream: false, endsAt: 0 });
      this.__platefulVoice = voices.get(target);
    }
    return result;
  };
  AudioBufferSourceNode.prototype.start = function (when = 0, offset = 0) {
    const voice = this.__platefulVoice;
    if (voice && this.buffer) {
      const now = this.context.currentTime;
      const begins = Math.max(when, now);
      if (this.loop || (voice.endsAt > now && Math.abs(begins - voice.endsAt) < 0.05)) voice.stream = true;
      voice.endsAt = this.loop ? Infinity : begins + (this.buffer.duration - offset) / this.playbackRate.value;
    }
    return start.apply(this, arguments);
  };

  const samples = new Float32Array(1024);
  function loudest(analyser) {
    analyser.getFloatTimeDomainData(samples);
    let peak = 0;
    for (const value of samples) peak = Math.max(peak, Math.abs(value));
    return peak;
  }
  setInterval(() => {
    for (const output of outputs.values()) {
      for (const analyser of output.taps) output.peak = Math.max(output.peak, loudest(analyser));
    }
    for (const voice of voices.values()) {
      if (voice.endsAt > voice.analyser.context.currentTime - 0.1) voice.peak = Math.max(voice.peak, loudest(voice.analyser));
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
      const seen = { output: 0, music: 0, effects: 0, contexts: outputs.size, longestFrameMs: longestFrame,
                     running: [...outputs.keys()].filter((c) => c.state === 'running').length };
      for (const output of outputs.values()) {
        seen.output = Math.max(seen.output, output.peak);
        output.peak = 0;
      }
      for (const voice of voices.values()) {
        const kind = voice.stream ? 'music' : 'effects';
        seen[kind] = Math.max(seen[kind], voice.peak);
        voice.peak = 0;
      }
      longestFrame = 0;
      return seen;
    },
  };
})();
