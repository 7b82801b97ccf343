#pragma once
// The ears of the game: the global volume every source is scaled by, the sink that plays sound
// for real, and the log of every play (for the state dump and tests).
// The volume and the log belong to the running engine: a new Engine starts at volume 1 with an
// empty log. The sink is the host's: a runtime starts and ends without one, so the host
// sets it once its runtime has started.
#include <string>
#include <string_view>
#include <vector>

namespace kg {

class AudioSink;
class GameObject;

// One play of a clip, as logged.
struct AudioPlay {
  std::string clip;    // clip name
  std::string source;  // path of the source's object
  double time = 0;     // unscaled seconds since the engine started
  bool oneShot = false;
  float volume = 0;  // effective volume at the start: source volume x scale x listener, or 0 muted
};

class AudioListener {
 public:
  static float volume();
  // Clamped to 0 ... 1; a value that is not a number counts as 0 (silence, never noise).
  static void SetVolume(float volume);

  static void SetSink(AudioSink* sink);  // may be null; not owned
  static AudioSink* sink();

  // Oldest first. Bounded: the oldest half is dropped past 2000 entries.
  static const std::vector<AudioPlay>& Plays();
  static void ClearPlays();
  // Called by AudioSource for every play.
  static void RecordPlay(AudioPlay play);
  // The same, written into a record the log already holds (with the path of `source`, "" for
  // none), so that playing a sound allocates nothing once the log has its records.
  static void RecordPlay(std::string_view clip, const GameObject* source, double time, bool oneShot,
                         float volume);
};

}  // namespace kg
