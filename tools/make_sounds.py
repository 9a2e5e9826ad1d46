#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/Sound/*.wav: every clip is made here from sine waves, noise and
envelopes (no recordings), so it can be changed by editing this file and running it again.

    python3 tools/make_sounds.py [--out assets/Sound]

The files are mono IMA ADPCM WAV (four bits a sample, a quarter of 16-bit PCM) at 22,050 Hz: small enough
for the browser's download, and decoded by the engine's own reader (src/engine/audio/AudioClip.cpp). The
music is a loop: what rings past its end is folded back onto its start, so it joins without a click.
"""

import argparse
import math
import os
import struct

RATE = 22050
TAU = 2.0 * math.pi


class Noise:
    """A small linear congruential generator: the same noise on every machine and Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(out, samples, at=0.0, gain=1.0):
    start = int(round(at * RATE))
    need = start + len(samples)
    if need > len(out):
        out.extend([0.0] * (need - len(out)))
    for i, s in enumerate(samples):
        out[start + i] += s * gain
    return out


def tone(freq, seconds, attack=0.005, decay=None, harmonics=((1, 1.0),), glide_to=None, vibrato=(0.0, 0.0)):
    """A tone with a short attack and an exponential decay (time constant `decay`, else a linear fade)."""
    n = int(round(seconds * RATE))
    out = []
    phase = 0.0
    vib_rate, vib_depth = vibrato
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq * (glide_to / freq) ** (t / seconds)
        f *= 1.0 + vib_depth * math.sin(TAU * vib_rate * t)
        phase += TAU * f / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-t / decay) if decay else (1.0 - t / seconds)
        s = sum(a * math.sin(phase * k) for k, a in harmonics)
        out.append(s * env)
    return out


def noise(seconds, seed, attack=0.002, decay=0.05, smooth=0.0):
    """Noise with an envelope; `smooth` (0..1) is a one-pole low-pass that darkens it."""
    gen = Noise(seed)
    out = []
    last = 0.0
    for i in range(int(round(seconds * RATE))):
        t = i / RATE
        last = last * smooth + gen.next() * (1.0 - smooth)
        env = min(1.0, t / attack) * math.exp(-t / decay)
        out.append(last * env)
    return out


def normalise(samples, peak):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def note(name):
    """Frequency of a note name like "C5" or "F#4" (A4 = 440 Hz)."""
    semis = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    return 440.0 * 2.0 ** ((semis + (int(rest) - 4) * 12) / 12.0)


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.08))
SOFT = ((1, 1.0), (2, 0.2), (3, 0.05))


# --- effects ----------------------------------------------------------------------------------------------

def coin():
    out = mix_into([], tone(note("E6"), 0.09, decay=0.05, harmonics=BELL))
    return mix_into(out, tone(note("B6"), 0.3, decay=0.09, harmonics=BELL), at=0.06)


def cash():
    out = mix_into([], noise(0.06, 11, decay=0.015, smooth=0.2), gain=0.6)
    for i, n in enumerate(("C7", "E7", "G7")):
        mix_into(out, tone(note(n), 0.55, decay=0.16, harmonics=BELL), at=0.03 + 0.035 * i, gain=0.6)
    return out


def buy():
    out = []
    for i, n in enumerate(("C5", "E5", "G5", "C6")):
        mix_into(out, tone(note(n), 0.28, decay=0.1, harmonics=SOFT), at=0.07 * i)
    return mix_into(out, tone(note("G7"), 0.3, decay=0.08, harmonics=BELL), at=0.28, gain=0.3)


def upgrade():
    out = tone(420.0, 0.32, attack=0.01, harmonics=SOFT, glide_to=1260.0, vibrato=(18.0, 0.02))
    return mix_into(out, tone(note("E6"), 0.35, decay=0.1, harmonics=BELL), at=0.26, gain=0.7)


def click():
    out = mix_into([], noise(0.025, 5, decay=0.006, smooth=0.5), gain=0.5)
    return mix_into(out, tone(1900.0, 0.04, attack=0.001, decay=0.008))


def whoosh(rising, seed):
    gen = Noise(seed)
    n = int(0.18 * RATE)
    out = []
    last = 0.0
    for i in range(n):
        x = i / n
        cut = 0.92 - 0.6 * (x if rising else 1.0 - x)   # less smoothing: brighter
        last = last * cut + gen.next() * (1.0 - cut)
        out.append(last * math.sin(math.pi * x) ** 2)
    return out


def window_open():
    return mix_into(whoosh(True, 21), tone(note("G5"), 0.12, decay=0.05, harmonics=SOFT), at=0.08, gain=0.25)


def window_close():
    return mix_into(whoosh(False, 22), tone(note("D5"), 0.1, decay=0.04, harmonics=SOFT), at=0.0, gain=0.2)


def fly_arrive():
    gen = Noise(31)
    n = int(0.7 * RATE)
    out = []
    last = 0.0
    for i in range(n):
        t = i / RATE
        last = last * 0.6 + gen.next() * 0.4
        flap = 0.5 + 0.5 * math.sin(TAU * 13.0 * t)
        out.append(last * flap * math.sin(math.pi * t / 0.7))
    mix_into(out, tone(note("A6"), 0.12, decay=0.05), at=0.1, gain=0.25)
    return mix_into(out, tone(note("E7"), 0.12, decay=0.05), at=0.22, gain=0.25)


def fly_reward():
    out = []
    for i, n in enumerate(("E7", "C7", "G6", "E6", "C7")):
        mix_into(out, tone(note(n), 0.3, decay=0.09, harmonics=BELL), at=0.06 * i, gain=0.8)
    return out


def ad_reward():
    out = []
    for i, n in enumerate(("G4", "C5", "E5")):
        mix_into(out, tone(note(n), 0.16, decay=0.08, harmonics=SOFT), at=0.1 * i)
    for n in ("G5", "C5", "E5"):
        mix_into(out, tone(note(n), 0.6, attack=0.02, decay=0.25, harmonics=SOFT), at=0.3, gain=0.6)
    return out


def egg():
    return tone(700.0, 0.09, attack=0.002, decay=0.03, glide_to=220.0, harmonics=((1, 1.0), (2, 0.15)))


def cluck():
    out = []
    for at, f in ((0.0, 420.0), (0.11, 380.0)):
        burst = tone(f, 0.075, attack=0.004, decay=0.03, glide_to=f * 0.7,
                     harmonics=((1, 1.0), (2, 0.6), (3, 0.45), (4, 0.3), (5, 0.2)))
        mix_into(out, burst, at=at)
    return mix_into(out, noise(0.18, 41, decay=0.05, smooth=0.3), gain=0.15)


def car():
    n = int(0.9 * RATE)
    out = []
    phase = 0.0
    gen = Noise(51)
    for i in range(n):
        t = i / RATE
        f = 70.0 + 50.0 * (t / 0.9)
        phase += f / RATE
        saw = 2.0 * (phase - math.floor(phase)) - 1.0
        env = min(1.0, t / 0.08) * (1.0 - t / 0.9)
        out.append((0.7 * saw + 0.3 * gen.next()) * env)
    # a one-pole low-pass takes the buzz off the saw
    last = 0.0
    for i, s in enumerate(out):
        last = last * 0.8 + s * 0.2
        out[i] = last
    return out


# --- music ------------------------------------------------------------------------------------------------

BPM = 84
BEAT = 60.0 / BPM
BARS = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")]
MELODY = ["E5", "G5", "A5", "G5", "E5", "D5", "C5", "D5",
          "C5", "E5", "G5", "E5", "A4", "C5", "D5", "C5",
          "A4", "C5", "D5", "F5", "E5", "C5", "A4", "C5",
          "B4", "D5", "G5", "F5", "D5", "B4", "G4", "B4"]


def music():
    bar = 4 * BEAT
    length = bar * len(BARS) * 2
    out = silence(length)
    for repeat in range(2):
        for b, chord in enumerate(BARS):
            start = (repeat * len(BARS) + b) * bar
            for n in chord:
                mix_into(out, tone(note(n), bar + 1.0, attack=0.35, decay=1.3, harmonics=SOFT), at=start, gain=0.18)
            mix_into(out, tone(note(chord[0]) / 2, bar, attack=0.02, decay=0.9, harmonics=SOFT), at=start, gain=0.3)
    eighth = BEAT / 2
    for repeat in range(2):
        for i, n in enumerate(MELODY):
            if repeat == 1 and i % 4 == 3:
                continue   # the second time round leaves room
            at = (repeat * len(MELODY) + i) * eighth
            mix_into(out, tone(note(n), 0.6, attack=0.004, decay=0.22, harmonics=BELL), at=at, gain=0.22)
    # Fold what rings past the end back onto the start: the loop joins without a jump.
    loop = int(round(length * RATE))
    for i in range(loop, len(out)):
        out[i - loop] += out[i]
    return out[:loop]


EFFECTS = {
    "coin": coin, "cash": cash, "buy": buy, "upgrade": upgrade, "click": click,
    "window_open": window_open, "window_close": window_close, "fly_arrive": fly_arrive,
    "fly_reward": fly_reward, "ad_reward": ad_reward, "egg": egg, "cluck": cluck, "car": car,
}


# --- IMA ADPCM --------------------------------------------------------------------------------------------

STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80,
         88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598,
         658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327,
         3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289,
         16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767]
INDEX_SHIFT = [-1, -1, -1, -1, 2, 4, 6, 8]
BLOCK_ALIGN = 256
BLOCK_SAMPLES = (BLOCK_ALIGN - 4) * 2 + 1


def encode_block(pcm, predictor, index):
    """One block: the header (first sample, step index) then nibbles, low nibble first."""
    out = bytearray(struct.pack("<hBB", pcm[0], index, 0))
    predictor = pcm[0]
    nibbles = []
    for sample in pcm[1:]:
        step = STEPS[index]
        diff = sample - predictor
        code = 0
        if diff < 0:
            code = 8
            diff = -diff
        delta = step >> 3
        if diff >= step:
            code |= 4
            diff -= step
            delta += step
        if diff >= step >> 1:
            code |= 2
            diff -= step >> 1
            delta += step >> 1
        if diff >= step >> 2:
            code |= 1
            delta += step >> 2
        predictor = max(-32768, min(32767, predictor - delta if code & 8 else predictor + delta))
        index = max(0, min(88, index + INDEX_SHIFT[code & 7]))
        nibbles.append(code)
    nibbles += [0] * ((BLOCK_SAMPLES - 1) - len(nibbles))
    for i in range(0, len(nibbles), 2):
        out.append(nibbles[i] | (nibbles[i + 1] << 4))
    return out, index


def adpcm_wav(samples):
    pcm = [max(-32768, min(32767, int(round(s * 32767)))) for s in samples]
    data = bytearray()
    index = 0
    for start in range(0, len(pcm), BLOCK_SAMPLES):
        block = pcm[start:start + BLOCK_SAMPLES]
        block += [block[-1]] * (BLOCK_SAMPLES - len(block))
        encoded, index = encode_block(block, block[0], index)
        data += encoded
    byte_rate = RATE * BLOCK_ALIGN // BLOCK_SAMPLES
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, RATE, byte_rate, BLOCK_ALIGN, 4, 2, BLOCK_SAMPLES)
    fact = struct.pack("<I", len(pcm))
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<I", 4) + fact
    body += b"data" + struct.pack("<I", len(data)) + bytes(data)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "Sound"))
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    clips = {name: normalise(make(), 0.8) for name, make in EFFECTS.items()}
    clips["music"] = normalise(music(), 0.5)
    for name, samples in sorted(clips.items()):
        path = os.path.join(out, name + ".wav")
        with open(path, "wb") as f:
            f.write(adpcm_wav(samples))
        print(name + ".wav")


if __name__ == "__main__":
    main()
