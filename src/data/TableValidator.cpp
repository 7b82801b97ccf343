/*
 * Checks the parsed balance tables against the way the game indexes and divides by them. Validate
 * passes one Problems collector through four checks, which add lines and carry on, and a single
 * exception at the end reports what they found. The row counts depend on each other: rewards set
 * the number of clients and so the matches needed, matches set the opponents needed, and
 * opponents' lock levels set the idle rows needed.
 */
#include "data/TableValidator.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include "platform/base/CharConv.h"

#include "data/IdleUpgradeVO.h"
#include "data/KeyConfig.h"
#include "data/OpponentFightVO.h"
#include "data/PlayerFightVO.h"
#include "data/RewardVO.h"
#include "data/TableError.h"
#include "data/TournamentVO.h"

namespace {

// The names come from the reader classes, so a renamed table changes in these messages too.
constexpr std::string_view kIdle = IdleUpgradeVO::tableName;
constexpr std::string_view kPlayer = PlayerFightVO::tableName;
constexpr std::string_view kOpponent = OpponentFightVO::tableName;
constexpr std::string_view kTournament = TournamentVO::tableName;
constexpr std::string_view kReward = RewardVO::tableName;

constexpr std::size_t kMatchesPerClient = 5;

std::string Str(std::string_view s) {
  return std::string(s);
}

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.3f appears as 0.3 and not as 0.300000.
std::string Num(float f) {
  char buf[32];
  const auto [end, error] = std::to_chars(buf, buf + sizeof buf, f);
  return error == std::errc() ? std::string(buf, end) : std::string("?");
}

// Collects findings so that someone editing the tables sees many mistakes at once instead of one
// per start.
class Problems {
 public:
  // Keeps the first 20 lines and only counts the rest: 23 problems give 20 lines and "... and 3
  // more".
  void Add(std::string line) {
    if (lines_.size() < kShown)
      lines_.push_back(std::move(line));
    else
      ++hidden_;
  }

  // "<table>: needs at least N rows (<why>), has M[; <fix>]"
  void NeedsRows(std::string_view table, std::size_t needed, const std::string& why,
                 std::size_t has, std::string_view fix = {}) {
    std::string line = Str(table) + ": needs at least " + std::to_string(needed) +
                       (needed == 1 ? " row (" : " rows (") + why + "), has " + std::to_string(has);
    if (!fix.empty()) line += "; " + Str(fix);
    Add(std::move(line));
  }

  // "<table>: row R "<member>" is V, must be above 0 (<why>); an absent ... member reads 0"
  void MustBePositive(std::string_view table, std::size_t row, std::string_view member, float value,
                      std::string_view why) {
    // NaN fails the comparison and positive infinity fails isfinite, so both are reported along
    // with zero and negative values.
    if (value > 0 && std::isfinite(value)) return;
    Add(Str(table) + ": row " + std::to_string(row) + " \"" + Str(member) + "\" is " + Num(value) +
        ", must be above 0 (" + Str(why) + "); an absent or misspelt member reads 0");
  }

  // Testing lines_ alone is enough, because hidden_ starts to grow only once lines_ is full.
  void ThrowIfAny() const {
    if (lines_.empty()) return;
    std::string message;
    for (const std::string& line : lines_) message += (message.empty() ? "" : "\n") + line;
    if (hidden_ > 0) message += "\n... and " + std::to_string(hidden_) + " more";
    throw kg::TableError(message);
  }

 private:
  static constexpr std::size_t kShown = 20;
  std::vector<std::string> lines_;
  std::size_t hidden_ = 0;
};

// Finds the highest lock level of any opponent and body part, and requires an idle row for the
// level above it. It also checks the speed in the idle rows that are present.
void CheckIdle(Problems& p, const std::vector<DataIdle>& idle,
               const std::vector<DataOpponentFight>& opponents) {
  // A lock level + 1 is a level a client is asked to reach, so a part must be able to buy it,
  // and every level reads its own row.
  int lock = 0;
  std::size_t lockRow = 0;
  std::string_view lockMember;
  // The strict comparison keeps the first row and member that hold the highest lock, which the
  // message then names. Since lock starts at 0, negative lock levels have no effect.
  for (std::size_t i = 0; i < opponents.size(); ++i) {
    const DataOpponentFight& o = opponents[i];
    for (const auto& [member, value] : {std::pair{KeyConfig::lockLevelArm, o.lockLevelArm},
                                        std::pair{KeyConfig::lockLevelLeg, o.lockLevelLeg},
                                        std::pair{KeyConfig::lockLevelBody, o.lockLevelBody}})
      if (value > lock) {
        lock = value;
        lockRow = i;
        lockMember = member;
      }
  }
  // The cast cannot wrap because lock never drops below 0. A highest lock of 9 asks clients for
  // level 10, which reads row 9, so 10 rows are needed.
  const std::size_t needed = static_cast<std::size_t>(lock) + 1;
  // With lock at 0 no opponent row was recorded, so there is none to blame in the message. One row
  // is then enough, and the next branch reports an empty table.
  if (idle.size() < needed && lock > 0)
    p.NeedsRows(kIdle, needed,
                "opponent table row " + std::to_string(lockRow) + " sets \"" + Str(lockMember) +
                    "\" " + std::to_string(lock) + ": a client must reach level " +
                    std::to_string(lock + 1) + " and each level reads its own row",
                idle.size(), "add rows or lower that lock level");
  else if (idle.empty())
    p.NeedsRows(kIdle, 1, "level 1 of every body part reads row 0", 0,
                "check that the text has a \"data\" array of rows");

  // Speed is a divisor, so zero would give a repetition without end; a speed of 1.5 gives one of 2
  // seconds.
  for (std::size_t i = 0; i < idle.size(); ++i)
    p.MustBePositive(kIdle, i, KeyConfig::speed, idle[i].speed,
                     "a workout repetition lasts 3 / speed seconds");
}

// Reports a short table but still checks the rows it has, so each index below is guarded by its
// own size test. Row 1 may hold anything, because the fighter does not read it.
void CheckPlayer(Problems& p, const std::vector<DataPlayerFight>& player) {
  if (player.size() < 3)
    p.NeedsRows(kPlayer, 3, "the client fighter reads rows 0 and 2", player.size());
  if (!player.empty()) {
    p.MustBePositive(kPlayer, 0, KeyConfig::attackCD, player[0].attackCD,
                     "the client's wait between blows");
    p.MustBePositive(kPlayer, 0, KeyConfig::healthPoint, player[0].healthPoint,
                     "the client's health at the start of a match");
  }
  if (player.size() >= 3)
    p.MustBePositive(kPlayer, 2, KeyConfig::damage, player[2].damage,
                     "the damage of every blow the client lands");
}

// Finds the highest opponent level any match asks for and requires that many opponent rows, then
// checks the values of the rows present.
void CheckOpponents(Problems& p, const std::vector<DataOpponentFight>& opponents,
                    const std::vector<DataTournament>& tournament) {
  int highest = 0;
  std::size_t highestRow = 0;
  // As with the lock levels, the first row with the highest value is kept for the message. Levels
  // below 1 are passed over here and reported by CheckTournament.
  for (std::size_t i = 0; i < tournament.size(); ++i)
    if (tournament[i].opponentLevel > highest) {
      highest = tournament[i].opponentLevel;
      highestRow = i;
    }
  // If the highest level is 12, first set in match row 7, a table of 10 opponents is reported as
  // needing 12. When highest stays 0 this test cannot succeed, and the next branch catches an
  // empty table.
  if (opponents.size() < static_cast<std::size_t>(highest))
    p.NeedsRows(kOpponent, static_cast<std::size_t>(highest),
                "tournament table row " + std::to_string(highestRow) + " sets \"" +
                    Str(KeyConfig::opponentLevel) + "\" " + std::to_string(highest) +
                    " and opponent level L reads row L - 1",
                opponents.size(), "add opponent rows or lower that opponent level");
  else if (opponents.empty())
    p.NeedsRows(kOpponent, 1, "the opponent fighter reads row 0", 0);

  for (std::size_t i = 0; i < opponents.size(); ++i) {
    const DataOpponentFight& o = opponents[i];
    p.MustBePositive(kOpponent, i, KeyConfig::attackCD, o.attackCD,
                     "the opponent's wait between blows");
    p.MustBePositive(kOpponent, i, KeyConfig::healthPoint, o.healthPoint,
                     "the opponent's health at the start of a match");
    // Writing the test as a negated <= also reports a NaN in either bound, which a plain > would
    // let through. Equal bounds are accepted.
    if (!(o.damageMin <= o.damageMax))
      p.Add(Str(kOpponent) + ": row " + std::to_string(i) + " \"damageMin\" " + Num(o.damageMin) +
            " is above \"damageMax\" " + Num(o.damageMax) +
            " (a blow deals damageMin ... damageMax + 1); swap them");
  }
}

void CheckTournament(Problems& p, const std::vector<DataTournament>& tournament,
                     const std::vector<DataReward>& rewards) {
  // Nothing else fixes how many clients there are; the reward table has one row per client.
  if (rewards.empty())
    p.NeedsRows(kReward, 1, "one row per client, and its length sets the number of clients", 0);
  // An empty reward table has been reported above and counts as one client here, so the match
  // table is still held to a minimum of 5 rows. With 3 reward rows the minimum is 15.
  const std::size_t clients = std::max<std::size_t>(rewards.size(), 1);
  const std::size_t needed = kMatchesPerClient * clients;
  if (tournament.size() < needed)
    p.NeedsRows(kTournament, needed,
                std::to_string(kMatchesPerClient) + " matches for each of the " +
                    std::to_string(clients) + (clients == 1 ? " client" : " clients") +
                    " of the reward table",
                tournament.size(), "add match rows or remove reward rows");

  // Only the lower limit is tested, since CheckOpponents compares the highest level with the
  // opponent table. Level L reads row L - 1, so level 0 would point before the first row.
  for (std::size_t i = 0; i < tournament.size(); ++i)
    if (tournament[i].opponentLevel < 1)
      p.Add(Str(kTournament) + ": row " + std::to_string(i) + " \"opponentLevel\" is " +
            std::to_string(tournament[i].opponentLevel) +
            ", must be 1 or more (a row of the opponent table, counted from 1); a whole-number "
            "member written with a fraction or an exponent (3.0, 3e0), or left out, reads 0");
}

}  // namespace

void TableValidator::Validate(const std::vector<DataIdle>& idleData,
                              const std::vector<DataPlayerFight>& playerFightData,
                              const std::vector<DataOpponentFight>& opponentFightData,
                              const std::vector<CostumeCharData>&,
                              const std::vector<CostumeEnemyData>&,
                              const std::vector<DataTournament>& tournamentData,
                              const std::vector<DataReward>& rewardData) {
  // One collector is shared by all four checks, so ThrowIfAny has to come last; thrown earlier,
  // the exception would leave out the remaining tables.
  Problems p;
  CheckIdle(p, idleData, opponentFightData);
  CheckPlayer(p, playerFightData);
  CheckOpponents(p, opponentFightData, tournamentData);
  CheckTournament(p, tournamentData, rewardData);
  p.ThrowIfAny();
}
