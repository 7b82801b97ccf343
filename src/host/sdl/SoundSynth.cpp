/*
 * Synthesises the game's sounds from sines, noise and vowel resonances, and packs samples as a WAV
 * file in memory. Make picks a recipe by name, mixes its parts into a float Buffer at chosen start
 * times, and Finish scales the sum to 16 bits. The music recipes go through Music, which lays out
 * drums, bass, chords and a tune on a beat grid. Noise seeds are fixed, so a name gives the same
 * samples on each call.
 */
#include "host/sdl/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

namespace kg::host {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(SoundSynth::kRate);

// A float buffer that sounds are mixed into, then scaled to 16 bits once.
struct Buffer {
  std::vector<float> s;
  explicit Buffer(float seconds) : s(static_cast<size_t>(seconds * kRate), 0.0f) {}
  // Seconds to a sample index, rounded down; negative times become 0.
  size_t At(float t) const { return static_cast<size_t>(std::max(0.0f, t) * kRate); }

  // A sine sweeping from f0 to f1 with an exponential decay of `decay` seconds.
  void Tone(float start, float length, float f0, float f1, float amp, float decay) {
    // Phase is summed sample by sample rather than computed from t, so the wave stays continuous
    // while the frequency sweeps.
    float phase = 0;
    const size_t a = At(start), n = At(length);
    // Parts running past the buffer's end are cut, not wrapped; the other generators do the same.
    for (size_t i = 0; i < n && a + i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float f = f0 + (f1 - f0) * (t / length);
      phase += 2 * kPi * f / kRate;
      // The ramp reaches full level after 1/400 s, 2.5 ms.
      const float attack = std::min(1.0f, t * 400);  // no click at the start
      s[a + i] += amp * attack * std::exp(-t / decay) * std::sin(phase);
    }
  }
  // Noise, low-passed by `smooth` (0: white, towards 1: duller), decaying.
  void Noise(float start, float length, float amp, float decay, float smooth, uint32_t seed) {
    std::minstd_rand rng(seed);
    std::uniform_real_distribution<float> d(-1, 1);
    float y = 0;
    const size_t a = At(start), n = At(length);
    for (size_t i = 0; i < n && a + i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      // Each output keeps `smooth` of the previous one, so `smooth` must stay below 1 or the
      // random input vanishes.
      y = smooth * y + (1 - smooth) * d(rng);
      s[a + i] += amp * std::exp(-t / decay) * y;
    }
  }
  // A voiced vowel: a buzz through two resonances that glide from (a1, a2) to (b1, b2) Hz.
  void Vowel(float start, float length, float pitch0, float pitch1, float a1, float a2, float b1,
             float b2, float amp) {
    const size_t a = At(start), n = At(length);
    float phase = 0;
    float y1[2] = {0, 0}, y2[2] = {0, 0};
    for (size_t i = 0; i < n && a + i < s.size(); ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(n);
      const float pitch = pitch0 + (pitch1 - pitch0) * u;
      // Phase counts cycles here, 0 to 1, not radians as in Tone, so the pulse below can test it
      // as a fraction of the period.
      phase += pitch / kRate;
      phase -= std::floor(phase);
      // The pulse falls from 1 to -1 over the first 12% of the period, then rests at -0.1.
      const float src = phase < 0.12f ? 1.0f - phase / 0.06f : -0.1f;  // a glottal-like pulse
      // A two-pole resonator at `f` Hz: y[0] is the last output, y[1] the one before. A wider `bw`
      // makes r smaller and the ringing shorter. Each resonance needs its own `y`, kept between
      // samples.
      auto resonate = [&](float f, float bw, float in, float* y) {
        const float r = std::exp(-kPi * bw / kRate);
        const float c = 2 * r * std::cos(2 * kPi * f / kRate);
        const float out = in + c * y[0] - r * r * y[1];
        y[1] = y[0];
        y[0] = out;
        return out;
      };
      const float f1 = a1 + (b1 - a1) * u, f2 = a2 + (b2 - a2) * u;
      const float v = resonate(f1, 90, src, y1) * 0.05f + resonate(f2, 120, src, y2) * 0.03f;
      // Fades in over the first twelfth of the length and out over the last sixth.
      const float env = std::min({1.0f, u * 12, (1 - u) * 6});
      s[a + i] += amp * env * v;
    }
  }
  std::vector<int16_t> Finish(float peak = 0.85f) const {
    // The tiny starting value keeps an all-zero buffer from dividing by zero below.
    float m = 1e-6f;
    for (float v : s) m = std::max(m, std::fabs(v));
    // The loudest sample lands on `peak` of full scale: 0.85 gives about 27852. A peak above 1
    // would overflow int16_t. Because of this scaling, amplitudes within a recipe matter only
    // relative to each other.
    const float k = peak / m * 32767.0f;
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<int16_t>(std::lround(s[i] * k));
    return out;
  }
};

// Equal temperament: 0 is 440 Hz, 12 is 880 Hz and -24 is 110 Hz.
float Note(int semitonesFromA4) {
  return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// A drum-and-bass loop of `bars` bars of four beats; `minor` darkens the chords, `tempo` in bpm.
std::vector<int16_t> Music(float tempo, bool minor, int bars, const int* bassLine, uint32_t seed) {
  const float beat = 60.0f / tempo;
  // Eight bars at 112 bpm are 32 beats, about 17.1 s.
  Buffer b(beat * 4 * static_cast<float>(bars));
  for (int i = 0; i < bars * 4; ++i) {
    const float t = static_cast<float>(i) * beat;
    b.Tone(t, 0.25f, 120, 45, 0.9f, 0.09f);  // kick
    // Odd i are the second and fourth beats of a bar.
    if (i % 2 == 1)
      b.Noise(t, 0.18f, 0.35f, 0.05f, 0.3f, seed + static_cast<uint32_t>(i));  // snare
    for (int h = 0; h < 2; ++h)  // hats on the eighths
      b.Noise(t + static_cast<float>(h) * beat / 2, 0.05f, 0.12f, 0.015f, 0.0f,
              seed * 7 + static_cast<uint32_t>(i * 2 + h));
    // `bassLine` needs eight entries, one per beat, so the pattern repeats every two bars. The
    // bass plays two octaves below the root that the chords use.
    const int root = bassLine[i % 8];
    b.Tone(t, beat * 0.9f, Note(root - 24), Note(root - 24), 0.45f, beat * 0.6f);  // bass
    // Chords belong to the first and third beats but sound half a beat late, between the kicks.
    if (i % 4 == 0 || i % 4 == 2) {
      const int third = minor ? 3 : 4;
      for (int k : {0, third, 7})
        b.Tone(t + beat * 0.5f, beat * 0.45f, Note(root + k), Note(root + k), 0.12f, beat * 0.25f);
    }
  }
  // A simple hook over the last bar of every two, so the loop has a tune.
  for (int bar = 1; bar < bars; bar += 2) {
    const float t0 = static_cast<float>(bar) * 4 * beat;
    const int hook[] = {12, 14, 16, 19, 16, 14, 12, 7};
    // Eight notes, half a beat apart, fill the bar's four beats.
    for (int k = 0; k < 8; ++k)
      b.Tone(t0 + static_cast<float>(k) * beat / 2, beat * 0.45f,
             Note(hook[k] - (minor && (hook[k] % 12 == 4) ? 1 : 0)), Note(hook[k]), 0.14f,
             beat * 0.3f);
  }
  return b.Finish(0.7f);
}

}  // namespace

// Names must match exactly; an unknown one falls through to the empty result at the end.
std::vector<int16_t> SoundSynth::Make(std::string_view name) {
  if (name == "upgrade_click") {
    Buffer b(0.16f);
    b.Tone(0, 0.14f, 700, 1300, 0.8f, 0.05f);
    return b.Finish(0.6f);
  }
  if (name == "collect_click") {
    Buffer b(0.35f);
    b.Tone(0, 0.3f, 1318, 1318, 0.6f, 0.08f);
    b.Tone(0.07f, 0.28f, 1975, 1975, 0.6f, 0.1f);
    return b.Finish(0.6f);
  }
  if (name == "bell") {
    Buffer b(1.6f);
    // Three strikes 0.32 s apart, each lasting to the buffer's end, so earlier ones ring on under
    // later ones. The partials aren't whole multiples of 620 Hz, which makes the sound metallic.
    for (float start : {0.0f, 0.32f, 0.64f})
      for (auto [f, a] :
           {std::pair{620.0f, 0.6f}, {1490.0f, 0.35f}, {2210.0f, 0.25f}, {3020.0f, 0.15f}})
        b.Tone(start, 1.6f - start, f, f, a, 0.45f);
    return b.Finish();
  }
  if (name == "punch_landed" || name == "kick_landed") {
    const bool kick = name == "kick_landed";
    Buffer b(kick ? 0.4f : 0.35f);
    // The kick starts lower than the punch and decays more slowly, so it sounds heavier.
    b.Tone(0, 0.3f, kick ? 140 : 180, 50, 1.0f, kick ? 0.09f : 0.06f);
    b.Noise(0, 0.12f, 0.6f, kick ? 0.04f : 0.025f, 0.55f, kick ? 11 : 12);
    return b.Finish();
  }
  if (name == "get_punched" || name == "get_kicked") {
    const bool kick = name == "get_kicked";
    Buffer b(kick ? 0.5f : 0.45f);
    b.Tone(0, 0.25f, 160, 60, 0.8f, 0.05f);
    b.Noise(0, 0.1f, 0.5f, 0.03f, 0.5f, kick ? 21 : 22);
    // Starts 0.06 s in, so the thud is heard before the voice.
    b.Vowel(0.06f, kick ? 0.4f : 0.34f, 150, 110, 600, 1000, 450, 800, 0.9f);  // "oof"
    return b.Finish();
  }
  if (name == "power_punch_landed") {
    Buffer b(0.7f);
    b.Tone(0, 0.6f, 110, 35, 1.0f, 0.2f);
    // A long dull rumble, then a short bright crack on top of it.
    b.Noise(0, 0.5f, 0.8f, 0.12f, 0.7f, 31);
    b.Noise(0, 0.08f, 0.5f, 0.02f, 0.1f, 32);
    return b.Finish(0.9f);
  }
  if (name == "voice_fight") {
    // Stand-in shout when the recorded voice is missing: "f", a gliding "ai", a "t".
    Buffer b(1.0f);
    b.Noise(0.05f, 0.12f, 0.25f, 0.2f, 0.2f, 41);
    // The vowel starts before the "f" noise ends at 0.17 s, and stops at 0.60 s to leave a short
    // gap before the "t".
    b.Vowel(0.15f, 0.45f, 190, 150, 750, 1200, 350, 2200, 1.0f);
    b.Noise(0.62f, 0.05f, 0.4f, 0.02f, 0.0f, 42);
    return b.Finish();
  }
  if (name == "voice_ko") {
    Buffer b(1.2f);
    // A short burst just ahead of the vowel serves as the "k".
    b.Noise(0.05f, 0.04f, 0.5f, 0.015f, 0.0f, 51);
    b.Vowel(0.1f, 0.35f, 180, 170, 500, 1800, 400, 2100, 1.0f);  // "kay"
    b.Vowel(0.55f, 0.5f, 175, 130, 500, 900, 380, 750, 1.0f);    // "oh"
    return b.Finish();
  }
  if (name == "win") {
    Buffer b(2.5f);
    const int up[] = {0, 4, 7, 12, 16, 19, 24};
    // A rising run, one note every 0.12 s; long notes overlap, and the closing chord enters at 0.9
    // s and lasts to the buffer's end.
    for (int i = 0; i < 7; ++i)
      b.Tone(static_cast<float>(i) * 0.12f, 1.2f, Note(3 + up[i]), Note(3 + up[i]), 0.3f, 0.4f);
    for (int k : {0, 4, 7, 12}) b.Tone(0.9f, 1.6f, Note(15 + k), Note(15 + k), 0.25f, 0.7f);
    return b.Finish();
  }
  if (name == "lose") {
    Buffer b(2.5f);
    const int down[] = {7, 6, 5};
    for (int i = 0; i < 3; ++i)
      b.Tone(static_cast<float>(i) * 0.45f, 0.5f, Note(down[i] - 12), Note(down[i] - 12), 0.5f,
             0.5f);
    // The last note continues the semitone descent of -5, -6, -7 at -8, then slides down to -10.
    b.Tone(1.35f, 1.1f, Note(-8), Note(-10), 0.5f, 0.8f);
    return b.Finish();
  }
  if (name == "gym_music") {
    // Semitones from A4, one per beat.
    const int bass[] = {0, 0, 5, 5, 7, 7, 5, 5};
    return Music(112, false, 8, bass, 100);
  }
  if (name == "fight_music") {
    const int bass[] = {0, 0, 0, 3, 5, 5, 3, 2};
    return Music(140, true, 8, bass, 200);
  }
  return {};
}

std::vector<uint8_t> SoundSynth::Wave(const std::vector<int16_t>& samples, int rate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out(44 + dataBytes);
  // Shifting out the low byte first gives the little-endian order WAV needs, whatever the
  // machine's own order.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto put16 = [&](size_t at, uint16_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  std::memcpy(out.data(), "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
  put32(4, 36 + dataBytes);
  std::memcpy(out.data() + 8, "WAVEfmt ", 8);
  // Length of the format fields that follow, offsets 20 to 35.
  put32(16, 16);
  put16(20, 1);  // PCM
  put16(22, 1);  // mono
  put32(24, static_cast<uint32_t>(rate));
  // Bytes per second: one channel of two bytes per sample.
  put32(28, static_cast<uint32_t>(rate) * 2);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(out.data() + 36, "data", 4);
  put32(40, dataBytes);
  // The cast keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
  for (size_t i = 0; i < samples.size(); ++i) put16(44 + i * 2, static_cast<uint16_t>(samples[i]));
  return out;
}

}  // namespace kg::host
