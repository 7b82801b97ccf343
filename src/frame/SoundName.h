#pragma once
#include <cstdint>

// Index into AudioManager::gameSounds: entry n is the clip of the member whose value is n.
// Win and Lose have slots but nothing plays them.
enum class SoundName : std::int32_t {
  FightingBackground = 0,
  VoiceFight = 1,
  Bell = 2,
  KickLanded = 3,
  PunchLanded = 4,
  GetKicked = 5,
  GetPunched = 6,
  PowerPunchLanded = 7,
  VoiceKO = 8,
  Win = 9,
  Lose = 10,
};

inline constexpr int kSoundNameCount = 11;
