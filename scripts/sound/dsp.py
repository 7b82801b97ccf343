"""Small sample-level tools shared by the asset scripts: oscillators, envelopes, filters, a room,
with the loudness measure taken from the mastering check (tools/sound/loudness.py). Plain Python lists of floats at 44.1 kHz; nothing outside the standard
library, so a render is the same on every machine."""

import math
import random
import struct
import sys
import wave
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "sound"))
from loudness import biquad, loudness, read_wav  # noqa: E402  (one measure for renders and the check)

RATE = 44100
TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(into, sound, at=0.0, gain=1.0):
    """Adds `sound` into `into` from `at` seconds, growing `into` when the sound runs past it."""
    start = int(at * RATE)
    end = start + len(sound)
    if end > len(into):
        into.extend([0.0] * (end - len(into)))
    for i, v in enumerate(sound):
        into[start + i] += v * gain
    return into


def env_exp(n, attack, decay):
    """An attack of `attack` seconds (linear, so nothing clicks) then an exponential decay."""
    a = max(1, int(attack * RATE))
    out = []
    k = 1.0 / max(1e-4, decay * RATE)
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            out.append(math.exp(-(i - a) * k))
    return out


def fade_tail(s, seconds=0.01):
    """Brings the last `seconds` to zero, so a clip ends without a step."""
    n = min(len(s), int(seconds * RATE))
    for i in range(n):
        s[len(s) - 1 - i] *= i / n
    return s


def tone(seconds, f0, f1=None, amp=1.0, attack=0.002, decay=0.1, partials=((1, 1.0),),
         glide=0.05, vibrato=0.0, phase=0.0):
    """A pitched note: partials (ratio, level) over a pitch that glides from f0 to f1 in `glide`
    seconds (exponentially), shaped by an attack and an exponential decay."""
    n = int(seconds * RATE)
    f1 = f0 if f1 is None else f1
    env = env_exp(n, attack, decay)
    out = [0.0] * n
    ph = [phase] * len(partials)
    g = max(1, int(glide * RATE))
    for i in range(n):
        u = min(1.0, i / g)
        f = f0 * (f1 / f0) ** u
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * 5.5 * i / RATE)
        v = 0.0
        for j, (ratio, level) in enumerate(partials):
            ph[j] += TAU * f * ratio / RATE
            v += level * math.sin(ph[j])
        out[i] = amp * env[i] * v
    # Whatever is left of the note when it is cut off fades over 10 ms: no click at its end.
    return fade_tail(out)


def noise(seconds, seed, amp=1.0, attack=0.001, decay=0.05):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    env = env_exp(n, attack, decay)
    return fade_tail([amp * env[i] * (rng.random() * 2 - 1) for i in range(n)], 0.005)


class Biquad:
    """RBJ cookbook filters; `kind` is lowpass, highpass, bandpass, peak or highshelf."""

    def __init__(self, kind, freq, q=0.707, gain_db=0.0):
        w = TAU * min(freq, RATE * 0.45) / RATE
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2 * q)
        A = 10 ** (gain_db / 40)
        if kind == "lowpass":
            b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
            a = [1 + alpha, -2 * cw, 1 - alpha]
        elif kind == "highpass":
            b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
            a = [1 + alpha, -2 * cw, 1 - alpha]
        elif kind == "bandpass":
            b = [alpha, 0.0, -alpha]
            a = [1 + alpha, -2 * cw, 1 - alpha]
        elif kind == "peak":
            b = [1 + alpha * A, -2 * cw, 1 - alpha * A]
            a = [1 + alpha / A, -2 * cw, 1 - alpha / A]
        elif kind == "highshelf":
            sq = 2 * math.sqrt(A) * alpha
            b = [A * ((A + 1) + (A - 1) * cw + sq), -2 * A * ((A - 1) + (A + 1) * cw),
                 A * ((A + 1) + (A - 1) * cw - sq)]
            a = [(A + 1) - (A - 1) * cw + sq, 2 * ((A - 1) - (A + 1) * cw),
                 (A + 1) - (A - 1) * cw - sq]
        else:
            raise ValueError("unknown filter kind " + kind)
        self.b = [x / a[0] for x in b]
        self.a = [1.0, a[1] / a[0], a[2] / a[0]]

    def run(self, s):
        return biquad(s, (self.b, self.a))


def sweep_band(s, f0, f1, q=2.0, step=64):
    """A band-pass whose centre glides from f0 to f1 over the sound (a whoosh's motion)."""
    out = [0.0] * len(s)
    x1 = x2 = y1 = y2 = 0.0
    n = len(s)
    for start in range(0, n, step):
        u = start / max(1, n - 1)
        f = f0 * (f1 / f0) ** u
        flt = Biquad("bandpass", f, q)
        b0, b1, b2 = flt.b
        _, a1, a2 = flt.a
        for i in range(start, min(n, start + step)):
            x = s[i]
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out[i] = y
    return out


def room(s, size=0.6, wet=0.18, seed=7):
    """A short room: four damped feedback combs and two all-passes, the same for every effect so
    the family shares one space."""
    tail = int(0.35 * size * RATE)
    dry = s + [0.0] * tail
    combs = [int(RATE * d * size) for d in (0.0297, 0.0371, 0.0411, 0.0437)]
    out = [0.0] * len(dry)
    for d in combs:
        buf = [0.0] * d
        lp = 0.0
        idx = 0
        for i, x in enumerate(dry):
            y = buf[idx]
            lp = 0.7 * y + 0.3 * lp
            buf[idx] = x + 0.78 * lp
            idx = (idx + 1) % d
            out[i] += y * 0.25
    for d in (int(RATE * 0.005), int(RATE * 0.0017)):
        buf = [0.0] * d
        idx = 0
        for i, x in enumerate(out):
            bufout = buf[idx]
            y = -0.6 * x + bufout
            buf[idx] = x + 0.6 * y
            idx = (idx + 1) % d
            out[i] = y
    return [dry[i] + wet * out[i] for i in range(len(dry))]


def soft_limit(s, ceiling):
    """A gentle saturation that holds every sample under `ceiling` (linear), so transients that
    would clip round off instead."""
    knee = ceiling * 0.7
    out = []
    for v in s:
        a = abs(v)
        if a > knee:
            a = knee + (ceiling - knee) * math.tanh((a - knee) / (ceiling - knee))
            v = a if v > 0 else -a
        out.append(v)
    return out


def peak(channels):
    return max((abs(v) for ch in channels for v in ch), default=0.0)


def write_wav(path, channels, rate=RATE):
    n = len(channels[0])
    frames = bytearray()
    for i in range(n):
        for ch in channels:
            v = max(-1.0, min(1.0, ch[i]))
            frames += struct.pack("<h", int(round(v * 32767)))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


