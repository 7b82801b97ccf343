"""The loudness and file reading of the mastering check: integrated loudness after the broadcast
measure (K-weighting, 400-ms blocks, absolute and relative gates) and 16-bit WAVE reading, in
plain Python so that the check needs nothing beyond the standard library and oggdec."""

import math
import struct
import wave


def _k_weighting(rate):
    """The two K-weighting stages of the broadcast loudness measure, at `rate`."""
    # Stage 1: a high shelf, +4 dB above about 1.7 kHz (the head's effect).
    f0, G, Q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    K = math.tan(math.pi * f0 / rate)
    Vh = 10 ** (G / 20)
    Vb = Vh**0.4996667741545416
    a0 = 1 + K / Q + K * K
    shelf = ([(Vh + Vb * K / Q + K * K) / a0, 2 * (K * K - Vh) / a0,
              (Vh - Vb * K / Q + K * K) / a0],
             [1.0, 2 * (K * K - 1) / a0, (1 - K / Q + K * K) / a0])
    # Stage 2: a high pass at about 38 Hz.
    f0, Q = 38.13547087602444, 0.5003270373238773
    K = math.tan(math.pi * f0 / rate)
    a0 = 1 + K / Q + K * K
    hp = ([1.0, -2.0, 1.0], [1.0, 2 * (K * K - 1) / a0, (1 - K / Q + K * K) / a0])
    return shelf, hp


def biquad(s, ba):
    """`s` through the second-order section `ba` = (b, a), a normalised to a[0] = 1 (direct form
    I, from rest). The renders' filters run through here too, so both measure what they made."""
    (b0, b1, b2), (_, a1, a2) = ba
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(s)
    for i, x in enumerate(s):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def loudness(channels, rate=44100):
    """Integrated loudness in LUFS, gated as the broadcast measure gates it (400 ms blocks with
    75 % overlap, an absolute gate at -70 LUFS and a relative one 10 LU under the ungated mean).
    A clip shorter than one block is measured as one block of its own length: a 60-ms click has a
    loudness too, and padding it with silence would only say how short it is."""
    shelf, hp = _k_weighting(rate)
    weighted = [biquad(biquad(ch, shelf), hp) for ch in channels]
    n = len(weighted[0]) if weighted else 0
    if n == 0:
        return float("-inf")
    squares = [[v * v for v in ch] for ch in weighted]
    block = int(0.4 * rate)
    hop = block // 4
    if n < block:
        spans = [(0, n)]
    else:
        spans = [(i, i + block) for i in range(0, n - block + 1, hop)]
    # Running sums make each block's mean square one subtraction.
    prefix = []
    for sq in squares:
        acc, p = 0.0, [0.0]
        for v in sq:
            acc += v
            p.append(acc)
        prefix.append(p)
    powers = [sum((p[b] - p[a]) / (b - a) for p in prefix) for a, b in spans]

    def lufs(z):
        return -0.691 + 10 * math.log10(z) if z > 0 else float("-inf")

    gated = [z for z in powers if lufs(z) > -70]
    if not gated:
        return float("-inf")
    relative = lufs(sum(gated) / len(gated)) - 10
    gated = [z for z in gated if lufs(z) > relative]
    return lufs(sum(gated) / len(gated))


def read_wav(path):
    """(channels as float lists, rate) of a 16-bit PCM WAVE file."""
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: {8 * w.getsampwidth()}-bit samples; expected 16-bit PCM")
        nch, rate = w.getnchannels(), w.getframerate()
        data = w.readframes(w.getnframes())
    count = len(data) // 2
    samples = struct.unpack("<%dh" % count, data)
    return [[v / 32768.0 for v in samples[c::nch]] for c in range(nch)], rate
