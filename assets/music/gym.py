"""The gym's music: an easy funk groove in C major to train to, 100 beats a minute, 28 bars
(67.2 s) that loop. Rendered by scripts/sound/music.py (see docs/sound.md).

Notation (read by scripts/sound/score.py):
  a line is one bar per '|'-separated cell; in a cell, notes are NAME.BEATS (E5.1 is a quarter,
  G4.0.5 an eighth), chords join names with '+', 'r' is a rest; a note ending in '~' is
  played softer (a ghost note).
  drums are 16-step grids a bar: x is a hit, o an accent, - nothing.
  `chords` names each bar's harmony; the bass and the comping read it.
"""

TEMPO = 100
INSTRUMENTS = {  # General MIDI programs, counted from 0
    "melody": 11,  # vibraphone
    "counter": 73,  # flute, for the second time through
    "keys": 4,  # electric piano
    "guitar": 27,  # clean electric guitar, off-beat chops
    "bass": 33,  # finger-picked electric bass
}
VOLUMES = {"melody": 100, "counter": 72, "keys": 76, "guitar": 60, "bass": 104, "drums": 96}

SECTIONS = {
    "A": {
        "chords": "| Cmaj7 | Am7 | Dm7 | G7 | Cmaj7 | Am7 | Dm7 G7 | C6 |",
        "melody": (
            "| r.1 E5.0.5 G5.0.5 A5.1 G5.1 | E5.1.5 C5.0.5 D5.2 "
            "| r.1 F5.0.5 A5.0.5 C6.1 A5.1 | G5.3 r.1 "
            "| r.1 E5.0.5 G5.0.5 A5.1 G5.0.5 E5.0.5 | C6.1.5 B5.0.5 A5.2 "
            "| F5.1 E5.1 D5.1 B4.1 | C5.3 r.1 |"
        ),
        "bass": "walk",
        "keys": "stabs",
        "guitar": "chops",
        "drums": {
            "kick": "| o-----x-x---x--- " * 8 + "|",
            "snare": "| ----o-------o--x " * 7 + "| ----o-------o-xx |",
            "hat": "| x-x-x-x-x-x-x-x- " * 8 + "|",
            "openhat": "| -------------x-- " * 8 + "|",
        },
    },
    "B": {
        "chords": "| Fmaj7 | Em7 | Dm7 | G7 | Fmaj7 | Em7 | Am7 D7 | Gsus G7 |",
        "melody": (
            "| A5.1.5 G5.0.5 F5.1 E5.1 | G5.2 E5.1 r.1 "
            "| F5.1 E5.0.5 D5.0.5 C5.1 D5.1 | B4.2 G4.1 r.1 "
            "| A5.1.5 G5.0.5 F5.1 A5.1 | C6.2 B5.1 G5.1 "
            "| A5.1 G5.1 F#5.1 A5.1 | G5.3 r.1 |"
        ),
        "counter": (
            "| C5.4 | B4.4 | A4.4 | B4.4 | C5.4 | B4.4 | C5.2 F#4.2 | G4.4 |"
        ),
        "bass": "walk",
        "keys": "pads",
        "guitar": "chops",
        "drums": {
            "kick": "| o-----x---x-x--- " * 8 + "|",
            "snare": "| ----o--x----o--- " * 7 + "| ----o---o-o-oooo |",
            "hat": "| x-xxx-xxx-xxx-xx " * 8 + "|",
            "ride": "| o-------o------- " * 8 + "|",
        },
    },
    "C": {
        # The turn back: the band drops to bass, keys and a lighter beat before A comes again.
        "chords": "| Am7 | Fmaj7 | Dm7 | G7 |",
        "melody": "| E5.2 r.2 | F5.2 r.2 | D5.1 F5.1 A5.1 C6.1 | B5.2 G5.1 r.1 |",
        "bass": "roots",
        "keys": "pads",
        "drums": {
            "kick": "| o-------o------- " * 3 + "| o-------o---x-x- |",
            "snare": "| ----x-------x--- " * 3 + "| ----o---x-x-oooo |",
            "hat": "| x-x-x-x-x-x-x-x- " * 4 + "|",
        },
    },
}

FORM = ["A", "B", "C", "A"]  # 8 + 8 + 4 + 8 bars; the last A leads into the first
# The second A carries the flute line of B an octave up as a counter-melody.
VARIATIONS = {3: {"counter": "| G5.4 | E5.4 | F5.4 | D5.4 | E5.4 | C5.4 | F5.2 B4.2 | C5.4 |"}}
