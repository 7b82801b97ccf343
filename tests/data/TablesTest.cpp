// The balance-table readers, the records they build and the checks that refuse unusable tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "data/DataConfig.h"
#include "data/DataController.h"
#include "data/KeyConfig.h"
#include "data/TableError.h"
#include "data/TableValidator.h"
#include "platform/base/FieldVisitor.h"

namespace kg::embedded {
// Declared here directly, so the name, namespace and signature must match the definition this test
// links with.
std::string_view Table(std::string_view name);
}

// Failure output: a record as "{name=value, ...}" through its own field listing.
namespace {
// Writes each int or float field a record lists as name=value. Print adds the braces around them.
class Printer : public kg::NullFieldVisitor {
 public:
  // Keeps a reference to the stream, which must outlive the printer.
  explicit Printer(std::ostream& os) : os_(os) {}
  void Field(std::string_view name, int& v) override { Put(name) << v; }
  void Field(std::string_view name, float& v) override { Put(name) << v; }
  using kg::NullFieldVisitor::Field;

 private:
  // Writes the separator and the name, then hands back the stream for the value. The first call
  // writes no separator and clears the flag, so fields a and b come out as a=1, b=2.
  std::ostream& Put(std::string_view name) {
    return os_ << (first_ ? (first_ = false, "") : ", ") << name << '=';
  }
  std::ostream& os_;
  bool first_ = true;
};

// Takes the record by value because the visitor receives its fields as mutable references, while
// PrintTo is given a const record.
template <class Record>
void Print(Record r, std::ostream* os) {
  *os << '{';
  Printer p(*os);
  r.Inspect(p);
  *os << '}';
}
}  // namespace

// GoogleTest finds PrintTo through the namespace of the record type, so these overloads stand
// outside the unnamed namespace. Inside it they would not be found and a failed comparison would
// lose its readable output.
static void PrintTo(const DataIdle& r, std::ostream* os) {
  Print(r, os);
}
static void PrintTo(const DataPlayerFight& r, std::ostream* os) {
  Print(r, os);
}
static void PrintTo(const DataOpponentFight& r, std::ostream* os) {
  Print(r, os);
}
static void PrintTo(const CostumeCharData& r, std::ostream* os) {
  Print(r, os);
}
static void PrintTo(const CostumeEnemyData& r, std::ostream* os) {
  Print(r, os);
}
static void PrintTo(const DataTournament& r, std::ostream* os) {
  Print(r, os);
}
static void PrintTo(const DataReward& r, std::ostream* os) {
  Print(r, os);
}

namespace {

// Takes the rows as comma-separated JSON objects. An empty string gives a table with an empty data
// array.
std::string Rows(const std::string& rows) {
  return "{\"data\": [" + rows + "]}";
}

// Each row lists its members out of the declared order, every one with its own value, and the
// expected record is written positionally: a member read from the wrong name, or a record whose
// members are declared out of order, shows as a mismatch.
TEST(TableReaders, EachBuilderReadsEveryMemberByName) {
  // The values count up from 1 in declared order, and members of type float get an added half,
  // such as 11.5 for speed. Halves are exact in a float, so the records can be compared with plain
  // equality, and a fraction lost on the way would show.
  IdleUpgradeVO idle;
  EXPECT_EQ(idle.GetArrDataIdle(Rows(
                R"({"multiply": 15.5, "exerciseCostBody": 14, "exerciseCostLeg": 13,
                    "exerciseCostArm": 12, "speed": 11.5, "speedCostBody": 10, "speedCostLeg": 9,
                    "speedCostArm": 8, "incomeBody": 7, "incomeLeg": 6, "incomeArm": 5,
                    "weightCostBody": 4, "weightCostLeg": 3, "weightCostArm": 2, "level": 1})")),
            (std::vector<DataIdle>{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11.5f, 12, 13, 14, 15.5f}}));

  PlayerFightVO player;
  EXPECT_EQ(player.GetArrPlayerFight(Rows(
                R"({"healthPoint": 7.5, "attackCD": 6.5, "kickCD": 5.5, "kickDamage": 4.5,
                    "damage": 3.5, "punchCD": 2.5, "punchDamage": 1.5})")),
            (std::vector<DataPlayerFight>{{1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f}}));

  // This record mixes types: the first four members are floats with halves, and the three lock
  // levels are whole numbers.
  OpponentFightVO opponent;
  EXPECT_EQ(opponent.GetArrOpponentFight(Rows(
                R"({"lockLevelBody": 7, "lockLevelLeg": 6, "lockLevelArm": 5, "healthPoint": 4.5,
                    "attackCD": 3.5, "damageMax": 2.5, "damageMin": 1.5})")),
            (std::vector<DataOpponentFight>{{1.5f, 2.5f, 3.5f, 4.5f, 5, 6, 7}}));

  DataCostumeChar costumeChar;
  EXPECT_EQ(costumeChar.GetArrDataCostumeChar(Rows(
                R"({"gloves": 8, "eyes": 7, "headBand": 6, "hairColor": 5, "clothes": 4,
                    "beard": 3, "hair": 2, "idPlayer": 1})")),
            (std::vector<CostumeCharData>{{1, 2, 3, 4, 5, 6, 7, 8}}));

  DataCostumeEnemy costumeEnemy;
  EXPECT_EQ(costumeEnemy.GetArrDataCostumeEnemy(Rows(
                R"({"skin": 9, "gloves": 8, "eyes": 7, "headBand": 6, "hairColor": 5,
                    "clothes": 4, "beard": 3, "hair": 2, "idEnemy": 1})")),
            (std::vector<CostumeEnemyData>{{1, 2, 3, 4, 5, 6, 7, 8, 9}}));

  TournamentVO tournament;
  EXPECT_EQ(tournament.GetArrTournament(
                Rows(R"({"reward": 4, "opponentLevel": 3, "matchID": 2, "tournamentID": 1})")),
            (std::vector<DataTournament>{{1, 2, 3, 4}}));

  RewardVO reward;
  EXPECT_EQ(reward.GetArrRewards(Rows(R"({"rewardCD": 2, "rewardMPS": 1})")),
            (std::vector<DataReward>{{1, 2}}));
}

TEST(TableReaders, RowsKeepArrayOrderAndMissingOrMistypedMembersReadZero) {
  TournamentVO reader;
  // In the middle row tournamentID is absent and reads 0, and the string "1" still reads as 1. The
  // numbers 3.0 and 1.5e3 are written with a fraction or an exponent, so as integers they read 0,
  // which gives {0, 1, 0, 0}. The unknown member has no effect.
  const std::vector<DataTournament> rows = reader.GetArrTournament(Rows(
      R"({"tournamentID": 0, "matchID": 0, "opponentLevel": 1, "reward": 500},
         {"opponentLevel": 3.0, "matchID": "1", "reward": 1.5e3, "unknown": 9},
         {"tournamentID": 7, "matchID": 2, "opponentLevel": 2, "reward": 600})"));
  EXPECT_EQ(rows, (std::vector<DataTournament>{{0, 0, 1, 500}, {0, 1, 0, 0}, {7, 2, 2, 600}}));

  // The rows stay in `data` for whoever reads the reader afterwards.
  ASSERT_EQ(reader.data.Count(), 3u);
  EXPECT_EQ(reader.data[2][KeyConfig::tournamentID].AsInt(), 7);
}

// An empty array, a missing member and a null all count as no rows. None of them is an error, and
// Count on the kept data gives 0 for each.
TEST(TableReaders, ATextWithoutRowsGivesNoRecords) {
  const char* texts[] = {
      R"({"data": []})",
      R"({})",
      R"({"data": null})",
      R"({"rows": [{"speed": 1}], "version": 3})",  // only "data" holds rows
      R"([{"data": [{"speed": 1}]}])",              // a root that is not an object has no "data"
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    IdleUpgradeVO reader;
    EXPECT_TRUE(reader.GetArrDataIdle(text).empty());
    EXPECT_EQ(reader.data.Count(), 0u);
  }
}

// Only the data member directly under the root is read. The one nested in extra would add a second
// record with rewardMPS 9 if the search went deeper.
TEST(TableReaders, RootMembersBesidesDataAreIgnored) {
  RewardVO reader;
  EXPECT_EQ(reader.GetArrRewards(R"({"comment": "tuned by hand", "data": [{"rewardMPS": 5,
      "rewardCD": 60}], "extra": {"data": [{"rewardMPS": 9}]}})"),
            (std::vector<DataReward>{{5, 60}}));
}

// LoadData parses the text and keeps the rows, so they can be read by member name without any
// record being made. The whole number 90 reads as the float 90.
TEST(TableReaders, LoadDataKeepsTheRowsWithoutBuilding) {
  OpponentFightVO reader;
  reader.LoadData(Rows(R"({"healthPoint": 80}, {"healthPoint": 90})"));
  ASSERT_EQ(reader.data.Count(), 2u);
  EXPECT_EQ(reader.data[1][KeyConfig::healthPoint].AsFloat(), 90.0f);
}

TEST(TableReaders, MalformedTextsFailNamingTheTableAndTheFault) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Row numbers in the messages count from 0, so the number 2, second in its array, is reported as
  // row 1.
  const Case tableErrors[] = {
      {R"({"data": {"speed": 1}})",
       "idle table: member \"data\" must be an array of rows, found an object"},
      {R"({"data": "rows"})",
       "idle table: member \"data\" must be an array of rows, found a string"},
      {R"({"data": [{"speed": 1}, 2]})",
       "idle table: row 1 must be an object of members, found a number"},
  };
  for (const Case& c : tableErrors) {
    SCOPED_TRACE(c.text);
    IdleUpgradeVO reader;
    try {
      reader.GetArrDataIdle(c.text);
      ADD_FAILURE() << "no error";
    } catch (const kg::TableError& e) {
      // Searches for the message as a part, so the error may carry more text around it.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }

  IdleUpgradeVO reader;
  try {
    reader.GetArrDataIdle("{\"data\": [\n  {\"speed\": 1,}\n]}");
    ADD_FAILURE() << "no error";
  } catch (const kg::JsonError& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.rfind("idle table: JSON text is not valid at line 2, column", 0), 0u)
        << message;
  }
}

TEST(TableReaders, ReadDataFindsABuiltInTableByItsLastName) {
  IdleUpgradeVO reader;
  reader.ReadData("Data/idle");
  // Stops the test before row 0 is indexed if the table came back empty.
  ASSERT_GT(reader.data.Count(), 0u);
  EXPECT_EQ(reader.data[0][KeyConfig::level].AsInt(), 1);

  // No table of that name is built in; the error says which file would provide it.
  try {
    reader.ReadData(DataConfig::PathStage);
    ADD_FAILURE() << "no error";
  } catch (const kg::TableError& e) {
    EXPECT_NE(std::string(e.what()).find("assets/tables/Stage.json"), std::string::npos)
        << e.what();
  }
  // This name matches no built-in table either, so it ends in the same kind of error.
  EXPECT_THROW(reader.ReadData("../../etc/passwd"), kg::TableError);
}

// The records of all seven tables as one set, because the validator checks tables against each
// other: locks against idle rows, opponent levels against opponent rows, matches against clients.
struct Tables {
  std::vector<DataIdle> idle;
  std::vector<DataPlayerFight> player;
  std::vector<DataOpponentFight> opponent;
  std::vector<CostumeCharData> costumeChar;
  std::vector<CostumeEnemyData> costumeEnemy;
  std::vector<DataTournament> tournament;
  std::vector<DataReward> reward;

  void Validate() const {
    // Each vector has its own element type, so two arguments in the wrong order would not compile.
    TableValidator::Validate(idle, player, opponent, costumeChar, costumeEnemy, tournament, reward);
  }
};

// The same seven tables as JSON text. All members are strings, so a positional initialiser in the
// wrong order would still compile; the order here must match the one in Shipped.
struct Texts {
  std::string idle, player, opponent, costumeChar, costumeEnemy, tournament, reward;

  Tables Build() const {
    // Creates the readers that are dereferenced below, so it has to come first. The results then
    // fill Tables in its declared order, and a text that cannot be parsed throws from here, before
    // any validation.
    DataController::LoadData();
    return {DataController::idleUpgradeVO->GetArrDataIdle(idle),
            DataController::playerFightVO->GetArrPlayerFight(player),
            DataController::opponentFightVO->GetArrOpponentFight(opponent),
            DataController::dataCostumeChar->GetArrDataCostumeChar(costumeChar),
            DataController::dataCostumeEnemy->GetArrDataCostumeEnemy(costumeEnemy),
            DataController::tournamentVO->GetArrTournament(tournament),
            DataController::rewardVO->GetArrRewards(reward)};
  }
};

Texts Shipped() {
  // Copies the built-in text into a string, so that each Texts object owns its bytes.
  auto t = [](std::string_view name) { return std::string(kg::embedded::Table(name)); };
  return {t("idle"),
          t("player"),
          t("opponent"),
          t("dataCostumeChar"),
          t("dataCostumeEnemy"),
          t("dataTournament"),
          t("dataReward")};
}

TEST(DataController, LoadDataCreatesTheReadersAndParsesNothing) {
  DataController::LoadData();
  // Pointers to the common base let one loop check readers of seven different types.
  const BaseVO* readers[] = {
      DataController::playerFightVO.get(),    DataController::idleUpgradeVO.get(),
      DataController::opponentFightVO.get(),  DataController::dataCostumeChar.get(),
      DataController::dataCostumeEnemy.get(), DataController::tournamentVO.get(),
      DataController::rewardVO.get()};
  for (const BaseVO* r : readers) {
    ASSERT_NE(r, nullptr);
    // A null value here means that no text has been parsed yet.
    EXPECT_TRUE(r->data.IsNull());
  }
}

TEST(ShippedTables, PassValidation) {
  const Tables t = Shipped().Build();
  EXPECT_NO_THROW(t.Validate());
}

// What the game does with the rows beyond what it indexes: the shape a designer retuning the
// curves (scripts/make-tables.py) must keep.
TEST(ShippedTables, FitTheGame) {
  const Tables t = Shipped().Build();

  // One reward row stands for one client, so this count is the measure for the costume and
  // tournament tables.
  const std::size_t clients = t.reward.size();
  EXPECT_GE(clients, 10u);
  EXPECT_EQ(t.costumeChar.size(), clients);
  EXPECT_EQ(t.tournament.size(), 5 * clients);
  EXPECT_GE(t.player.size(), 3u);

  // Each level a part can reach has its row, the first at the resting pace of speed 1.
  int highestLock = 0;
  // Finds the highest lock level that any opponent sets on any of the three parts. The idle table
  // needs one row more than that: a highest lock of 3 takes 4 rows.
  for (const DataOpponentFight& o : t.opponent)
    highestLock = std::max({highestLock, o.lockLevelArm, o.lockLevelLeg, o.lockLevelBody});
  EXPECT_GE(t.idle.size(), static_cast<std::size_t>(highestLock) + 1);
  // Guards the read of row 0 below.
  ASSERT_FALSE(t.idle.empty());
  EXPECT_EQ(t.idle[0].speed, 1.0f);
  for (std::size_t i = 1; i < t.idle.size(); ++i) {
    SCOPED_TRACE("idle row " + std::to_string(i));
    const DataIdle& a = t.idle[i - 1];
    const DataIdle& b = t.idle[i];
    // Levels count from 1 while rows count from 0, so row 1 must hold level 2.
    EXPECT_EQ(b.level, static_cast<int>(i) + 1);
    // Speed may stay level from one row to the next, but the costs checked below must rise with
    // every row.
    EXPECT_GE(b.speed, a.speed);
    EXPECT_GT(b.weightCostArm, a.weightCostArm);
    EXPECT_GT(b.weightCostLeg, a.weightCostLeg);
    EXPECT_GT(b.weightCostBody, a.weightCostBody);
    EXPECT_GT(b.speedCostArm, a.speedCostArm);
    EXPECT_GT(b.speedCostLeg, a.speedCostLeg);
    EXPECT_GT(b.speedCostBody, a.speedCostBody);
    // Compares income times multiply, so an income that stays the same still passes as long as
    // multiply rises.
    EXPECT_GT(static_cast<float>(b.incomeArm) * b.multiply,
              static_cast<float>(a.incomeArm) * a.multiply);  // every weight upgrade pays
    EXPECT_GT(static_cast<float>(b.incomeLeg) * b.multiply,
              static_cast<float>(a.incomeLeg) * a.multiply);
    EXPECT_GT(static_cast<float>(b.incomeBody) * b.multiply,
              static_cast<float>(a.incomeBody) * a.multiply);
  }

  // The first weight upgrade, the tutorial's first purchase, is within the first-start money
  // (100) and the tutorial's tap bonus (60).
  EXPECT_LE(t.idle[0].weightCostArm, 160);

  // Opponents grow harder match after match, and each client is asked for more training than
  // the one before.
  for (std::size_t m = 1; m < t.tournament.size(); ++m)
    EXPECT_GT(t.tournament[m].opponentLevel, t.tournament[m - 1].opponentLevel) << "match " << m;
  // Compares the last match of one client with the first of the next. For client 1 these are
  // matches 4 and 5.
  for (std::size_t c = 1; c < clients; ++c) {
    // Opponent levels count from 1, so level 1 is row 0. The lookup relies on what validation
    // demands: five matches for each client, and levels from 1 up to the number of opponent rows.
    const DataOpponentFight& before = t.opponent[t.tournament[5 * c - 1].opponentLevel - 1];
    const DataOpponentFight& first = t.opponent[t.tournament[5 * c].opponentLevel - 1];
    EXPECT_GT(first.lockLevelArm, before.lockLevelArm) << "client " << c;
    EXPECT_GT(first.lockLevelLeg, before.lockLevelLeg) << "client " << c;
    EXPECT_GT(first.lockLevelBody, before.lockLevelBody) << "client " << c;
  }
}

// Calls row with 0 to n - 1 and puts a comma before each row but the first. With n of 0 the table
// is empty.
std::string Numbered(int n, const std::function<std::string(int)>& row) {
  std::string rows;
  for (int i = 0; i < n; ++i) rows += (i ? ", " : "") + row(i);
  return Rows(rows);
}

// The speed is pasted in as JSON text without quotes, so "0" becomes the number 0. Levels start at
// 1: two rows give levels 1 and 2.
std::string IdleRows(int n, const char* speed = "1") {
  return Numbered(n, [&](int i) {
    return "{\"level\": " + std::to_string(i + 1) + ", \"speed\": " + speed + "}";
  });
}

// Two clients, two opponent levels asking for levels up to 4, so four idle rows.
Texts Small() {
  // The smallest set that passes, with every count at its limit. The highest lock is 3, on the leg
  // in opponent row 1, so 3 + 1 = 4 idle rows are needed.
  Texts t;
  t.idle = IdleRows(4);
  // Three player rows, because the validator requires rows 0 and 2 to exist.
  t.player = Numbered(
      3, [](int) { return std::string(R"({"damage": 10, "attackCD": 0.8, "healthPoint": 150})"); });
  t.opponent = Rows(
      R"({"damageMin": 4, "damageMax": 6, "attackCD": 1.4, "healthPoint": 100, "lockLevelArm": 1, "lockLevelLeg": 1, "lockLevelBody": 1},
         {"damageMin": 5, "damageMax": 7, "attackCD": 1.3, "healthPoint": 120, "lockLevelArm": 2, "lockLevelLeg": 3, "lockLevelBody": 2})");
  // Empty costume tables are accepted, so they add no problem of their own to the cases below.
  t.costumeChar = t.costumeEnemy = Rows("");
  // Matches 0 to 4 meet opponent level 1 and matches 5 to 9 meet level 2: five for each of the two
  // clients.
  t.tournament = Numbered(
      10, [](int m) { return "{\"opponentLevel\": " + std::to_string(m < 5 ? 1 : 2) + "}"; });
  t.reward = Rows(R"({"rewardMPS": 5, "rewardCD": 60}, {"rewardMPS": 9, "rewardCD": 90})");
  return t;
}

// Replaces the last occurrence of `from`, or the first.
std::string Replace(std::string text, const std::string& from, const std::string& to,
                    bool first = false) {
  // Taking the last occurrence by default puts the change in the last row, which is why the
  // expected messages name idle row 3 and tournament row 9.
  const std::size_t at = first ? text.find(from) : text.rfind(from);
  // A pattern that is not found is recorded as a failure and the text comes back unchanged, so a
  // case whose pattern no longer fits Small cannot go unnoticed.
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// One way to spoil a usable set: the edit to make, and the parts that the error must contain.
struct Refusal {
  const char* what;
  std::function<void(Texts&)> change;
  std::vector<std::string> message;  // every part must appear
};

TEST(TableValidator, RefusesTablesTheGameWouldIndexPastTheirEnd) {
  // The unchanged set has to pass first; otherwise a refusal below could not be put down to the
  // change its case makes.
  ASSERT_NO_THROW(Small().Build().Validate());

  // Most counts in the messages follow from Small. Three idle rows against a lock of 3 fall one
  // short of 4, and one match removed from ten leaves 9 where two clients need 10.
  const Refusal cases[] = {
      {"idle table shorter than the highest lock level + 1",
       [](Texts& t) { t.idle = IdleRows(3); },
       {"idle table: needs at least 4 rows (opponent table row 1 sets \"lockLevelLeg\" 3",
        "has 3"}},
      {"empty idle table",
       [](Texts& t) { t.idle = Rows(""); },
       {"idle table: needs at least 4 rows", "has 0"}},
      {"idle table without locks still needs level 1",
       [](Texts& t) {
         t.idle = Rows("");
         // Without lock members the locks read 0, so the need drops to 0 + 1 = 1 idle row. Two
         // opponents remain because the tournament still asks for level 2.
         t.opponent = Rows(
             R"({"damageMin": 4, "damageMax": 6, "attackCD": 1.4, "healthPoint": 100}, {"damageMin": 4, "damageMax": 6, "attackCD": 1.4, "healthPoint": 100})");
       },
       {"idle table: needs at least 1 row (level 1", "has 0"}},
      {"speed 0",
       [](Texts& t) { t.idle = Replace(t.idle, "\"speed\": 1}", "\"speed\": 0}"); },
       {"idle table: row 3 \"speed\" is 0, must be above 0", "absent or misspelt member reads 0"}},
      {"speed absent",
       [](Texts& t) { t.idle = Replace(t.idle, ", \"speed\": 1}", "}"); },
       {"idle table: row 3 \"speed\" is 0"}},
      {"tournament table short of 5 matches a client",
       [](Texts& t) { t.tournament = Replace(t.tournament, ", {\"opponentLevel\": 2}", ""); },
       {"tournament table: needs at least 10 rows (5 matches for each of the 2 clients", "has 9"}},
      {"no reward rows, so no client",
       [](Texts& t) { t.reward = Rows(""); },
       {"reward table: needs at least 1 row (one row per client", "has 0"}},
      {"player-fight table of two rows",
       [](Texts& t) { t.player = Rows(R"({"attackCD": 0.8, "healthPoint": 150}, {})"); },
       {"player-fight table: needs at least 3 rows (the client fighter reads rows 0 and 2), has "
        "2"}},
      {"client without a cooldown",
       [](Texts& t) { t.player = Replace(t.player, "\"attackCD\": 0.8", "\"attackCD\": 0", true); },
       {"player-fight table: row 0 \"attackCD\" is 0, must be above 0"}},
      {"client blows without damage",
       [](Texts& t) { t.player = Replace(t.player, "\"damage\": 10, ", ""); },
       {"player-fight table: row 2 \"damage\" is 0"}},
      {"no opponents",
       [](Texts& t) { t.opponent = Rows(""); },
       {"opponent table: needs at least 2 rows (tournament table row 5 sets \"opponentLevel\" 2",
        "has 0"}},
      {"opponent without a cooldown",
       [](Texts& t) { t.opponent = Replace(t.opponent, "\"attackCD\": 1.3", "\"attackCD\": 0"); },
       {"opponent table: row 1 \"attackCD\" is 0"}},
      {"opponent with negative health",
       [](Texts& t) {
         // Health is given in both rows, but 120 occurs only in row 1, so that is the row the
         // message names.
         t.opponent = Replace(t.opponent, "\"healthPoint\": 120", "\"healthPoint\": -5");
       },
       {"opponent table: row 1 \"healthPoint\" is -5"}},
      {"damage range upside down",
       [](Texts& t) { t.opponent = Replace(t.opponent, "\"damageMax\": 7", "\"damageMax\": 4.5"); },
       {"opponent table: row 1 \"damageMin\" 5 is above \"damageMax\" 4.5"}},
      {"opponent level written with a fraction",
       [](Texts& t) {
         // Written as 2.0 the level reads 0 as an integer, below the lowest level of 1, and the
         // message has to point to the way the number is written.
         t.tournament = Replace(t.tournament, "{\"opponentLevel\": 2}", "{\"opponentLevel\": 2.0}");
       },
       {"tournament table: row 9 \"opponentLevel\" is 0, must be 1 or more",
        "written with a fraction or an exponent"}},
      {"opponent level past the opponent table",
       [](Texts& t) {
         // Only the last match asks for level 3, which needs three opponent rows where there are
         // two. The message names both the short table and the row that asks for more.
         t.tournament = Replace(t.tournament, "{\"opponentLevel\": 2}", "{\"opponentLevel\": 3}");
       },
       {"opponent table: needs at least 3 rows (tournament table row 9 sets \"opponentLevel\" 3",
        "has 2"}},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for each case, so that one edit does not carry over into the next.
    Texts texts = Small();
    c.change(texts);
    try {
      // Building is inside the try block as well, although these texts all parse; the refusal
      // comes from the validation that follows.
      texts.Build().Validate();
      ADD_FAILURE() << "accepted";
    } catch (const kg::TableError& e) {
      for (const std::string& part : c.message)
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
  }
}

TEST(TableValidator, ListsEveryProblemUpToAScreenful) {
  Texts texts = Small();
  // Thirty rows are more than the four needed, so the idle table has no length problem, just one
  // speed problem per row.
  texts.idle = IdleRows(30, "0");
  // No rows at all adds a single problem, the missing length, which makes 31 in total.
  texts.player = Rows("");
  try {
    texts.Build().Validate();
    FAIL() << "accepted";
  } catch (const kg::TableError& e) {
    const std::string message = e.what();
    // Twenty problem lines have 19 line breaks between them, and one more comes before the closing
    // line: 20. The closing line counts the rest, 31 - 20 = 11.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 20) << message;
    // A match at position 0 means the list opens with the first problem itself, with no heading
    // before it.
    EXPECT_EQ(message.rfind("idle table: row 0 \"speed\" is 0", 0), 0u) << message;
    // 30 speeds and the player table's length, of which 20 lines are shown.
    EXPECT_NE(message.find("\n... and 11 more"), std::string::npos) << message;
  }
}

}  // namespace
