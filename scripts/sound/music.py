"""Renders a score of assets/music/ into a seamless loop: MIDI through FluidSynth with a General
MIDI SoundFont, then the tail that rings past the loop's end (reverb, releases) is folded back
onto its start, so the last sample runs into the first as the music itself would continue.

  music.py SCORE.py SOUNDFONT OUT.wav      writes a 44.1 kHz stereo 16-bit WAVE, unmastered"""

import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import dsp  # noqa: E402
import score as scorelib  # noqa: E402

TAIL_SECONDS = 4  # silence rendered after the last bar for the ring-out to land in


def render(score_path, soundfont, out):
    score = scorelib.load(score_path)
    notes, bar_count = scorelib.events(score)
    loop = int(round(bar_count * 4 * 60 / score.TEMPO * dsp.RATE))
    with tempfile.TemporaryDirectory() as tmp:
        mid = Path(tmp) / "score.mid"
        scorelib.write_midi(mid, score, notes)
        raw = Path(tmp) / "raw.wav"
        subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(dsp.RATE),
                        "-o", "synth.reverb.room-size=0.5", "-F", str(raw), "-O", "s16",
                        "-T", "wav", str(soundfont), str(mid)], check=True,
                       stdout=subprocess.DEVNULL)
        channels, rate = dsp.read_wav(raw)
    if rate != dsp.RATE or len(channels) != 2:
        raise SystemExit(f"music: FluidSynth wrote {len(channels)} channels at {rate} Hz")
    looped = []
    for ch in channels:
        ch = ch + [0.0] * max(0, loop - len(ch))
        body, tail = ch[:loop], ch[loop:]
        for i, v in enumerate(tail[:loop]):
            body[i] += v
        looped.append(body)
    dsp.write_wav(out, looped)
    return bar_count, loop / dsp.RATE


if __name__ == "__main__":
    bars, seconds = render(*sys.argv[1:4])
    print(f"music: {sys.argv[3]}: {bars} bars, {seconds:.1f} s")
