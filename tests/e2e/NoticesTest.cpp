// The player is told about the save on the screen: a save set aside (and where it is), a value
// repaired on reading (which, and what the game used), saving that fails (until it works again).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "RunSupport.h"
#include "host/GameSession.h"
#include "host/script/ScriptRunner.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Widgets.h"

namespace {

class NoticesTest : public ::testing::Test {
 protected:
  void Start() {
    kg::host::Options o;
    o.headless = true;
    o.dataDir = dir_.path.string();
    session_.emplace(o);
    session_->Boot();
    Play(4);  // past the loading scene
  }
  void Play(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) session_->Frame(1.0 / 60);
  }
  void Script(const std::string& text) {
    kg::host::ScriptRunner runner(*session_, "notices.txt", [this] { session_->Frame(1.0 / 60); });
    runner.Run(kg::host::ParseScript(text, "notices.txt"));
  }
  kg::GameObject* Find(const std::string& path) {
    return kg::host::ResolvePath(session_->engine(), path);
  }
  bool Shown(const std::string& path) {
    kg::GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }
  // The strip of a failing save.
  bool BannerShown() { return Shown("SaveNoticeCanvas/SaveNotice"); }
  // The dialog of a notice the player closes.
  bool DialogShown() { return Shown("NoticeCanvas/NoticeDialog"); }
  std::string Text(const std::string& path) {
    kg::GameObject* o = Find(path);
    kg::Text* t = o ? o->GetComponent<kg::Text>() : nullptr;
    return t ? t->text : std::string("<none>");
  }
  std::string Said() {
    return Text("SaveNoticeCanvas/SaveNotice/Title") + " | " +
           Text("SaveNoticeCanvas/SaveNotice/Message");
  }
  std::string Asked() {
    return Text("NoticeCanvas/NoticeDialog/Dialog/Title") + " | " +
           Text("NoticeCanvas/NoticeDialog/Dialog/Message");
  }
  void TearDown() override {
    if (!session_) return;
    session_->Quit();
    session_.reset();
  }

  e2e::TempDir dir_;
  std::optional<kg::host::GameSession> session_;
};

TEST_F(NoticesTest, AFreshSaveShowsNoNotice) {
  e2e::SeedStore(dir_.path, {{"justNew", 1}, {"tutorialStep", 99}});
  Start();
  EXPECT_FALSE(BannerShown()) << Said();
  EXPECT_FALSE(DialogShown()) << Asked();
}

TEST_F(NoticesTest, ASaveSetAsideSaysWhereItIsKeptUntilThePlayerTapsOk) {
  std::ofstream(dir_ / "prefs.sqlite3") << "not a database, just words";
  Start();
  ASSERT_TRUE(DialogShown());
  const std::string said = Asked();
  EXPECT_NE(said.find("Your save was set aside"), std::string::npos) << said;
  EXPECT_NE(said.find(dir_ / "prefs.sqlite3.damaged-"), std::string::npos) << said;
  Play(30);
  EXPECT_TRUE(DialogShown());
  Script("click NoticeCanvas/NoticeDialog/Dialog/OkButton\n");
  EXPECT_FALSE(DialogShown());
}

TEST_F(NoticesTest, ARepairedValueSaysWhichAndWhatWasUsed) {
  e2e::SeedStore(dir_.path, {{"justNew", 1}, {"tutorialStep", 99}, {"levelArmSpeed", -5}});
  Start();
  ASSERT_TRUE(DialogShown());
  const std::string said = Asked();
  EXPECT_NE(said.find("A saved value was repaired"), std::string::npos) << said;
  EXPECT_NE(said.find("levelArmSpeed: -5 is outside 0..100000; now 0"), std::string::npos) << said;
}

// Another writer holds the save (as a full disk refuses it): the banner stays while saving
// fails, play goes on at its pace, and it goes once a save succeeds; nothing is lost.
TEST_F(NoticesTest, SavingThatFailsIsShownUntilASaveSucceeds) {
  e2e::SeedStore(dir_.path, {{"justNew", 1}, {"tutorialStep", 99}});
  Start();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  session_->store().SetInt("noticeProbe", 1);
  Play(1);
  ASSERT_TRUE(BannerShown());
  EXPECT_NE(Said().find("Progress can't be saved: "), std::string::npos) << Said();
  EXPECT_FALSE(DialogShown());  // nothing to close: it goes by itself
  EXPECT_TRUE(session_->store().SaveFailing());
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  Play(1);
  EXPECT_FALSE(BannerShown()) << Said();
  EXPECT_FALSE(session_->store().SaveFailing());
}

TEST_F(NoticesTest, QuittingWithProgressThatCannotBeSavedSaysWhatIsLost) {
  e2e::SeedStore(dir_.path, {{"justNew", 1}, {"tutorialStep", 99}});
  Start();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  session_->store().SetInt("noticeProbe", 2);
  try {
    session_->Quit();
    ADD_FAILURE() << "quit as if everything was saved";
  } catch (const std::runtime_error& error) {
    const std::string what = error.what();
    EXPECT_NE(what.find("lost when the game closes"), std::string::npos) << what;
    EXPECT_NE(what.find("not saved yet: "), std::string::npos) << what;
    EXPECT_NE(what.find("noticeProbe"), std::string::npos) << what;
    // The same line in the run's log, and so in the window game's log file.
    const auto& lines = kg::Log::Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("lost when the game closes") != std::string::npos;
    }));
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

}  // namespace
