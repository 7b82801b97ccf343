"""Makes every recorded sound of the game into assets/sounds/NAME.ogg: the effects (effects.py),
the referee (Flite's male voice through a ring's speakers, with the crowd under it) and the two
music loops (music.py). Each clip is mastered to its family's loudness under a peak ceiling, then
encoded as Ogg Vorbis and checked once more after decoding, as the game will hear it.

  build.py [NAME...]     every clip, or only the named ones"""

import shutil
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(HERE))
import dsp  # noqa: E402
import effects  # noqa: E402
import music  # noqa: E402

OUT = ROOT / "assets" / "sounds"
SOUNDFONTS = ["/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"]

# Loudness of each family in LUFS. The music sits under the effects, the referee above them.
TARGET = {"effect": -18.0, "voice": -16.0, "music": -20.0}
CEILING_DB = -1.5  # before encoding; the decoded file must stay under -1 dBFS
QUALITY = {"effect": "3", "voice": "3", "music": "1"}

# The referee's lines: what Flite says for each clip.
VOICES = {
    "voice_fight": "Fight!",
    "voice_ko": "Kay. Oh!",
    "voice_3": "Three!",
    "voice_2": "Two!",
    "voice_1": "One!",
}
MUSIC = {"gym_music": "gym.py", "fight_music": "fight.py"}


def family(name):
    if name in VOICES:
        return "voice"
    if name in MUSIC:
        return "music"
    return "effect"


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def voice(name, tmp):
    """The line spoken slowly and low, then the arena: a speaker's narrow band, its push in the
    presence range, compression, a little drive, a hall and the crowd murmuring beneath."""
    raw = tmp / f"{name}-raw.wav"
    run(["flite", "-voice", "rms", "--setf", "duration_stretch=1.35", "--setf",
         "int_f0_target_mean=92", "--setf", "int_f0_target_stddev=18", "-t", VOICES[name],
         "-o", str(raw)])
    pa = tmp / f"{name}-pa.wav"
    run(["sox", str(raw), "-r", "44100", "-c", "1", str(pa), "pad", "0.05", "0",
         "highpass", "160", "lowpass", "6000", "equalizer", "2600", "1q", "+6",
         "equalizer", "300", "1q", "+3", "compand", "0.005,0.12", "6:-40,-25,-10", "-6", "-90",
         "0.01", "overdrive", "4", "8", "gain", "-6", "reverb", "45", "40", "85", "100", "30",
         "echo", "0.8", "0.8", "170", "0.22", "pad", "0", "0.6"])
    speech, _ = dsp.read_wav(pa)
    crowd = effects.crowd(len(speech[0]) / dsp.RATE, 0.05, 200 + len(name), 10)
    crowd = dsp.Biquad("lowpass", 2500).run(crowd)[:len(speech[0])]
    fade = int(0.4 * dsp.RATE)
    for i in range(min(fade, len(crowd))):
        crowd[len(crowd) - 1 - i] *= i / fade
    scale = dsp.peak([speech[0]]) / max(1e-9, dsp.peak([crowd]))
    return dsp.fade_tail(dsp.mix(speech[0], crowd, gain=0.16 * scale))


def master(channels, fam):
    """Gain to the family's loudness, then the soft limiter; twice, since limiting takes a
    little loudness off a clip with sharp peaks."""
    ceiling = 10 ** (CEILING_DB / 20)
    for _ in range(3):
        lufs = dsp.loudness(channels)
        gain = 10 ** ((TARGET[fam] - lufs) / 20)
        channels = [dsp.soft_limit([v * gain for v in ch], ceiling) for ch in channels]
    return channels


def encode(channels, fam, out, tmp):
    """Ogg Vorbis of `channels`; lowered and encoded again while the decoded peak is over -1 dBFS
    (the encoder's ripple can lift a peak by a few tenths of a dB)."""
    wav = tmp / (out.stem + ".wav")
    for _ in range(6):
        dsp.write_wav(wav, channels)
        # A serial number of the clip's own: the same samples encode to the same file, so a
        # run that changes one sound leaves the others' files as they were.
        serial = str(zlib.crc32(out.stem.encode()) & 0x7FFFFFFF)
        run(["oggenc", "-Q", "-q", QUALITY[fam], "-s", serial, "-o", str(out), str(wav)])
        decoded = tmp / (out.stem + "-decoded.wav")
        run(["oggdec", "-Q", "-o", str(decoded), str(out)])
        back, _ = dsp.read_wav(decoded)
        if dsp.peak(back) < 10 ** (-1.1 / 20):
            return
        channels = [[v * 10 ** (-0.3 / 20) for v in ch] for ch in channels]
    raise SystemExit(f"build: {out.name} still peaks over -1 dBFS after encoding")


def main(names):
    missing = [t for t in ("flite", "sox", "oggenc", "oggdec", "fluidsynth") if not shutil.which(t)]
    if missing:
        raise SystemExit("make-sounds: needs " + ", ".join(missing) +
                         " (scripts/make-sounds says which Debian packages)")
    soundfont = next((f for f in SOUNDFONTS if Path(f).exists()), None)
    if soundfont is None:
        raise SystemExit("make-sounds: needs a General MIDI SoundFont (apt-get install "
                         "fluid-soundfont-gm)")
    every = list(effects.EFFECTS) + list(VOICES) + list(MUSIC)
    unknown = [n for n in names if n not in every]
    if unknown:
        raise SystemExit("make-sounds: no sound named " + ", ".join(unknown))
    OUT.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as t:
        tmp = Path(t)
        for name in names or every:
            fam = family(name)
            if fam == "effect":
                channels = [effects.render(name)]
            elif fam == "voice":
                channels = [voice(name, tmp)]
            else:
                wav = tmp / f"{name}-loop.wav"
                bars, seconds = music.render(ROOT / "assets" / "music" / MUSIC[name], soundfont,
                                             wav)
                channels, _ = dsp.read_wav(wav)
            encode(master(channels, fam), fam, OUT / f"{name}.ogg", tmp)
            print(f"make-sounds: {name}.ogg")


if __name__ == "__main__":
    main(sys.argv[1:])
