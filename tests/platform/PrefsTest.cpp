#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "platform/run/Runtime.h"
#include "platform/store/PrefsStore.h"

namespace kg {
namespace {

class PrefsTest : public ::testing::Test {
 protected:
  // These tests are of Prefs before and without a run, which a runtime binds to a store of its
  // own: one that starts and ends puts Prefs back to a fresh process's (unbound, the fallback
  // store empty) for each test and after it.
  void SetUp() override { Runtime{}; }
  void TearDown() override { Runtime{}; }
};

TEST_F(PrefsTest, UnboundItAnswersFromAnInMemoryStoreWithTheTypesEmptyDefaults) {
  EXPECT_TRUE(Prefs::Store().InMemory());
  EXPECT_EQ(Prefs::GetInt("tutorialStep"), 0);
  EXPECT_EQ(Prefs::GetFloat("playerExp"), 0.f);
  EXPECT_EQ(Prefs::GetString("dateTimeExit"), "");
  EXPECT_EQ(Prefs::GetString("LastClaim" + std::to_string(3), "0"), "0");

  Prefs::SetInt("playerLevel", 4);
  EXPECT_EQ(Prefs::GetInt("playerLevel", 1), 4);
  EXPECT_EQ(Prefs::GetFloat("playerLevel", 1.f), 1.f);
  EXPECT_TRUE(Prefs::HasKey("playerLevel"));
  Prefs::DeleteKey("playerLevel");
  EXPECT_FALSE(Prefs::HasKey("playerLevel"));
  Prefs::Save();
}

TEST_F(PrefsTest, ABoundStoreReceivesTheCallsAndSaveWritesThemToItsFile) {
  test::ScratchDir dir;
  Prefs::SetInt("inMemoryOnly", 1);
  auto store = PrefsStore::Open(dir.path(), nullptr);
  Prefs::Bind(store.get());
  EXPECT_EQ(&Prefs::Store(), store.get());
  EXPECT_FALSE(Prefs::HasKey("inMemoryOnly"));

  // Money is a double in the game; the store keeps a 32-bit float, as the game expects.
  Prefs::SetFloat("energyCurrent", static_cast<float>(16777217.0));
  Prefs::SetString("dateTimeExit", "then");
  Prefs::Save();
  EXPECT_FALSE(store->HasPendingChanges());

  Prefs::Bind(nullptr);
  EXPECT_TRUE(Prefs::HasKey("inMemoryOnly"));
  store.reset();
  auto reopened = PrefsStore::Open(dir.path(), nullptr);
  EXPECT_EQ(reopened->GetFloat("energyCurrent", 0.f), 16777216.f);
  EXPECT_EQ(reopened->GetString("dateTimeExit", ""), "then");
}

}  // namespace
}  // namespace kg
