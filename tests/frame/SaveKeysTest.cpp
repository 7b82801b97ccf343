// Stored values are checked where the game reads them: a bad one is replaced and named in the log.
#include "frame/SaveKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "platform/base/Log.h"
#include "platform/run/Runtime.h"
#include "platform/store/Prefs.h"

namespace {

// Looks for a fragment anywhere in a kept log line, so a case may give only the telling part of a
// message.
bool Logged(const std::string& text) {
  for (const auto& line : kg::Log::Lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

class SaveKeysTest : public ::testing::Test {
 protected:
  // Built in place before each test body, so a test that never calls FreshRun still has a runtime
  // under its Prefs calls.
  std::optional<kg::Runtime> runtime{std::in_place};
  // Each case on a store and a log of its own.
  void FreshRun() {
    runtime.reset();
    runtime.emplace();
  }
};

// An int beyond its range goes to the nearest bound, while a value of another type gives the
// default: 2147483647 for playerLevel reads as 1000000, but 2.5 for playerPower reads as 50, not
// 2.
TEST_F(SaveKeysTest, IntsOutsideTheirRangeAreClampedOrDefaultedAndLogged) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    const SaveKeys::Int& key;
    kg::PrefValue stored;
    int read;
    const char* logged;  // nullptr: nothing
  };
  const Case cases[] = {
      {SaveKeys::playerLevel, 7, 7, nullptr},
      {SaveKeys::playerLevel, kMax, SaveKeys::kMaxPlayerLevel,
       "\"playerLevel\" 2147483647 is outside 1..1000000; using 1000000"},
      {SaveKeys::playerLevel, kMin, 1, "\"playerLevel\" -2147483648 is outside"},
      {SaveKeys::playerLevel, 0, 1, "using 1 instead"},
      {SaveKeys::lastClientID, -3, 0, "\"lastClientID\" -3 is outside 0..999; using 0"},
      {SaveKeys::musicStatus, 5, 1, "\"musicStatus\" 5 is outside 0..1; using 1"},
      {SaveKeys::playerPower, 2.5f, 50,
       "\"playerPower\" holds the float 2.5, not an int; using the default 50"},
      {SaveKeys::playerPower, std::string("\xff\xfe"), 50,
       "holds the string \"\\xFF\\xFE\", not an int"},
      {SaveKeys::totalDiamond, kMin, kMin, nullptr},  // carried as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key.name) + " " + std::to_string(c.read));
    FreshRun();
    // Stores the value with the setter of the type the variant holds, so an int key can be given a
    // float or a string.
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int32_t>) kg::Prefs::SetInt(c.key.name, v);
          if constexpr (std::is_same_v<T, float>) kg::Prefs::SetFloat(c.key.name, v);
          if constexpr (std::is_same_v<T, std::string>) kg::Prefs::SetString(c.key.name, v);
        },
        c.stored);
    EXPECT_EQ(SaveKeys::Read(c.key), c.read);
    // The second read must give the same value and add no line, which the count of 1 below checks.
    EXPECT_EQ(SaveKeys::Read(c.key), c.read);
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged)) << (kg::Log::Lines().empty() ? "" : kg::Log::Lines()[0]);
      EXPECT_EQ(kg::Log::Lines().size(), 1u) << "one line however often the key is read";
    } else {
      // The message is evaluated only when the check fails, that is when there is a line to index.
      EXPECT_TRUE(kg::Log::Lines().empty()) << kg::Log::Lines()[0];
    }
  }
  // The last case's fresh store holds only totalDiamond, so playerPower is absent here.
  EXPECT_EQ(SaveKeys::Read(SaveKeys::playerPower), 50) << "an absent key reads as its default";
}

// Clamping and defaulting both give 0 for energyCurrent, so only the logged text tells them apart.
// -3.4e38 is still a finite float and takes the range path; the infinities take the default.
TEST_F(SaveKeysTest, FloatsThatAreNotFiniteOrOutOfRangeAreReplaced) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float stored;
    float read;
    const char* logged;
  } cases[] = {
      {1234.5f, 1234.5f, nullptr},
      {-50000.f, 0.f, "\"energyCurrent\" -50000 is outside 0..3.40282347e+38; using 0"},
      {-3.4e38f, 0.f, "is outside"},
      {inf, 0.f, "\"energyCurrent\" inf is not a finite number; using the default 0"},
      {-inf, 0.f, "-inf is not a finite number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    FreshRun();
    kg::Prefs::SetFloat("energyCurrent", c.stored);
    EXPECT_EQ(SaveKeys::Read(SaveKeys::energyCurrent), c.read);
    if (c.logged)
      EXPECT_TRUE(Logged(c.logged));
    else
      EXPECT_TRUE(kg::Log::Lines().empty());
  }
}

// A refused string is replaced whole by the key's default, never trimmed: "12ab" reads as "0", not
// "12", and a lone lead byte after "caf" empties the text.
TEST_F(SaveKeysTest, StringsMustBeShortUtf8AndDigitsWhereACountIsKept) {
  const struct {
    const SaveKeys::String& key;
    std::string stored;
    std::string read;
    const char* logged;
  } cases[] = {
      {SaveKeys::LastClaim, "638000000000000000", "638000000000000000", nullptr},
      {SaveKeys::LastClaim, "12ab", "0", "holds the string \"12ab\", not a decimal number"},
      {SaveKeys::LastClaim, "", "0", "not a decimal number"},
      {SaveKeys::dateTimeExit, "2026-12-24 10:00:00", "2026-12-24 10:00:00", nullptr},
      {SaveKeys::dateTimeExit, "caf\xc3\xa9", "caf\xc3\xa9", nullptr},
      {SaveKeys::dateTimeExit, "caf\xc3", "", "not UTF-8 text"},
      {SaveKeys::dateTimeExit, "\xed\xa0\x80", "", "not UTF-8 text"},  // a surrogate
      {SaveKeys::dateTimeExit, "\xc0\xaf", "", "not UTF-8 text"},      // overlong
      {SaveKeys::dateTimeExit, std::string(1 << 20, 'x'), "", "(1048576 bytes), longer than 64"},
  };
  for (const auto& c : cases) {
    // Cut to 30 bytes so that the megabyte case does not flood a failure's trace.
    SCOPED_TRACE(c.stored.substr(0, 30));
    FreshRun();
    // LastClaim is a family: client 3's key.
    const bool family = &c.key == &SaveKeys::LastClaim;
    // A family member's number is appended to the name, so Read with 3 must find what is stored
    // here under "LastClaim3".
    if (family)
      kg::Prefs::SetString("LastClaim3", c.stored);
    else
      kg::Prefs::SetString(c.key.name, c.stored);
    EXPECT_EQ(family ? SaveKeys::Read(c.key, 3) : SaveKeys::Read(c.key), c.read);
    if (c.logged)
      EXPECT_TRUE(Logged(c.logged)) << kg::Log::Lines().size();
    else
      EXPECT_TRUE(kg::Log::Lines().empty()) << kg::Log::Lines()[0];
  }
}

// Within narrows a key's range to where both ranges overlap: 0..999 with 0..9 gives 0..9, and with
// -5..5000 it stays 0..999.
TEST_F(SaveKeysTest, FamiliesNameTheirMembersAndTheTablesCanOnlyTighten) {
  SaveKeys::Write(SaveKeys::exercise, 4, 1);
  EXPECT_EQ(kg::Prefs::GetInt("exercise4"), 1);
  EXPECT_EQ(SaveKeys::Read(SaveKeys::exercise, 4), 1);
  // Member 5 was never written, so writing member 4 must leave it at the default.
  EXPECT_EQ(SaveKeys::Read(SaveKeys::exercise, 5), 0);

  const SaveKeys::Int tenClients = SaveKeys::lastClientID.Within(0, 9);
  EXPECT_EQ(tenClients.min, 0);
  EXPECT_EQ(tenClients.max, 9);
  const SaveKeys::Int wider = SaveKeys::lastClientID.Within(-5, 5000);
  EXPECT_EQ(wider.min, 0);
  EXPECT_EQ(wider.max, SaveKeys::kMaxClients - 1);
  // No tables at all: the range shrinks to the default, never inverts.
  const SaveKeys::Int none = SaveKeys::lastClientID.Within(0, -1);
  EXPECT_EQ(none.min, 0);
  EXPECT_EQ(none.max, 0);

  // Compares addresses: Level must return the declared key itself, not an equal copy.
  EXPECT_EQ(&SaveKeys::Level("levelLegWeight"), &SaveKeys::levelLegWeight);
  EXPECT_THROW(SaveKeys::Level("levelLegPower"), std::logic_error);
}

TEST_F(SaveKeysTest, EveryKeyHasADefaultInsideItsRange) {
  // The entry's kind says which type its key pointer has, so it must be tested before the cast.
  for (const SaveKeys::Entry& e : SaveKeys{}) {
    if (e.kind == SaveKeys::Entry::Kind::Int) {
      const auto& k = *static_cast<const SaveKeys::Int*>(e.key);
      EXPECT_LE(k.min, k.def) << k.name;
      EXPECT_LE(k.def, k.max) << k.name;
    } else if (e.kind == SaveKeys::Entry::Kind::Float) {
      // A NaN default would fail here too, since its comparisons are false.
      const auto& k = *static_cast<const SaveKeys::Float*>(e.key);
      EXPECT_LE(k.min, k.def) << k.name;
      EXPECT_LE(k.def, k.max) << k.name;
    } else {
      const auto& k = *static_cast<const SaveKeys::String*>(e.key);
      // The limit counts bytes, not characters, so a default with accented letters uses it up
      // faster.
      EXPECT_LE(k.def.size(), k.maxBytes) << k.name;
    }
  }
}

}  // namespace
