"""The fight's music: a driving theme in A minor, 140 beats a minute, 28 bars (48 s) that loop.
Same notation as gym.py (read by scripts/sound/score.py)."""

TEMPO = 140
INSTRUMENTS = {  # General MIDI programs, counted from 0
    "melody": 61,  # brass section
    "counter": 81,  # saw lead, answers the brass in B
    "keys": 48,  # string ensemble
    "guitar": 29,  # overdriven guitar, power-chord chugs
    "bass": 38,  # synth bass
}
VOLUMES = {"melody": 104, "counter": 80, "keys": 70, "guitar": 74, "bass": 108, "drums": 110}

SECTIONS = {
    "A": {
        "chords": "| Am | Am | F | G | Am | Am | F | E |",
        "melody": (
            "| A4.1 r.0.5 A4.0.5 C5.1 E5.1 | D5.1.5 C5.0.5 B4.2 "
            "| A4.1 r.0.5 A4.0.5 C5.1 F5.1 | E5.3 r.1 "
            "| A4.1 r.0.5 A4.0.5 C5.1 E5.1 | A5.1.5 G5.0.5 E5.2 "
            "| F5.1 E5.1 D5.1 C5.1 | B4.2 G#4.2 |"
        ),
        "bass": "drive",
        "keys": "pads",
        "guitar": "chugs",
        "drums": {
            "kick": "| o---x---o---x--- " * 8 + "|",
            "snare": "| ----o-------o--- " * 7 + "| ----o-------o-xx |",
            "hat": "| x-xxx-xxx-xxx-xx " * 8 + "|",
            "crash": "| o--------------- " + "| ---------------- " * 7 + "|",
        },
    },
    "B": {
        "chords": "| Dm | Am | G | C | Dm | Am | Bb | E |",
        "melody": (
            "| F5.2 E5.1 D5.1 | E5.2 C5.2 | D5.2 B4.1 G4.1 | C5.3 r.1 "
            "| F5.2 A5.1 F5.1 | E5.2 C5.1 A4.1 | Bb4.1 D5.1 F5.1 Bb5.1 | G#5.2 E5.2 |"
        ),
        "counter": (
            "| r.2 A5.0.5 G5.0.5 F5.1 | r.2 E5.0.5 D5.0.5 C5.1 | r.2 B5.0.5 A5.0.5 G5.1 "
            "| r.2 G5.0.5 E5.0.5 C5.1 | r.2 A5.0.5 G5.0.5 F5.1 | r.2 E5.0.5 D5.0.5 C5.1 "
            "| r.2 D6.0.5 C6.0.5 Bb5.1 | B5.2 G#5.2 |"
        ),
        "bass": "drive",
        "keys": "pads",
        "guitar": "chugs",
        "drums": {
            "kick": "| o---x---o-x-x--- " * 8 + "|",
            "snare": "| ----o-------o--x " * 7 + "| ----o---o-o-oooo |",
            "hat": "| x-x-x-x-x-x-x-x- " * 8 + "|",
            "ride": "| o---o---o---o--- " * 8 + "|",
            "crash": "| o--------------- " + "| ---------------- " * 7 + "|",
        },
    },
    "C": {
        # The breath before the last charge: toms and the strings alone, then the build.
        "chords": "| F | G | Am | E |",
        "melody": "| A4.4 | B4.4 | C5.4 | B4.2 G#4.2 |",
        "bass": "roots",
        "keys": "pads",
        "drums": {
            "kick": "| o-------o------- " * 3 + "| o-o-o-o-o-o-o-o- |",
            "tom": "| ----o-----o-o--- " * 3 + "| --------oooooooo |",
            "hat": "| x---x---x---x--- " * 4 + "|",
        },
    },
}

FORM = ["A", "B", "C", "A"]  # 8 + 8 + 4 + 8 bars
VARIATIONS = {}
