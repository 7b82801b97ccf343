"""The game's effects, made from code: one family of soft mallets, chimes and glove thumps that
share one room and one loudness. Each entry of EFFECTS makes a mono clip; make-sounds writes it,
masters it (loudness and peak) and encodes it.

Run as `effects.py OUTDIR [NAME...]` to write OUTDIR/NAME.wav (unmastered) for every effect or
the named ones."""

import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import dsp  # noqa: E402
from dsp import Biquad, mix, noise, room, silence, sweep_band, tone  # noqa: E402

# The family's two voices: a marimba-like mallet (a fundamental with its bright fourth partial)
# and a glassy chime (near-harmonic partials that ring longer).
MALLET = ((1, 1.0), (4, 0.22), (9.8, 0.04))
CHIME = ((1, 1.0), (2.0, 0.35), (3.01, 0.15), (5.4, 0.05))
BRASS = ((1, 1.0), (2, 0.7), (3, 0.5), (4, 0.32), (5, 0.2), (6, 0.12), (7, 0.07))


def note(name):
    """Frequency of a note name such as C5 or F#4."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis, rest = semis + 1, rest[1:]
    elif rest.startswith("b"):
        semis, rest = semis - 1, rest[1:]
    midi = 12 * (int(rest) + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12)


def mallet(f, length=0.25, amp=1.0, decay=0.08):
    return tone(length, f, amp=amp, attack=0.001, decay=decay, partials=MALLET)


def chime(f, length=0.6, amp=1.0, decay=0.25):
    return tone(length, f, amp=amp, attack=0.002, decay=decay, partials=CHIME)


def brass(f, length, amp=1.0, attack=0.03, decay=0.6):
    s = tone(length, f * 0.985, f, amp=amp, attack=attack, decay=decay, partials=BRASS,
             glide=0.04, vibrato=0.004)
    return Biquad("lowpass", 3200, 0.8).run(s)


def thump(f0, f1, length, amp=1.0, decay=0.08):
    """A body's low knock: a sine falling fast in pitch."""
    return tone(length, f0, f1, amp=amp, attack=0.001, decay=decay, glide=length * 0.5)


def snap(seed, length=0.06, freq=2500, q=1.2, amp=1.0, decay=0.015):
    """The smack of leather: a short band of noise."""
    return Biquad("bandpass", freq, q).run(noise(length, seed, amp, 0.0005, decay))


def whoosh(length, f0, f1, seed, amp=1.0, q=1.5):
    """Air moved fast: noise swept through a band, swelling then gone."""
    n = int(length * dsp.RATE)
    rng = random.Random(seed)
    raw = [rng.random() * 2 - 1 for _ in range(n)]
    shaped = sweep_band(raw, f0, f1, q)
    peak_at = 0.6
    out = []
    for i, v in enumerate(shaped):
        u = i / n
        e = (u / peak_at) ** 2 if u < peak_at else ((1 - u) / (1 - peak_at)) ** 1.5
        out.append(amp * e * v)
    return out


def grunt(pitch, length, vowel, seed, amp=1.0):
    """A short voiced push of breath: a pulse train through two vowel resonances."""
    n = int(length * dsp.RATE)
    rng = random.Random(seed)
    src = []
    phase = 0.0
    for i in range(n):
        u = i / n
        f = pitch * (1.15 - 0.3 * u)
        phase += f / dsp.RATE
        phase -= math.floor(phase)
        pulse = 1.0 - phase * 2 if phase < 0.5 else 0.0
        src.append(pulse + 0.25 * (rng.random() * 2 - 1))
    f1, f2 = vowel
    s = Biquad("bandpass", f1, 4).run(src)
    s2 = Biquad("bandpass", f2, 6).run(src)
    env = dsp.env_exp(n, 0.01, length * 0.35)
    return [amp * env[i] * (s[i] + 0.5 * s2[i]) for i in range(n)]


def chord(freqs, maker, spread=0.0, **kw):
    out = []
    for k, f in enumerate(freqs):
        mix(out, maker(f, **kw), at=k * spread)
    return out


# --- the gym ---------------------------------------------------------------------------------


def tap(ratio):
    # A bright wooden pop under the finger; the four copies differ a few percent in pitch.
    s = mix(mallet(note("A5") * ratio, 0.16, 0.7, 0.035), thump(420 * ratio, 180 * ratio, 0.08,
                                                                0.5, 0.02))
    return mix(s, snap(11, 0.02, 3800, 1.0, 0.25, 0.004))


def purchase(step):
    # Two mallet notes rising a fifth, the pair itself one scale step higher per level.
    scale = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"]
    f = note(scale[step])
    s = mallet(f, 0.3, 0.8, 0.09)
    return mix(s, mallet(f * 1.5, 0.35, 0.9, 0.12), at=0.07)


def coin(seed):
    rng = random.Random(seed)
    base = 2100 * (1 + 0.06 * (rng.random() - 0.5))
    s = tone(0.3, base, amp=0.6, attack=0.0005, decay=0.07,
             partials=((1, 1.0), (1.63, 0.6), (2.52, 0.4), (3.9, 0.2)))
    return mix(s, snap(seed, 0.02, 5000, 1.5, 0.3, 0.003))


def count_up():
    # Quick ticks climbing while the counter rolls.
    s = []
    for k in range(10):
        mix(s, mallet(note("E6") * 2 ** (k / 24), 0.08, 0.35 + 0.04 * k, 0.02), at=k * 0.065)
    return s


def unlock():
    s = whoosh(0.5, 400, 3000, 21, 0.5)
    for k, n in enumerate(["C5", "E5", "G5", "C6", "E6"]):
        mix(s, chime(note(n), 0.6, 0.6, 0.2), at=0.18 + 0.07 * k)
    return s


def level_ready():
    s = chime(note("G5"), 0.5, 0.8, 0.18)
    return mix(s, chime(note("D6"), 0.7, 0.9, 0.25), at=0.14)


def fanfare():
    # The level-up reward: a brass call up the triad, then the full chord with a chime on top.
    s = []
    for k, n in enumerate(["G4", "C5", "E5"]):
        mix(s, brass(note(n), 0.22, 0.5, 0.01, 0.15), at=k * 0.12)
    for n in ["C4", "G4", "C5", "E5", "G5"]:
        mix(s, brass(note(n), 1.2, 0.35, 0.02, 0.5), at=0.36)
    for k, n in enumerate(["C6", "E6", "G6", "C7"]):
        mix(s, chime(note(n), 0.8, 0.25, 0.3), at=0.38 + 0.06 * k)
    return s


def bonus_appear():
    s = whoosh(0.45, 600, 4000, 31, 0.5, 3)
    return mix(s, tone(0.4, note("C6"), note("G6"), 0.25, 0.02, 0.2, CHIME, 0.3), at=0.05)


def bonus_catch():
    s = []
    rng = random.Random(41)
    for k in range(9):
        mix(s, coin(100 + k), at=k * 0.07 + rng.random() * 0.02, gain=0.8)
    return mix(s, chime(note("C7"), 0.6, 0.3, 0.25), at=0.5)


def claim():
    # A reward collected: a coin pours into the purse with a thud, then a bright rising pair.
    s = thump(160, 70, 0.3, 0.6, 0.08)
    for k in range(5):
        mix(s, coin(300 + k), at=0.02 + k * 0.045, gain=0.7)
    mix(s, chime(note("E6"), 0.5, 0.6, 0.2), at=0.22)
    return mix(s, chime(note("A6"), 0.7, 0.7, 0.28), at=0.34)


def popup_open():
    return tone(0.18, note("C5"), note("G5"), 0.8, 0.004, 0.07, MALLET, 0.09)


def popup_close():
    return tone(0.16, note("G5"), note("C5"), 0.7, 0.004, 0.06, MALLET, 0.08)


def button_press():
    return mix(mallet(note("E5"), 0.08, 0.5, 0.02), snap(51, 0.02, 2000, 1.0, 0.25, 0.003))


def button_release():
    return mix(mallet(note("B5"), 0.09, 0.5, 0.025), snap(52, 0.02, 3500, 1.0, 0.2, 0.003))


def tab_switch():
    s = whoosh(0.14, 1500, 5000, 61, 0.35, 2)
    return mix(s, mallet(note("D6"), 0.12, 0.55, 0.03), at=0.05)


def refuse():
    # A soft "no": two low, muffled knocks, the second lower.
    s = Biquad("lowpass", 900).run(mallet(note("E4"), 0.14, 0.9, 0.04))
    return mix(s, Biquad("lowpass", 900).run(mallet(note("C4"), 0.16, 0.9, 0.05)), at=0.12)


def new_client():
    s = chime(note("E5"), 0.7, 0.8, 0.3)
    mix(s, chime(note("C5"), 0.9, 0.8, 0.35), at=0.3)
    for k, n in enumerate(["C6", "E6", "G6"]):
        mix(s, mallet(note(n), 0.3, 0.4, 0.1), at=0.62 + 0.06 * k)
    return s


def big_character():
    s = thump(110, 40, 0.9, 1.0, 0.35)
    mix(s, whoosh(0.8, 200, 2500, 71, 0.4))
    for n in ["C4", "G4", "C5", "E5"]:
        mix(s, brass(note(n), 0.9, 0.3, 0.05, 0.4), at=0.3)
    return s


# --- the fight -------------------------------------------------------------------------------


def countdown_tick():
    return mix(mallet(note("A5"), 0.2, 0.7, 0.05), snap(81, 0.02, 3000, 1.0, 0.3, 0.004))


def bell():
    # The ring's bell, struck three times: inharmonic partials of a thick bronze dome.
    partials = ((1, 1.0), (2.76, 0.55), (5.40, 0.25), (8.93, 0.12), (13.34, 0.05))
    s = []
    for k in range(3):
        mix(s, tone(2.6 - 0.3 * k, 1180, amp=0.5, attack=0.0008, decay=0.55,
                    partials=partials), at=k * 0.3)
        mix(s, snap(90 + k, 0.02, 4500, 1.0, 0.5, 0.002), at=k * 0.3)
    return s


def punch_landed():
    s = mix(snap(101, 0.08, 1800, 0.9, 1.0, 0.018), thump(150, 55, 0.22, 0.9, 0.06))
    return mix(s, snap(102, 0.03, 5000, 1.0, 0.3, 0.005))


def kick_landed():
    s = mix(snap(111, 0.1, 1300, 0.8, 1.0, 0.025), thump(120, 42, 0.3, 1.0, 0.09))
    return mix(s, noise(0.12, 112, 0.15, 0.001, 0.05))


def get_punched():
    s = thump(95, 50, 0.25, 0.7, 0.07)
    return mix(s, grunt(125, 0.24, (650, 1150), 121, 0.5), at=0.03)


def get_kicked():
    s = thump(80, 40, 0.35, 0.8, 0.1)
    return mix(s, grunt(110, 0.32, (550, 900), 131, 0.55), at=0.04)


def power_punch_landed():
    s = thump(90, 30, 0.8, 1.0, 0.3)
    mix(s, snap(141, 0.12, 1500, 0.7, 1.0, 0.03))
    mix(s, snap(142, 0.05, 6000, 1.0, 0.4, 0.008))
    return mix(s, noise(0.6, 143, 0.2, 0.002, 0.2))


def swing(length, f0, f1, seed):
    return whoosh(length, f0, f1, seed, 0.9, 1.8)


def crowd(length, swell, seed, voices=10):
    """Many people at once: noise through moving vowel bands, claps and a few voiced cheers."""
    n = int(length * dsp.RATE)
    rng = random.Random(seed)
    base = [rng.random() * 2 - 1 for _ in range(n)]
    s = [0.0] * n
    for f0, f1, q, g in ((500, 700, 1.5, 1.0), (1100, 1500, 2.0, 0.7), (2500, 2900, 2.5, 0.35)):
        band = sweep_band(base, f0, f1, q, 256)
        for i in range(n):
            s[i] += g * band[i]
    for k in range(voices):
        start = rng.random() * length * 0.3
        dur = length * (0.4 + 0.5 * rng.random())
        pitch = 150 + rng.random() * 200
        vowel = rng.choice([(700, 1200), (400, 2000), (600, 1000)])
        mix(s, grunt(pitch, dur, vowel, seed + k, 0.25), at=start)
    for k in range(int(length * 14)):
        mix(s, snap(seed * 7 + k, 0.015, 2200, 1.2, 0.3 * rng.random(), 0.003),
            at=rng.random() * length * 0.8)
    # A crowd is warm: most of its energy under 4 kHz. The voices past the end are cut with
    # the rest, under the closing fade.
    s = Biquad("lowpass", 4000, 0.6).run(s[:n])
    out = []
    for i in range(n):
        u = i / n
        e = min(1.0, u / swell) * (1 - u) ** 0.8
        out.append(e * s[i])
    return out


def slowmo():
    # Time stretching: a deep whoosh falling in pitch with a low drone under it.
    s = whoosh(1.2, 2500, 180, 151, 0.8, 1.2)
    return mix(s, tone(1.2, 220, 70, 0.35, 0.15, 0.6, glide=1.0))


def win_sting():
    s = []
    for k, n in enumerate(["C5", "E5", "G5"]):
        mix(s, brass(note(n), 0.18, 0.5, 0.01, 0.12), at=k * 0.13)
    mix(s, brass(note("C6"), 0.4, 0.5, 0.01, 0.25), at=0.39)
    for n in ["C4", "E4", "G4", "C5", "E5", "G5"]:
        mix(s, brass(note(n), 1.6, 0.3, 0.03, 0.7), at=0.75)
    for k, n in enumerate(["C6", "G6", "C7"]):
        mix(s, chime(note(n), 1.0, 0.2, 0.35), at=0.78 + 0.08 * k)
    mix(s, thump(90, 45, 0.5, 0.6, 0.2), at=0.75)
    return s


def lose_sting():
    # Down by half steps to a low minor chord, slow and muted.
    s = []
    for k, n in enumerate(["G4", "F#4", "F4"]):
        mix(s, brass(note(n), 0.45, 0.45, 0.04, 0.35), at=k * 0.4)
    for n in ["E3", "G3", "B3", "E4"]:
        mix(s, brass(note(n), 1.5, 0.3, 0.06, 0.9), at=1.2)
    return [v for v in Biquad("lowpass", 1800).run(s)]


EFFECTS = {
    # gym
    "tap_1": lambda: tap(0.95),
    "tap_2": lambda: tap(0.985),
    "tap_3": lambda: tap(1.015),
    "tap_4": lambda: tap(1.05),
    "upgrade_click": lambda: mix(mallet(note("C6"), 0.12, 0.6, 0.03),
                                 snap(12, 0.02, 3000, 1.0, 0.35, 0.004)),
    "collect_click": lambda: mix(coin(13), mallet(note("G5"), 0.15, 0.4, 0.04)),
    **{f"purchase_{k + 1}": (lambda k=k: purchase(k)) for k in range(8)},
    "coin_1": lambda: coin(1),
    "coin_2": lambda: coin(2),
    "coin_3": lambda: coin(3),
    "count_up": count_up,
    "exercise_unlock": unlock,
    "level_up_ready": level_ready,
    "level_up_claim": fanfare,
    "bonus_appear": bonus_appear,
    "bonus_catch": bonus_catch,
    "claim": claim,
    "popup_open": popup_open,
    "popup_close": popup_close,
    "button_press": button_press,
    "button_release": button_release,
    "tab_switch": tab_switch,
    "refuse": refuse,
    "new_client": new_client,
    "big_character": big_character,
    # fight
    "countdown_tick": countdown_tick,
    "bell": bell,
    "punch_landed": punch_landed,
    "kick_landed": kick_landed,
    "get_punched": get_punched,
    "get_kicked": get_kicked,
    "power_punch_landed": power_punch_landed,
    "swing_light": lambda: swing(0.14, 900, 2600, 161),
    "swing_medium": lambda: swing(0.19, 700, 2200, 162),
    "swing_heavy": lambda: swing(0.26, 500, 1800, 163),
    "swing_kick": lambda: swing(0.3, 400, 1500, 164),
    "crowd_cheer": lambda: crowd(1.6, 0.15, 171, 8),
    "crowd_roar": lambda: crowd(3.6, 0.08, 181, 16),
    "slow_motion": slowmo,
    "win": win_sting,
    "lose": lose_sting,
}

# Clips that keep their own space: the crowd and the bell ring in the hall already.
DRY = {"crowd_cheer", "crowd_roar"}


def render(name):
    s = EFFECTS[name]()
    s = Biquad("highpass", 40).run(s)
    if name not in DRY:
        s = room(s)
    return dsp.fade_tail(s)


def main(argv):
    out = Path(argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name in argv[2:] or list(EFFECTS):
        dsp.write_wav(out / f"{name}.wav", [render(name)])


if __name__ == "__main__":
    main(sys.argv)
