// [DragScroll] the client list on the real game scene, dragged by a finger: it follows the
// finger, glides after a flick and stops at its ends on every phone shape; a drag that starts
// on a card does not choose that client while a tap does, and a tap on a gliding list only
// stops it; the list opens on a newly unlocked client, else on the chosen one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ClientsSceneFixture.h"
#include "clients/ClientUIController.h"
#include "clients/ClientsController.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"
#include "ui/DragScroll.h"

namespace {

const std::string kView = "MainCanvas/ChampionPanel/ClientScrollView";

struct ClientListScrollTest : kg::test::ClientsSceneFixture {
  struct PutBack {
    ~PutBack() { kg::Screen::SetShape(0, 0); }
  } putBack;

  void SetUp() override {
    ClientsSceneFixture::SetUp();
    SeenIntro();
    kg::Prefs::SetInt("tutorialStep", 99);
  }
  void OpenList() {
    Open();
    Click("MainCanvas/LowerTabs/ChampionTab");
    ASSERT_NE(ClientUIController::instance, nullptr);
    scroll = Find(kView)->GetComponent<kg::ScrollRect>();
    drag = Find(kView)->GetComponent<DragScroll>();
    ASSERT_TRUE(scroll && drag);
  }
  kg::GameObject* Card(int client) {
    return Find(kView + "/ButtonHolder/Client" + std::to_string(client));
  }
  float X() const { return scroll->content->transform().localPosition().x; }
  kg::Vector2 CentreOf(kg::GameObject* o) { return events->ScreenRectOf(o)->Center(); }

  // A finger put down at `from`, moved by dx, dy in `steps` even frames and, unless `lift` is
  // false, lifted there.
  void Swipe(kg::Vector2 from, float dx, float dy, int steps, bool lift = true) {
    kg::Input::SetPointer(from);
    kg::Input::PressPointer();
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      kg::Input::SetPointer({from.x + dx * f, from.y + dy * f});
      Frames(1);
    }
    if (!lift) return;
    kg::Input::ReleasePointer();
    Frames(1);
  }
  // Whole inside the list's view.
  bool InView(kg::GameObject* card) {
    const kg::Rect view = *events->ScreenRectOf(Find(kView));
    const kg::Rect r = *events->ScreenRectOf(card);
    return events->IsShown(card) && r.Intersect(view) == r;
  }

  kg::ScrollRect* scroll = nullptr;
  DragScroll* drag = nullptr;
};

TEST_F(ClientListScrollTest, TheListFollowsTheFingerGlidesOnAndStopsAtItsEndsOnEveryShape) {
  struct Shape {
    int w, h;
  };
  for (Shape shape : {Shape{0, 0}, Shape{360, 800}, Shape{768, 1024}}) {
    SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
    kg::Screen::SetShape(shape.w, shape.h);
    OpenList();
    const float left = scroll->LeftEndX(), right = scroll->RightEndX();
    ASSERT_GT(left, right) << "ten clients are wider than the screen";
    EXPECT_FLOAT_EQ(X(), left) << "a new player's list opens at its start";
    ASSERT_FALSE(InView(Card(9)));

    // Held: past the slop the list moves exactly as the finger does.
    const kg::Vector2 at = CentreOf(Card(1));
    Swipe(at, -100, 0, 4, false);
    const float held = X();
    EXPECT_NEAR(held, left - 100, DragScroll::kTapSlop + 1);
    kg::Input::SetPointer({at.x - 160, at.y});
    Frames(1);
    EXPECT_FLOAT_EQ(X(), held - 60);
    // Lifted mid-move: it glides on the way it went, then comes to rest.
    kg::Input::ReleasePointer();
    Frames(1);
    const float lifted = X();
    Frames(5);
    EXPECT_LT(X(), lifted - 20) << "no glide after a flick";
    Seconds(3);
    EXPECT_EQ(drag->velocity(), 0);
    const float rest = X();
    Frames(10);
    EXPECT_FLOAT_EQ(X(), rest);

    // Far past the right end: stretched a little at most while held, at the end once lifted.
    Swipe(CentreOf(Find(kView)), -6000, 0, 10, false);
    EXPECT_LT(X(), right);
    EXPECT_GE(X(), right - DragScroll::kStretch);
    kg::Input::ReleasePointer();
    Seconds(2);
    EXPECT_FLOAT_EQ(X(), right);
    EXPECT_TRUE(InView(Card(9)));
    // A hard flick back stops at the left end.
    Swipe(CentreOf(Find(kView)), 1500, 0, 3);
    Seconds(3);
    EXPECT_FLOAT_EQ(X(), left);
    Close();
  }
}

TEST_F(ClientListScrollTest, ADragFromACardDoesNotChooseHimATapDoes) {
  struct Case {
    const char* what;
    float dx, dy;
    bool comesBack;  // the finger returns to where it was put down before it lifts
    bool chosen;
  };
  const Case cases[] = {
      {"tap", 0, 0, false, true},
      {"a finger that rolls a little", 12, -10, false, true},
      {"drag along the list", -200, 0, false, false},
      {"drag that comes back to where it began", -60, 0, true, false},
      {"drag up off the list", 0, 300, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kg::Prefs::SetInt("lastUnlockedClient", 1);
    kg::Prefs::SetInt("lastClientID", 0);
    OpenList();
    const kg::Vector2 at = CentreOf(Card(1));
    Swipe(at, c.dx, c.dy, 4, false);
    if (c.comesBack) {
      kg::Input::SetPointer(at);
      Frames(1);
    }
    kg::Input::ReleasePointer();
    Frames(1);
    Frames(2);  // choosing reloads the scene after the click's frame
    EXPECT_EQ(kg::Prefs::GetInt("lastClientID"), c.chosen ? 1 : 0);
    Close();
  }
}

TEST_F(ClientListScrollTest, ATapOnAGlidingListStopsItAndChoosesNobody) {
  kg::Prefs::SetInt("lastUnlockedClient", 9);
  OpenList();
  const kg::Vector2 middle = CentreOf(Find(kView));
  Swipe(middle, -400, 0, 4);
  Frames(2);
  ASSERT_LT(drag->velocity(), -100) << "the flick glides";
  // The card nearest the middle, tapped at its centre.
  kg::GameObject* under = Card(0);
  for (int i = 1; i < 10; ++i)
    if (std::abs(CentreOf(Card(i)).x - middle.x) < std::abs(CentreOf(under).x - middle.x))
      under = Card(i);
  const std::string tapped = under->Path();
  Swipe(CentreOf(under), 0, 0, 1);
  Frames(2);  // a choice reloads the scene
  ASSERT_EQ(kg::Prefs::GetInt("lastClientID"), 0) << "tapped through onto " << tapped;
  const float stopped = X();
  Frames(30);
  EXPECT_FLOAT_EQ(X(), stopped);
}

TEST_F(ClientListScrollTest, TheListOpensOnTheNewlyUnlockedClientElseOnTheChosenOne) {
  struct Case {
    const char* what;
    int newest, marked, chosen;
    int shown;
  };
  const Case cases[] = {
      {"client 6 just unlocked", 6, 6, 0, 6},
      {"the last client just unlocked", 9, 9, 2, 9},
      {"client 6 already seen, client 7 chosen", 7, -1, 7, 7},
      {"a new player", 0, -1, 0, 0},
  };
  for (kg::Vector2 pixels : {kg::Vector2{0, 0}, kg::Vector2{768, 1024}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (pixels.x > 0 ? " at 3:4" : " at 9:16"));
      kg::Screen::SetShape(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
      kg::Prefs::SetInt("lastUnlockedClient", c.newest);
      for (int i = 0; i < 10; ++i)
        kg::Prefs::SetInt("notificationAlert" + std::to_string(i), i == c.marked);
      kg::Prefs::SetInt("lastClientID", c.chosen);
      OpenList();
      EXPECT_TRUE(InView(Card(c.shown)));
      // And the player can choose him from there.
      if (c.shown != c.chosen) {
        Click(Card(c.shown));
        Frames(2);
        EXPECT_EQ(kg::Prefs::GetInt("lastClientID"), c.shown);
      }
      Close();
    }
  }
}

}  // namespace
