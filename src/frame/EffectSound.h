#pragma once
#include <cstdint>

// Index into AudioManager::effectSounds: the game's answers to a player's actions that the
// SoundName table has no slot for. Each entry holds one clip or several: several are copies
// that differ a little in pitch (one is picked at random) or steps that rise (picked by a step
// the caller gives, such as a purchase's level).
enum class EffectSound : std::int32_t {
  Tap = 0,             // the character tapped; 4 pitches
  CoinLand = 1,        // a group of money reaching the counter; 3 pitches
  CountUp = 2,         // the counter rolling up to a reward
  Purchase = 3,        // a speed or weight level bought; 8 steps rising with the level
  ExerciseUnlock = 4,  // a new exercise bought
  LevelUpReady = 5,    // the level bar full: a level-up waits to be claimed
  LevelUpClaim = 6,    // the level-up reward claimed (a fanfare)
  BonusAppear = 7,     // the flying bonus starts a flight
  BonusCatch = 8,      // the flying bonus paid
  Claim = 9,           // a reward collected: a match's result, a client's earnings
  PopupOpen = 10,
  PopupClose = 11,
  ButtonPress = 12,    // a finger down on a control that can be used
  ButtonRelease = 13,  // and lifted over it
  TabSwitch = 14,
  Refuse = 15,          // a press on a control that cannot be used now (locked, unaffordable)
  NewClient = 16,       // a tournament won: the next client joins
  BigCharacter = 17,    // the character grows big
  CountdownTick = 18,   // each number of the fight's countdown
  CountdownVoice = 19,  // the referee calling it: "one", "two", "three" (step = number - 1)
  SwingLight = 20,      // a blow thrown: the left jab
  SwingMedium = 21,     // the right cross
  SwingHeavy = 22,      // the body punch and the finishing moves
  SwingKick = 23,
  CrowdCheer = 24,  // a blow landed
  CrowdRoar = 25,   // the knock-out
  SlowMotion = 26,  // the finishing move's slow motion begins
};

inline constexpr int kEffectSoundCount = 27;
