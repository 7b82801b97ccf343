"""The mastering check on small clips made to pass or to break one rule each: a check that
cannot fail would pass a clipping or clicking clip into the game."""

import contextlib
import io
import math
import random
import tempfile
import unittest
from pathlib import Path

import measure
from loudness import loudness

RATE = 44100


def write(path, channels, rate=RATE):
    import struct
    import wave
    with wave.open(str(path), "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(rate)
        frames = bytearray()
        for i in range(len(channels[0])):
            for ch in channels:
                frames += struct.pack("<h", int(round(max(-1, min(1, ch[i])) * 32767)))
        w.writeframes(bytes(frames))


def blip(freq, seconds, amp):
    n = int(seconds * RATE)
    return [amp * math.sin(2 * math.pi * freq * i / RATE) * math.exp(-4 * i / n)
            for i in range(n)]


def loop(seconds, click=False):
    """A chord that loops whole: each partial fits a whole number of cycles in the loop, so its
    last sample runs into the first. With `click` the loop is cut short mid-cycle."""
    n = int(seconds * RATE)
    rng = random.Random(3)
    ch = [0.0] * n
    for cycles in (220 * seconds, 330 * seconds, 440 * seconds):
        ph = rng.random()
        for i in range(n):
            ch[i] += 0.2 * math.sin(2 * math.pi * (cycles * i / n + ph))
    if click:
        ch = ch[: n - 37]
    return [ch, list(ch)]


class MasteringCheck(unittest.TestCase):
    # Small clips keep the test quick: a 2-s loop stands for the game's long ones.
    def run_check(self, clips, described=None, min_loop=1.5, budget=10**8):
        with tempfile.TemporaryDirectory() as tmp:
            sounds = Path(tmp) / "sounds"
            sounds.mkdir()
            for name, channels in clips.items():
                if channels is None:  # the same clip at half the rate
                    write(sounds / f"{name}.wav", [blip(1200, 0.5, 0.28)], RATE // 2)
                else:
                    write(sounds / f"{name}.wav", channels)
            doc = Path(tmp) / "sound.md"
            names = described if described is not None else list(clips)
            rows = "\n".join(f"| `{n}` | a test | | | | | |" for n in names)
            doc.write_text(f"{measure.BEGIN}\n{rows}\n{measure.END}\n")
            err = io.StringIO()
            with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(err):
                status = measure.main(["--sounds", str(sounds), "--doc", str(doc), "--min-loop",
                                       str(min_loop), "--budget", str(budget)])
            return status, err.getvalue()

    def good(self):
        return {
            "tap": [blip(900, 0.3, 0.3)],
            "coin": [blip(2000, 0.3, 0.3)],
            "bell": [blip(1200, 0.5, 0.28)],
            "gym_music": loop(2),
        }

    def test_clips_within_the_rules_pass(self):
        status, err = self.run_check(self.good())
        self.assertEqual(status, 0, err)

    def test_each_broken_rule_is_named(self):
        cases = [
            ("a clip over -1 dBFS", {"tap": [blip(900, 0.3, 1.0)]}, "tap.wav: peaks at"),
            ("an effect far quieter than the others", {"coin": [blip(2000, 0.3, 0.05)]},
             "coin.wav: -"),
            ("a loop that clicks at its seam", {"gym_music": loop(2, click=True)},
             "the loop's seam steps"),
            ("a loop too short", {"gym_music": loop(1)}, "loops last at least"),
            ("music in mono", {"gym_music": loop(2)[:1]}, "music is stereo"),
            ("a clip at another rate", {"bell": None}, "bell.wav: 22050 Hz"),
        ]
        for what, change, message in cases:
            with self.subTest(what):
                clips = self.good()
                clips.update(change)
                status, err = self.run_check(clips)
                self.assertEqual(status, 1, what)
                self.assertIn(message, err)

    def test_clips_over_the_download_budget_fail(self):
        status, err = self.run_check(self.good(), budget=100_000)
        self.assertEqual(status, 1)
        self.assertIn("over the 100000-byte budget", err)

    def test_a_clip_the_doc_does_not_describe_fails(self):
        status, err = self.run_check(self.good(), described=["tap", "coin", "gym_music"])
        self.assertEqual(status, 1)
        self.assertIn("bell.wav: no row in the doc", err)

    def test_loudness_matches_the_reference_tone(self):
        # A full-scale 1 kHz sine in one channel reads -3.01 LUFS by the measure's definition.
        tone = [math.sin(2 * math.pi * 1000 * i / RATE) for i in range(RATE * 2)]
        self.assertAlmostEqual(loudness([tone]), -3.01, delta=0.05)


if __name__ == "__main__":
    unittest.main()
