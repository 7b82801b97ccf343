#pragma once
// What the player must be told about the save, for the game's notice banner to show: a save (or
// a journal) moved aside and where it is kept, stored values repaired on reading, saving that
// fails. Each kind holds its detail lines in the order they were posted; the banner composes
// them. Main thread only; the runtime empties it at the start and the end of every run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kg {

class StoreNotices {
 public:
  // In the order the banner shows them, most urgent first.
  enum class Kind { CannotSave = 0, MovedAside = 1, Repaired = 2 };
  static constexpr int kKinds = 3;
  // Detail lines kept per kind; later ones are only counted (a save of hand-edited keys can
  // repair hundreds).
  static constexpr std::size_t kMaxDetails = 8;

  struct Notice {
    std::vector<std::string> details;
    std::size_t count = 0;  // every detail posted, kept or not
  };

  // Adds a detail line to the kind's notice; a line it holds already changes nothing.
  static void Post(Kind kind, const std::string& detail);
  // The kind's notice with this one line in place of what it held.
  static void Replace(Kind kind, const std::string& detail);
  static void Clear(Kind kind);
  // Null when the kind has nothing to say.
  static const Notice* Find(Kind kind);
  // Changes with every post, replacement or clear, so a banner redraws only then.
  static std::uint64_t Version();
  static void Reset();
};

}  // namespace kg
