"""Reads a score of assets/music/ (the notation is described at the top of gym.py) and writes it
as a Standard MIDI File: melody, counter-melody, keys, guitar and bass on their own channels,
drums on channel 10, the bass and the comping made from each bar's chord."""

import importlib.util
import random
import struct

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITY = {  # intervals above the root
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11), "6": (0, 4, 7, 9), "sus": (0, 5, 7, 10),
}
DRUM = {"kick": 36, "snare": 38, "hat": 42, "openhat": 46, "ride": 51, "crash": 49, "tom": 45}
CHANNEL = {"melody": 0, "counter": 1, "keys": 2, "guitar": 3, "bass": 4, "drums": 9}
PAN = {"melody": 64, "counter": 84, "keys": 40, "guitar": 92, "bass": 64, "drums": 64}
PPQ = 480


class ScoreError(ValueError):
    pass


def load(path):
    found = importlib.util.spec_from_file_location("score", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def midi_of(name, where):
    try:
        semis = NOTE[name[0]]
        rest = name[1:]
        if rest[:1] == "#":
            semis, rest = semis + 1, rest[1:]
        elif rest[:1] == "b":
            semis, rest = semis - 1, rest[1:]
        return 12 * (int(rest) + 1) + semis
    except (KeyError, ValueError, IndexError):
        raise ScoreError(f"{where}: '{name}' is not a note (write it as C5, F#4 or Bb3)")


def bars(line):
    cells = [c.strip() for c in line.strip().strip("|").split("|")]
    return cells


def parse_notes(cell, where):
    """[(start beat, beats, [midi notes], velocity)] of one bar; a bar must add up to 4 beats."""
    out, t = [], 0.0
    for token in cell.split():
        soft = token.endswith("~")
        token = token.rstrip("~")
        name, _, beats = token.partition(".")
        try:
            length = float(beats)
        except ValueError:
            raise ScoreError(f"{where}: '{token}' has no length (write NOTE.BEATS, as E5.1)")
        if name != "r":
            notes = [midi_of(n, where) for n in name.split("+")]
            out.append((t, length, notes, 50 if soft else 96))
        t += length
    if abs(t - 4) > 1e-6:
        raise ScoreError(f"{where}: the bar holds {t:g} beats, not 4")
    return out


def parse_chord(symbol, where):
    root = symbol[0]
    rest = symbol[1:]
    if root not in NOTE:
        raise ScoreError(f"{where}: '{symbol}' is not a chord")
    semis = NOTE[root]
    if rest[:1] == "#":
        semis, rest = semis + 1, rest[1:]
    elif rest[:1] == "b":
        semis, rest = semis - 1, rest[1:]
    if rest not in QUALITY:
        raise ScoreError(f"{where}: chord quality '{rest}' of '{symbol}' is not known "
                         f"(one of {', '.join(repr(q) for q in QUALITY)})")
    return semis, QUALITY[rest]


def chord_spans(cell, where):
    symbols = cell.split()
    if not symbols or 4 % len(symbols):
        raise ScoreError(f"{where}: a bar holds one, two or four chords")
    each = 4 / len(symbols)
    return [(k * each, each, *parse_chord(s, where)) for k, s in enumerate(symbols)]


def voicing(root, intervals, low=52):
    """The chord's notes close above `low` (E3), so the keys move little from bar to bar."""
    base = root + 12 * ((low - root) // 12 + 1)
    return sorted(base + i if base + i < low + 14 else base + i - 12 for i in intervals)


def bass_bar(pattern, spans, next_root):
    out = []
    for k, (t, length, root, ints) in enumerate(spans):
        r = 36 + (root - 36) % 12  # C2 .. B2
        fifth = r + 7
        target = next_root if k == len(spans) - 1 else spans[k + 1][2]
        approach = 36 + (target - 36) % 12 - 1
        if pattern == "walk" and length == 4:
            out += [(t, 1.4, [r], 100), (t + 1.5, 0.4, [r], 50), (t + 2, 0.9, [fifth], 88),
                    (t + 3, 0.45, [r + 12], 80), (t + 3.5, 0.45, [approach], 70)]
        elif pattern == "walk":
            out += [(t, length * 0.7, [r], 100), (t + length * 0.75, length * 0.2, [fifth], 80)]
        elif pattern == "drive":
            for e in range(int(length * 2)):
                note = r + 12 if e % 8 == 7 else r
                out.append((t + e * 0.5, 0.42, [note], 104 if e % 2 == 0 else 84))
        elif pattern == "roots":
            out.append((t, length * 0.95, [r], 96))
        else:
            raise ScoreError(f"bass pattern '{pattern}' is not known (walk, drive, roots)")
    return out


def comp_bar(pattern, spans):
    out = []
    for t, length, root, ints in spans:
        chord = voicing(root, ints)
        if pattern == "pads":
            out.append((t, length * 0.98, chord, 70))
        elif pattern == "stabs":
            for at, d, v in ((0, 0.45, 84), (1.5, 0.45, 76), (3, 0.9, 80)):
                if at < length:
                    out.append((t + at, d, chord, v))
        elif pattern == "chops":
            for at in (1, 3):
                if at < length:
                    out.append((t + at, 0.2, [n + 12 for n in chord[-3:]], 78))
        elif pattern == "chugs":
            low = 40 + (root - 40) % 12  # E2 .. D#3
            for e in range(int(length * 2)):
                out.append((t + e * 0.5, 0.3, [low, low + 7, low + 12], 96 if e % 4 == 0 else 72))
        else:
            raise ScoreError(f"comping pattern '{pattern}' is not known (pads, stabs, chops, "
                             "chugs)")
    return out


def drum_bar(grids, where):
    out = []
    for name, cell in grids:
        steps = cell.replace(" ", "")
        if len(steps) != 16:
            raise ScoreError(f"{where}: the {name} grid has {len(steps)} steps, not 16")
        for k, c in enumerate(steps):
            if c in "xo":
                out.append((k * 0.25, 0.2, [DRUM[name]], 112 if c == "o" else 78))
    return out


def events(score, seed=1):
    """Every note of the whole form: (beat, beats, midi, velocity, part)."""
    rng = random.Random(seed)
    notes = []
    bar0 = 0
    form = [(i, score.SECTIONS[name], name) for i, name in enumerate(score.FORM)]
    all_roots = []
    for _, sec, name in form:
        for k, cell in enumerate(bars(sec["chords"])):
            all_roots.append(chord_spans(cell, f"{name} chords bar {k + 1}")[0][2])
    bar_index = 0
    for i, sec, name in form:
        chords = bars(sec["chords"])
        parts = dict(sec)
        parts.update(getattr(score, "VARIATIONS", {}).get(i, {}))
        for part in ("melody", "counter"):
            if part in parts:
                cells = bars(parts[part])
                if len(cells) != len(chords):
                    raise ScoreError(f"{name} {part}: {len(cells)} bars, the chords have "
                                     f"{len(chords)}")
                for k, cell in enumerate(cells):
                    for t, d, ns, v in parse_notes(cell, f"{name} {part} bar {k + 1}"):
                        for n in ns:
                            notes.append(((bar0 + k) * 4 + t, d, n, v, part))
        drum_lines = {d: bars(g) for d, g in parts.get("drums", {}).items()}
        for d, cells in drum_lines.items():
            if d not in DRUM:
                raise ScoreError(f"{name}: drum '{d}' is not known ({', '.join(DRUM)})")
            if len(cells) != len(chords):
                raise ScoreError(f"{name} {d}: {len(cells)} bars, the chords have {len(chords)}")
        for k, cell in enumerate(chords):
            where = f"{name} chords bar {k + 1}"
            spans = chord_spans(cell, where)
            next_root = all_roots[(bar_index + 1) % len(all_roots)]
            bar_index += 1
            at = (bar0 + k) * 4
            if "bass" in parts:
                for t, d, ns, v in bass_bar(parts["bass"], spans, next_root):
                    notes.append((at + t, d, ns[0], v, "bass"))
            for part in ("keys", "guitar"):
                if part in parts:
                    for t, d, ns, v in comp_bar(parts[part], spans):
                        for n in ns:
                            notes.append((at + t, d, n, v, part))
            grids = [(d, cells[k]) for d, cells in drum_lines.items()]
            for t, d, ns, v in drum_bar(grids, where):
                notes.append((at + t, d, ns[0], v, "drums"))
        bar0 += len(chords)
    # A player's hands are never exact: a little velocity and timing play, the same every run.
    human = []
    for t, d, n, v, part in notes:
        jitter = 0 if t == 0 else rng.uniform(-0.008, 0.008)
        human.append((t + jitter, d, n, max(1, min(127, v + rng.randint(-6, 6))), part))
    return human, bar0


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def write_midi(path, score, notes):
    msgs = [(0, bytes([0xFF, 0x51, 3]) + struct.pack(">I", int(60e6 / score.TEMPO))[1:])]
    for part, ch in CHANNEL.items():
        if part != "drums":
            msgs.append((0, bytes([0xC0 | ch, score.INSTRUMENTS.get(part, 0)])))
        msgs.append((0, bytes([0xB0 | ch, 7, score.VOLUMES.get(part, 90)])))
        msgs.append((0, bytes([0xB0 | ch, 10, PAN[part]])))
        msgs.append((0, bytes([0xB0 | ch, 91, 48 if part != "bass" else 20])))
    for t, d, n, v, part in notes:
        ch = CHANNEL[part]
        on = max(0, int(round(t * PPQ)))
        off = max(on + 1, int(round((t + d) * PPQ)))
        msgs.append((on, bytes([0x90 | ch, n, v])))
        msgs.append((off, bytes([0x80 | ch, n, 0])))
    # Offs before ons at the same tick, so a repeated note is not cut by its own end.
    msgs.sort(key=lambda m: (m[0], 0 if m[1][0] & 0xF0 == 0x80 else 1))
    track = bytearray()
    last = 0
    for tick, data in msgs:
        track += vlq(tick - last) + data
        last = tick
    track += vlq(0) + bytes([0xFF, 0x2F, 0])
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, PPQ))
        f.write(b"MTrk" + struct.pack(">I", len(track)) + bytes(track))
