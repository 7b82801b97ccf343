#pragma once
// The two players the gym and fight benchmarks measure: a fresh one (the intro seen, nothing
// else) and a returning one far along, as most of a player's hours are spent: past the
// tutorial, every exercise bought, high levels and a rich purse (the gallery's far-along gym).
#include <functional>

#include "platform/store/Prefs.h"

namespace bench {

enum class Player { Fresh = 0, Returning = 1 };

inline std::function<void()> SeedStore(Player player) {
  return [player] {
    kg::Prefs::SetInt("justNew", 1);
    if (player == Player::Fresh) return;
    kg::Prefs::SetInt("tutorialStep", 99);
    kg::Prefs::SetInt("playerLevel", 24);
    kg::Prefs::SetInt("levelArmSpeed", 38);
    kg::Prefs::SetInt("levelArmWeight", 41);
    kg::Prefs::SetInt("levelLegSpeed", 30);
    kg::Prefs::SetInt("levelLegWeight", 41);
    kg::Prefs::SetInt("levelBodySpeed", 22);
    kg::Prefs::SetInt("levelBodyWeight", 25);
    for (const char* exercise :
         {"exercise1", "exercise2", "exercise3", "exercise4", "exercise5", "exercise6"})
      kg::Prefs::SetInt(exercise, 1);
    kg::Prefs::SetInt("lastSelectedExercise", 2);
    kg::Prefs::SetFloat("energyCurrent", 8.5e7f);
    kg::Prefs::SetInt("newCustomerBoard", 1);
    kg::Prefs::SetInt("lastUnlockedClient", 3);
    kg::Prefs::SetInt("lastUnlockedMatch", 17);
  };
}

inline const char* NameOf(Player player) {
  return player == Player::Fresh ? "fresh" : "returning";
}

}  // namespace bench
