#!/usr/bin/env python3
"""Writes every sound of the game: the short effects and the two music loops.

Usage: gen_sounds.py OUT_DIR      (writes OUT_DIR/<name>.wav, 22050 Hz mono 16-bit PCM)

Standard library only and deterministic: every random draw comes from a seeded generator, so the same
script writes the same bytes. Effects are normalised to one peak level and begin and end on silence
(a short attack and a release that reaches zero), so nothing clicks. The loops are built so that their
last notes have died away before the end: the file starts and ends on silence and loops seamlessly.
"""

import math
import os
import random
import sys
import wave
from array import array
from concurrent.futures import ProcessPoolExecutor

RATE = 22050
TWO_PI = 2.0 * math.pi
EFFECT_PEAK = 0.60  # of full scale: a few effects over the music stay below clipping
MUSIC_PEAK = 0.32

# ---------------------------------------------------------------------------------------------------
# Building blocks. A sound is a list of floats; helpers add voices into it.


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5', flats as 'Bb3'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semis += 1
        rest = rest[1:]
    elif rest[0] == "b":
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + (octave - 4) * 12) / 12.0)


_TABLES = {}
TABLE_SIZE = 4096


def wavetable(partials):
    """One period of a sum of harmonics [(multiple, amplitude)], cached."""
    key = tuple(partials)
    table = _TABLES.get(key)
    if table is None:
        table = [
            sum(a * math.sin(TWO_PI * m * i / TABLE_SIZE) for m, a in partials) for i in range(TABLE_SIZE)
        ]
        _TABLES[key] = table
    return table


def tone(buf, start, seconds, f0, f1=None, amp=0.5, partials=((1, 1.0),), attack=0.004, decay=None,
         release=0.012, vibrato=0.0):
    """Adds a tone gliding from f0 to f1 (exponentially) with an attack, an exponential decay (time
    constant `decay`, None for flat) and a release that ends exactly at zero."""
    table = wavetable(partials)
    n = int(round(seconds * RATE))
    first = int(round(start * RATE))
    if first + n > len(buf):
        buf.extend([0.0] * (first + n - len(buf)))
    f1 = f0 if f1 is None else f1
    ratio = (f1 / f0) ** (1.0 / max(n - 1, 1))
    attack_n = max(1, int(attack * RATE))
    release_n = max(1, min(n // 2, int(release * RATE)))
    fall = math.exp(-1.0 / (decay * RATE)) if decay else 1.0
    phase = 0.0
    freq = f0
    level = 1.0
    step = TABLE_SIZE / RATE
    for i in range(n):
        env = level
        if i < attack_n:
            env *= i / attack_n
        if i >= n - release_n:
            env *= (n - 1 - i) / release_n
        wobble = 1.0 + vibrato * math.sin(TWO_PI * 5.5 * i / RATE) if vibrato else 1.0
        buf[first + i] += amp * env * table[int(phase) % TABLE_SIZE]
        phase += freq * wobble * step
        freq *= ratio
        level *= fall


def noise(buf, start, seconds, amp=0.3, seed=1, low=0.2, high=0.0, attack=0.005, decay=None, release=0.02,
          sweep=None):
    """Adds filtered white noise: a one-pole low-pass with coefficient `low` (0..1, higher is brighter,
    swept linearly to `sweep` when given), then a high-pass of strength `high`."""
    rng = random.Random(seed)
    n = int(round(seconds * RATE))
    first = int(round(start * RATE))
    if first + n > len(buf):
        buf.extend([0.0] * (first + n - len(buf)))
    attack_n = max(1, int(attack * RATE))
    release_n = max(1, min(n // 2, int(release * RATE)))
    fall = math.exp(-1.0 / (decay * RATE)) if decay else 1.0
    lp = 0.0
    prev = 0.0
    level = 1.0
    for i in range(n):
        a = low if sweep is None else low + (sweep - low) * i / n
        lp += a * (rng.uniform(-1.0, 1.0) - lp)
        out = lp - high * prev
        prev = lp
        env = level
        if i < attack_n:
            env *= i / attack_n
        if i >= n - release_n:
            env *= (n - 1 - i) / release_n
        buf[first + i] += amp * env * out
        level *= fall


def normalise(buf, peak):
    top = max(abs(x) for x in buf) or 1.0
    gain = peak / top
    return [x * gain for x in buf]


def fade_edges(buf, seconds=0.003):
    """Belt and braces: the first and last few milliseconds ramp from and to zero."""
    n = min(len(buf) // 2, int(seconds * RATE))
    for i in range(n):
        g = i / n
        buf[i] *= g
        buf[-1 - i] *= g
    return buf


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4, 0.05))
SOFT = ((1, 1.0), (2, 0.18), (3, 0.06))
SINE = ((1, 1.0),)
GLASS = ((1, 1.0), (2.0, 0.2), (3, 0.25), (5, 0.08))
WOOD = ((1, 1.0), (4, 0.25), (9, 0.05))

# ---------------------------------------------------------------------------------------------------
# Effects. Each returns a list of floats; most run 50-300 ms.


def fx_pick():  # a fruit lifted off its plate: a quick soft upward blip
    b = silence(0.09)
    tone(b, 0, 0.09, 520, 880, 0.6, SOFT, attack=0.003, decay=0.05)
    return b


def fx_drop():  # a fruit set down in a slot: a rounded wooden tock
    b = silence(0.14)
    tone(b, 0, 0.14, 420, 300, 0.7, WOOD, attack=0.002, decay=0.04)
    noise(b, 0, 0.03, 0.12, seed=2, low=0.3, decay=0.008)
    return b


def fx_refuse():  # a drop that goes back: two soft falling blips
    b = silence(0.24)
    tone(b, 0.0, 0.1, 330, 280, 0.6, SOFT, decay=0.06)
    tone(b, 0.11, 0.13, 280, 220, 0.6, SOFT, decay=0.07)
    return b


def fx_box():  # four fruits boxed: cardboard flaps folding shut and a padded thump
    b = silence(0.30)
    noise(b, 0.0, 0.12, 0.35, seed=3, low=0.08, sweep=0.35, attack=0.02, decay=0.08)
    tone(b, 0.10, 0.2, 180, 110, 0.8, SOFT, attack=0.003, decay=0.06)
    noise(b, 0.10, 0.06, 0.25, seed=4, low=0.15, decay=0.02)
    return b


def fx_coin():  # a coin credited: the classic bright two-step ding
    b = silence(0.32)
    tone(b, 0.0, 0.07, note_hz("B5"), None, 0.5, BELL, decay=0.05)
    tone(b, 0.06, 0.26, note_hz("E6"), None, 0.55, BELL, decay=0.09)
    return b


def fx_diamond():  # a diamond credited: a glassy sparkle chord
    b = silence(0.36)
    for i, n in enumerate(("E6", "G#6", "B6", "E7")):
        tone(b, 0.03 * i, 0.36 - 0.03 * i, note_hz(n), None, 0.3, GLASS, decay=0.09)
    return b


def fx_combo():  # the combo rises one step: a quick upward arpeggio
    b = silence(0.26)
    for i, n in enumerate(("C6", "E6", "G6", "C7")):
        tone(b, 0.045 * i, 0.12, note_hz(n), None, 0.4, BELL, decay=0.05)
    return b


def fx_keyfly():  # a key flies to a lock: an airy rising whoosh
    b = silence(0.32)
    noise(b, 0, 0.32, 0.5, seed=5, low=0.04, sweep=0.5, high=0.6, attack=0.08, release=0.08)
    tone(b, 0.05, 0.25, 900, 1600, 0.12, SINE, attack=0.05, release=0.06)
    return b


def fx_unlock():  # a lock opens a step: click then a small bright clack
    b = silence(0.24)
    noise(b, 0.0, 0.02, 0.5, seed=6, low=0.6, decay=0.004)
    tone(b, 0.0, 0.05, 2400, 1800, 0.25, WOOD, attack=0.001, decay=0.01)
    tone(b, 0.07, 0.17, note_hz("A6"), None, 0.35, GLASS, decay=0.05)
    noise(b, 0.07, 0.02, 0.4, seed=7, low=0.7, decay=0.004)
    return b


def fx_truck():  # the truck pulls up: a low purr and two friendly toots
    b = silence(0.75)
    tone(b, 0.0, 0.45, 70, 55, 0.35, ((1, 1.0), (2, 0.5), (3, 0.3)), attack=0.06, release=0.1,
         vibrato=0.08)
    noise(b, 0.0, 0.45, 0.12, seed=8, low=0.05, attack=0.06, release=0.1)
    tone(b, 0.42, 0.12, note_hz("A4"), None, 0.35, ((1, 1.0), (2, 0.4), (3, 0.2)), attack=0.01)
    tone(b, 0.42, 0.12, note_hz("C#5"), None, 0.25, ((1, 1.0), (2, 0.4)), attack=0.01)
    tone(b, 0.58, 0.17, note_hz("A4"), None, 0.35, ((1, 1.0), (2, 0.4), (3, 0.2)), attack=0.01, decay=0.2)
    tone(b, 0.58, 0.17, note_hz("C#5"), None, 0.25, ((1, 1.0), (2, 0.4)), attack=0.01, decay=0.2)
    return b


def fx_tap():  # a button tap: a tiny soft pop
    b = silence(0.06)
    tone(b, 0, 0.06, 900, 650, 0.6, SOFT, attack=0.002, decay=0.02)
    return b


def fx_window():  # a window opens: a soft upward swish with a little chime on top
    b = silence(0.24)
    noise(b, 0, 0.2, 0.25, seed=9, low=0.05, sweep=0.25, high=0.5, attack=0.05, release=0.06)
    tone(b, 0.08, 0.16, note_hz("G5"), None, 0.25, BELL, decay=0.06)
    return b


def fx_hint():  # the hint prop: a magic sparkle running upward
    b = silence(0.50)
    rng = random.Random(10)
    scale = ("C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7")
    for i, n in enumerate(scale):
        tone(b, 0.04 * i, 0.18, note_hz(n) * (1 + rng.uniform(-0.003, 0.003)), None, 0.25, GLASS, decay=0.06)
    return b


def fx_freeze():  # the freeze prop: an icy shimmer that settles
    b = silence(0.55)
    for i, n in enumerate(("B6", "F#7", "D#7", "B7")):
        tone(b, 0.02 * i, 0.5, note_hz(n), None, 0.2, GLASS, decay=0.15, vibrato=0.004)
    noise(b, 0, 0.45, 0.12, seed=11, low=0.9, high=0.9, attack=0.03, release=0.15)
    return b


def fx_shuffle():  # the reorder prop: a quick patter of fruit hopping about
    b = silence(0.42)
    rng = random.Random(12)
    for i in range(8):
        f = rng.uniform(500, 1000)
        tone(b, 0.045 * i, 0.07, f, f * 1.3, 0.4, WOOD, attack=0.002, decay=0.025)
    return b


def fx_tick():  # one second of the last ten: a light clock tick
    b = silence(0.05)
    tone(b, 0, 0.05, 1800, 1500, 0.5, WOOD, attack=0.001, decay=0.008)
    noise(b, 0, 0.02, 0.2, seed=13, low=0.8, decay=0.003)
    return b


def fx_victory():  # the level is won: a short bright fanfare
    b = silence(1.9)
    line = (("C5", 0.0), ("E5", 0.12), ("G5", 0.24), ("C6", 0.36), ("G5", 0.6), ("C6", 0.72))
    for n, t in line:
        tone(b, t, 0.35 if t < 0.7 else 1.1, note_hz(n), None, 0.35, BELL, decay=0.18 if t < 0.7 else 0.45)
    for n in ("C4", "E4", "G4"):
        tone(b, 0.72, 1.15, note_hz(n), None, 0.16, SOFT, attack=0.02, decay=0.5)
    for i, n in enumerate(("E7", "G7", "C8")):
        tone(b, 0.76 + 0.05 * i, 0.5, note_hz(n), None, 0.06, GLASS, decay=0.15)
    return b


def fx_defeat():  # the clock ran out: a gentle falling sting, sad but not harsh
    b = silence(1.3)
    for i, n in enumerate(("G4", "F#4", "F4")):
        tone(b, 0.22 * i, 0.3, note_hz(n), None, 0.35, SOFT, decay=0.2)
    tone(b, 0.66, 0.62, note_hz("E4"), note_hz("D#4"), 0.38, SOFT, decay=0.35, vibrato=0.006)
    tone(b, 0.66, 0.62, note_hz("C3"), None, 0.25, SOFT, decay=0.35)
    return b


EFFECTS = {
    "pick": fx_pick,
    "drop": fx_drop,
    "refuse": fx_refuse,
    "box": fx_box,
    "coin": fx_coin,
    "diamond": fx_diamond,
    "combo": fx_combo,
    "keyfly": fx_keyfly,
    "unlock": fx_unlock,
    "truck": fx_truck,
    "tap": fx_tap,
    "window": fx_window,
    "hint": fx_hint,
    "freeze": fx_freeze,
    "shuffle": fx_shuffle,
    "tick": fx_tick,
    "victory": fx_victory,
    "defeat": fx_defeat,
}

# ---------------------------------------------------------------------------------------------------
# Music. A loop is bars of chords; each bar gets a soft bass, a quiet pad and a bell melody drawn from the
# chord and the major pentatonic. Notes are rendered once per (pitch, length, voice) and mixed in.

_NOTE_CACHE = {}


def rendered(f, seconds, amp, partials, attack, decay):
    key = (round(f, 3), round(seconds, 4), amp, partials, attack, decay)
    got = _NOTE_CACHE.get(key)
    if got is None:
        got = silence(seconds)
        tone(got, 0, seconds, f, None, amp, partials, attack=attack, decay=decay, release=0.03)
        _NOTE_CACHE[key] = got
    return got


def mix_in(buf, start, samples):
    a = int(round(start * RATE))
    b = min(len(buf), a + len(samples))
    if a >= b:
        return
    buf[a:b] = [x + y for x, y in zip(buf[a:b], samples)]


def music_loop(seed, bpm, bars, progression, pentatonic, melody_octave, busy):
    rng = random.Random(seed)
    beat = 60.0 / bpm
    bar_len = 4 * beat
    total = bars * bar_len
    buf = silence(total)
    scale = [note_hz(n + str(melody_octave)) for n in pentatonic] + [
        note_hz(n + str(melody_octave + 1)) for n in pentatonic[:2]
    ]
    for bar in range(bars):
        chord = progression[bar % len(progression)]
        t0 = bar * bar_len
        last = bar == bars - 1
        # Bass: root on beat one and fifth on beat three (the last bar only its root, left to ring out).
        root = note_hz(chord[0] + "2")
        mix_in(buf, t0, rendered(root, beat * (2.0 if not last else 2.6), 0.45, SOFT, 0.01, 0.7))
        if not last:
            mix_in(buf, t0 + 2 * beat, rendered(root * 1.5, beat * 2.0, 0.35, SOFT, 0.01, 0.7))
        # Pad: the chord in the middle octave, swelling in and out within the bar.
        for n in chord:
            pad_len = bar_len * (0.98 if not last else 0.7)
            mix_in(buf, t0, rendered(note_hz(n + "4"), pad_len, 0.07, SINE, 0.5, 1.6))
        # Melody: eighth notes on the pentatonic, leaning on chord tones, with rests.
        steps = 8 if not last else 3
        for s in range(steps):
            if rng.random() > busy and s % 4 != 0:
                continue
            tones = [note_hz(n + str(melody_octave)) for n in chord]
            f = rng.choice(tones) if s % 2 == 0 else rng.choice(scale)
            length = beat * (1.4 if s < steps - 1 else 1.6)
            mix_in(buf, t0 + s * beat / 2, rendered(f, length, 0.22, BELL, 0.008, 0.3))
        # A soft shaker on the off-beats keeps time without drums.
        if not last:
            for s in range(4):
                mix_in(buf, t0 + (s + 0.5) * beat, shaker(seed * 31 + s))
    # The last notes are cut a little before the end and the file ends on silence: seamless wrap.
    tail = int(0.05 * RATE)
    for i in range(tail):
        buf[-1 - i] *= i / tail
    return buf


_SHAKERS = {}


def shaker(seed):
    key = seed % 4
    got = _SHAKERS.get(key)
    if got is None:
        got = silence(0.06)
        noise(got, 0, 0.06, 0.035, seed=100 + key, low=0.9, high=0.95, attack=0.004, decay=0.015)
        _SHAKERS[key] = got
    return got


MUSIC = {
    # The main screen: calm, 84 bpm, C major, 12 bars (about 34 s).
    "bgm_main": dict(seed=21, bpm=84, bars=12,
                     progression=(("C", "E", "G"), ("A", "C", "E"), ("F", "A", "C"), ("G", "B", "D")),
                     pentatonic=("C", "D", "E", "G", "A"), melody_octave=5, busy=0.45),
    # In a level: a little livelier, 100 bpm, F major, 16 bars (about 38 s).
    "bgm_level": dict(seed=37, bpm=100, bars=16,
                      progression=(("F", "A", "C"), ("D", "F", "A"), ("Bb", "D", "F"), ("C", "E", "G")),
                      pentatonic=("F", "G", "A", "C", "D"), melody_octave=5, busy=0.7),
}

# ---------------------------------------------------------------------------------------------------


def write_wav(path, samples):
    pcm = array("h", (int(round(max(-1.0, min(1.0, x)) * 32767)) for x in samples))
    if sys.byteorder == "big":
        pcm.byteswap()
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    os.replace(tmp, path)


def make(job):
    name, out_dir = job
    if name in MUSIC:
        samples = normalise(music_loop(**MUSIC[name]), MUSIC_PEAK)
    else:
        samples = normalise(fade_edges(EFFECTS[name]()), EFFECT_PEAK)
    write_wav(os.path.join(out_dir, name + ".wav"), samples)
    return name


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: gen_sounds.py OUT_DIR\n")
        return 2
    out_dir = argv[1]
    os.makedirs(out_dir, exist_ok=True)
    # The two loops take the longest: each gets a process, the effects share a third.
    jobs = [(name, out_dir) for name in list(MUSIC) + list(EFFECTS)]
    with ProcessPoolExecutor(max_workers=2) as pool:
        for _ in pool.map(make, jobs):
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
