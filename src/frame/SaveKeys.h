#pragma once
// Every key the game keeps in the save store: its type, its default and the values it may hold.
// The game reads and writes the store only through here.
//
// A save can hold anything: an edited file, another tool's rows, an older version's bug. So a
// read checks the stored value against the key's range; one outside it (or of another type, or
// not a number) is replaced, by the default or by the nearest bound, with one log line naming the
// key, the stored value and what was used, and play goes on. Nothing is written back by a read:
// the game's next save writes the value it used.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// What a stored value outside its key's range becomes.
enum class SaveReplace { Clamp, Default };

// The rule of one int key (or of a family of them: the name then is the prefix of each).
struct SaveIntKey {
  std::string_view name;
  std::int32_t def;
  std::int32_t min;
  std::int32_t max;
  SaveReplace replace = SaveReplace::Clamp;
  // The same key with a tighter range, for a bound only the tables know (the number of
  // clients); the range never widens.
  SaveIntKey Within(std::int32_t lo, std::int32_t hi) const;
};

struct SaveFloatKey {
  std::string_view name;
  float def;
  float min;
  float max;
  SaveReplace replace = SaveReplace::Clamp;  // NaN and infinities always read as the default
};

struct SaveStringKey {
  std::string_view name;
  std::string_view def;
  std::size_t maxBytes;
  bool digitsOnly = false;  // a decimal count, as "LastClaim"+N holds
};

class SaveKeys {
 public:
  using Replace = SaveReplace;
  using Int = SaveIntKey;
  using Float = SaveFloatKey;
  using String = SaveStringKey;

  // A key read as the default; a name suffix makes a key of a family ("exercise" and 3 make
  // "exercise3").
  static std::int32_t Read(const Int& key);
  static std::int32_t Read(const Int& key, int suffix);
  static float Read(const Float& key);
  static std::string Read(const String& key);
  static std::string Read(const String& key, int suffix);
  static void Write(const Int& key, std::int32_t value);
  static void Write(const Int& key, int suffix, std::int32_t value);
  static void Write(const Float& key, float value);
  static void Write(const String& key, std::string_view value);
  static void Write(const String& key, int suffix, std::string_view value);

  // The part panels' level keys by name ("levelArmSpeed" and the like); throws std::logic_error
  // for a name that is not one of them.
  static const Int& Level(std::string_view name);

  // Every key (and every family, by its prefix) for tools and the tests of stored values.
  struct Entry {
    enum class Kind { Int, Float, String } kind;
    const void* key;  // Int, Float or String by kind
    bool family;      // the name is a prefix followed by a number
  };
  static const Entry* begin();
  static const Entry* end();

  // Upper bounds no real save comes near, chosen so that the game's arithmetic on a value
  // (a level plus one, a level times 200) cannot overflow.
  static constexpr std::int32_t kMaxLevel = 100000;
  static constexpr std::int32_t kMaxPlayerLevel = 1000000;
  static constexpr std::int32_t kMaxClients = 1000;
  static constexpr float kMaxFloat = std::numeric_limits<float>::max();

  // Money and the upgrade levels of the part panels.
  static constexpr Float energyCurrent{"energyCurrent", 0.f, 0.f, kMaxFloat};
  static constexpr String energyCurrentExact{"energyCurrentExact", "", 64};
  // A stored 0 is a level the game reads as 1, so 0 is within range here.
  static constexpr Int levelArmSpeed{"levelArmSpeed", 1, 0, kMaxLevel};
  static constexpr Int levelArmWeight{"levelArmWeight", 1, 0, kMaxLevel};
  static constexpr Int levelArmExercise{"levelArmExercise", 1, 0, kMaxLevel};
  static constexpr Int levelLegSpeed{"levelLegSpeed", 1, 0, kMaxLevel};
  static constexpr Int levelLegWeight{"levelLegWeight", 1, 0, kMaxLevel};
  static constexpr Int levelLegExercise{"levelLegExercise", 1, 0, kMaxLevel};
  static constexpr Int levelBodySpeed{"levelBodySpeed", 1, 0, kMaxLevel};
  static constexpr Int levelBodyWeight{"levelBodyWeight", 1, 0, kMaxLevel};
  static constexpr Int levelBodyExercise{"levelBodyExercise", 1, 0, kMaxLevel};
  static constexpr Int currentLevelSpeed{"currentLevelSpeed", 0, 0, kMaxLevel};
  static constexpr Int currentLevelWeight{"currentLevelWeight", 0, 0, kMaxLevel};
  static constexpr Int numPartUnlock{"numPartUnlock", 3, 0, 3};
  static constexpr Int numPartOpening{"numPartOpening", 0, 0, 2, Replace::Default};

  // Carried values: loaded and written back, never used; any value a float or int holds.
  static constexpr Float exerciseArmProgress{"exerciseArmProgress", 0.f, -kMaxFloat, kMaxFloat};
  static constexpr Float exerciseLegProgress{"exerciseLegProgress", 0.f, -kMaxFloat, kMaxFloat};
  static constexpr Float exerciseBodyProgress{"exerciseBodyProgress", 0.f, -kMaxFloat, kMaxFloat};
  static constexpr Int totalDiamond{"totalDiamond", 0, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max()};
  static constexpr Int isLevelUp{"isLevelUp", 0, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
  static constexpr Float muscleBapChan{"muscleBapChan", 0.f, -kMaxFloat, kMaxFloat};
  static constexpr Float muscleDui{"muscleDui", 0.f, -kMaxFloat, kMaxFloat};
  static constexpr Float muscleBaptay{"muscleBaptay", 0.f, -kMaxFloat, kMaxFloat};
  static constexpr Float muscleVai{"muscleVai", 0.f, -kMaxFloat, kMaxFloat};
  static constexpr Float muscleLung{"muscleLung", 0.f, -kMaxFloat, kMaxFloat};
  static constexpr Float muscleNguc{"muscleNguc", 0.f, -kMaxFloat, kMaxFloat};
  static constexpr Float partTay{"partTay", 0.f, -kMaxFloat, kMaxFloat};
  static constexpr Float partChan{"partChan", 0.f, -kMaxFloat, kMaxFloat};
  static constexpr Float partNguc{"partNguc", 0.f, -kMaxFloat, kMaxFloat};

  // The time of the last save, local, as the clock writes it. Room beside it for the offline
  // measure's own stamp.
  static constexpr String dateTimeExit{"dateTimeExit", "", 64};
  // The offline measure's own stamp: whole seconds since 1970-01-01 UTC (OfflineEarnings).
  static constexpr String dateTimeExitUtc{"dateTimeExitUtc", "", 20, true};
  // Seconds away the welcome-back popup showed and the player has not collected yet.
  static constexpr Int offlinePendingSeconds{"offlinePendingSeconds", 0, 0, 7200, Replace::Default};

  // Settings switches: 1 on, 0 off (the popup's own two: 0 on, 1 off).
  static constexpr Int musicStatus{"musicStatus", 1, 0, 1, Replace::Default};
  static constexpr Int soundStatus{"soundStatus", 1, 0, 1, Replace::Default};
  static constexpr Int vibrationStatus{"vibrationStatus", 1, 0, 1, Replace::Default};
  static constexpr Int notiStatus{"notiStatus", 1, 0, 1, Replace::Default};
  static constexpr Int feedbackStatus{"feedbackStatus", 1, 0, 1, Replace::Default};
  static constexpr Int musicState{"musicState", 0, 0, 1, Replace::Default};
  static constexpr Int soundState{"soundState", 0, 0, 1, Replace::Default};

  // The player.
  static constexpr Int tutorialStep{"tutorialStep", 0, 0, 1000};
  static constexpr Float playerExp{"playerExp", 0.f, 0.f, kMaxFloat};
  static constexpr Int playerLevel{"playerLevel", 1, 1, kMaxPlayerLevel};
  // Room left above for the upgrades' 5 to 7 a purchase.
  static constexpr Int playerPower{"playerPower", 50, 0, 2000000000};
  // Any value but 0 is a start already made: clamping keeps a second first-start grant away.
  static constexpr Int firstTimePlayer{"firstTimePlayer", 0, 0, 1};
  static constexpr Int playerSize{"playerSize", 0, 0, 2, Replace::Default};

  // Clients and matches; the roster tightens the client keys to the tables' clients.
  static constexpr Int lastClientID{"lastClientID", 0, 0, kMaxClients - 1, Replace::Default};
  static constexpr Int lastUnlockedClient{"lastUnlockedClient", 0, 0, kMaxClients};
  static constexpr Int lastUnlockedMatch{"lastUnlockedMatch", 0, 0, 5 * kMaxClients};
  static constexpr Int newCustomerBoard{"newCustomerBoard", 0, 0, 1};
  static constexpr Int justNew{"justNew", 0, 0, 1};
  static constexpr Int FirstNewClientTutorial{"FirstNewClientTutorial", 0, 0, 1};
  static constexpr Int notificationAlert{"notificationAlert", 0, 0, 1, Replace::Default};  // +N
  static constexpr String LastClaim{"LastClaim", "0", 20, true};                           // +N

  // Exercises.
  static constexpr Int lastSelectedExercise{"lastSelectedExercise", 0, 0, 99, Replace::Default};
  static constexpr Int exercise{"exercise", 0, 0, 1, Replace::Default};  // +N
};
