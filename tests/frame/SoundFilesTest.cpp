// Every clip the game scene names is a committed file of assets/sounds/, as long as the scene
// says: the model ends a sound (and lets a source play the next) by the clip's length, so a
// length that drifts from its file cuts a sound or leaves a gap the player hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "frame/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "support/GameSceneOnRuntime.h"

namespace {

// The length in seconds of an Ogg Vorbis file: the last page's granule position (samples)
// over the rate of the identification header. -1 when the file is not Ogg Vorbis.
double OggSeconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  const char ident[] = "\x01vorbis";
  auto at = std::search(bytes.begin(), bytes.end(), ident, ident + 7);
  if (at == bytes.end() || bytes.end() - at < 16) return -1;
  std::uint32_t rate = 0;
  std::memcpy(&rate, &*(at + 12), 4);
  std::int64_t granule = -1;
  for (std::size_t i = 0; i + 14 <= bytes.size(); ++i)
    if (std::memcmp(&bytes[i], "OggS", 4) == 0) std::memcpy(&granule, &bytes[i + 6], 8);
  return rate > 0 && granule >= 0 ? static_cast<double>(granule) / rate : -1;
}

TEST(SoundFiles, EveryClipOfTheSceneIsACommittedFileOfItsLength) {
  kg::Runtime runtime;
  kg::test::OpenGameSceneOn(runtime);
  const AudioManager* audio = AudioManager::Instance;
  ASSERT_NE(audio, nullptr);
  std::map<std::string, float> clips;
  auto add = [&](const std::shared_ptr<const kg::AudioClip>& c) {
    if (c) clips[c->name] = c->length;
  };
  add(audio->upgradeClick);
  add(audio->collectClick);
  add(audio->idleBGMSource->clip);
  for (const auto& c : audio->gameSounds) add(c);
  for (const auto& list : audio->effectSounds)
    for (const auto& c : list) add(c);
  EXPECT_GE(clips.size(), 50u);
  for (const auto& [name, length] : clips) {
    const std::string file = std::string(KG_SOURCE_DIR) + "/assets/sounds/" + name + ".ogg";
    const double seconds = OggSeconds(file);
    ASSERT_GT(seconds, 0) << file << " is missing or not Ogg Vorbis";
    // The scene rounds to hundredths.
    EXPECT_NEAR(length, seconds, 0.006) << name;
  }
}

}  // namespace
