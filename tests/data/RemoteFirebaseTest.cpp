// The table components in a real scene: the records are in place before any other component
// first runs, whatever order the scene creates the components in.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ControlFirebase.h"
#include "data/DataController.h"
#include "data/RemoteDataController.h"
#include "data/RemoteFirebase.h"
#include "data/TableError.h"
#include "platform/base/FieldVisitor.h"
#include "platform/input/Input.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

// Reads the tables when it first runs, as the gym's and the roster's components do.
class TableReader : public kg::Component {
  KG_COMPONENT(TableReader)

 public:
  // Copies what is visible at this moment into plain members, so the test can check it once the
  // frame is over. With no instance published, both members keep their defaults of false and 0,
  // and the expectations fail instead of a null pointer being read.
  void Start() override {
    const RemoteDataController* data = RemoteDataController::instance;
    sawInstance = data != nullptr;
    if (data) idleRows = data->idleData.size();
  }
  bool sawInstance = false;
  std::size_t idleRows = 0;
};

// Takes the component by reference and sets its seven texts, so a caller can fill it first and
// then overwrite a single text to spoil just that table.
void FillFromBuiltIn(RemoteFirebase& f) {
  f.opponent = RemoteFirebase::DefaultText("opponent");
  f.player = RemoteFirebase::DefaultText("player");
  f.idle = RemoteFirebase::DefaultText("idle");
  f.dataCostumeChar = RemoteFirebase::DefaultText("dataCostumeChar");
  f.dataCostumeEnemy = RemoteFirebase::DefaultText("dataCostumeEnemy");
  f.dataTournament = RemoteFirebase::DefaultText("dataTournament");
  f.dataReward = RemoteFirebase::DefaultText("dataReward");
}

// A game scene on its own engine, after the start-up hook has made the readers.
struct Game {
  kg::Runtime runtime;
  // Bound to the runtime above, so the runtime has to stay declared first: members are initialised
  // in declaration order.
  kg::Engine& engine = runtime.engine();

  explicit Game(kg::SceneBuilder build) {
    // Runs in the constructor body, after the runtime member exists, and before the scene loads,
    // so the readers are there when the components first need them.
    DataController::LoadData();
    // Switched on beforehand, so that finding it off after a frame shows that something in the
    // scene turned it off.
    kg::Input::SetMultiTouchEnabled(true);
    engine.RegisterScene(1, "Game", std::move(build));
    engine.LoadSceneNow(1);
  }
};

// The reading component is created before the tables in both passes. If the parsing merely took
// its turn in creation order, the reader would find no rows, so it has to happen ahead of every
// first run.
TEST(RemoteFirebase, TablesAreParsedBeforeAnyReaderFirstRunsInEitherCreationOrder) {
  for (const bool firebaseFirst : {true, false}) {
    SCOPED_TRACE(firebaseFirst ? "RemoteFirebase created first" : "RemoteDataController first");
    TableReader* reader = nullptr;
    RemoteDataController* holder = nullptr;
    // The build function stores the components through reference captures, which is how the test
    // reaches them after the scene has been built.
    Game game([&](kg::Scene& s) {
      reader = s.CreateObject("Gym")->AddComponent<TableReader>();
      kg::GameObject* tables = s.CreateObject("Tables");
      if (firebaseFirst) FillFromBuiltIn(*tables->AddComponent<RemoteFirebase>());
      holder = tables->AddComponent<RemoteDataController>();
      // The texts are assigned only after AddComponent has returned. Adding the component must
      // therefore not parse anything yet; parsing has to wait for the frame.
      if (!firebaseFirst) FillFromBuiltIn(*tables->AddComponent<RemoteFirebase>());
      tables->AddComponent<ControlFirebase>();
    });
    game.runtime.Frame(1.0 / 60);

    EXPECT_TRUE(reader->sawInstance);
    EXPECT_EQ(reader->idleRows, 135u);  // the built-in idle table: one row per level
    EXPECT_EQ(RemoteDataController::instance, holder);
    // Five tournament rows, one for each match, belong to every reward row.
    EXPECT_EQ(holder->tournamentData.size(), 5 * holder->rewardData.size());
    EXPECT_FALSE(holder->opponentFightData.empty());
    EXPECT_GE(holder->playerFightData.size(), 3u);
    EXPECT_EQ(holder->costumCharData.size(), holder->rewardData.size());
    EXPECT_FALSE(holder->costumeEnemyData.empty());
    EXPECT_FALSE(kg::Input::multiTouchEnabled());
  }
}

// The scene is built outside the try block and only the frame is inside it, so the error must come
// from running the components and must pass out of Frame to the caller.
TEST(RemoteFirebase, UnusableTablesStopTheSceneWithTheTableNamed) {
  Game game([](kg::Scene& s) {
    kg::GameObject* tables = s.CreateObject("Tables");
    tables->AddComponent<RemoteDataController>();
    auto* firebase = tables->AddComponent<RemoteFirebase>();
    FillFromBuiltIn(*firebase);
    // Set after the fill, so the other six tables stay usable. The one row has a cooldown and
    // health above 0, which leaves the row count as the problem to be named: 1 where 3 are needed.
    firebase->player = R"({"data": [{"attackCD": 0.8, "healthPoint": 150}]})";
  });
  try {
    game.runtime.Frame(1.0 / 60);
    FAIL() << "the scene ran on a one-row player-fight table";
  } catch (const kg::TableError& e) {
    EXPECT_NE(std::string(e.what()).find("player-fight table: needs at least 3 rows"),
              std::string::npos)
        << e.what();
  }
}

// All seven texts are usable here, so the lack of a component to hold the records is what stops
// the frame.
TEST(RemoteFirebase, WithoutARemoteDataControllerTheSceneStopsSayingSo) {
  Game game([](kg::Scene& s) {
    FillFromBuiltIn(*s.CreateObject("Tables")->AddComponent<RemoteFirebase>());
  });
  try {
    game.runtime.Frame(1.0 / 60);
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("no active RemoteDataController"), std::string::npos)
        << e.what();
  }
}

TEST(RemoteFirebase, ADestroyedControllerIsNoLongerReachable) {
  RemoteDataController* holder = nullptr;
  Game game([&](kg::Scene& s) {
    kg::GameObject* tables = s.CreateObject("Tables");
    holder = tables->AddComponent<RemoteDataController>();
    FillFromBuiltIn(*tables->AddComponent<RemoteFirebase>());
  });
  game.runtime.Frame(1.0 / 60);
  // Stops the test if the controller was never published, because a null pointer at the end would
  // then prove nothing.
  ASSERT_EQ(RemoteDataController::instance, holder);
  game.engine.Destroy(holder->gameObject());
  // The pointer is checked after one more frame, so the test does not demand that it be cleared
  // within the Destroy call itself. From here on the holder may only be compared, not
  // dereferenced.
  game.runtime.Frame(1.0 / 60);
  EXPECT_EQ(RemoteDataController::instance, nullptr);
}

// Lists what the dump shows: strings in full, arrays with their element count.
class Lister : public kg::NullFieldVisitor {
 public:
  void Field(std::string_view name, std::string& v) override { texts[std::string(name)] = v; }
  // Unnamed arrays are skipped, so the map holds just those that Inspect gives a name. The count
  // arrives with the start of the array, so no element has to be visited.
  void BeginArray(std::string_view name, size_t count) override {
    if (!name.empty()) arrays[std::string(name)] = count;
  }
  using kg::NullFieldVisitor::Field;
  std::map<std::string, std::string> texts;
  std::map<std::string, size_t> arrays;
};

TEST(RemoteFirebase, InspectListsTheTextsAndTheRecordArraysByTheirNames) {
  RemoteFirebase firebase;
  FillFromBuiltIn(firebase);
  Lister texts;
  firebase.Inspect(texts);
  // Comparing whole maps catches a field that is missing, misnamed or added, as well as a wrong
  // text.
  EXPECT_EQ(texts.texts,
            (std::map<std::string, std::string>{{"opponent", firebase.opponent},
                                                {"player", firebase.player},
                                                {"idle", firebase.idle},
                                                {"dataCostumeChar", firebase.dataCostumeChar},
                                                {"dataCostumeEnemy", firebase.dataCostumeEnemy},
                                                {"dataTournament", firebase.dataTournament},
                                                {"dataReward", firebase.dataReward}}));

  RemoteDataController holder;
  // Two different sizes, 4 and 2, with the other arrays left empty, so a count listed under the
  // wrong name shows up.
  holder.idleData.resize(4);
  holder.rewardData.resize(2);
  Lister arrays;
  holder.Inspect(arrays);
  EXPECT_EQ(arrays.arrays, (std::map<std::string, size_t>{{"playerFightData", 0},
                                                          {"idleData", 4},
                                                          {"opponentFightData", 0},
                                                          {"costumCharData", 0},
                                                          {"costumeEnemyData", 0},
                                                          {"tournamentData", 0},
                                                          {"rewardData", 2}}));
}

TEST(RemoteFirebaseDefaultText, GivesEachBuiltInTableAndRefusesOtherNames) {
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // text begins with the data array.
  for (const char* table : {"opponent", "player", "idle", "dataCostumeChar", "dataCostumeEnemy",
                            "dataTournament", "dataReward"})
    EXPECT_EQ(RemoteFirebase::DefaultText(table).rfind("{\"data\": [", 0), 0u) << table;
  EXPECT_THROW(RemoteFirebase::DefaultText("Stage"), kg::TableError);
}

}  // namespace
