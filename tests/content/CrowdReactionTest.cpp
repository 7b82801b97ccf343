// [CrowdReaction] the crowd round the ring on the real arena: standing still in the dark with a
// few swaying while the fighters wait, the hitter's fans jumping at a landed blow, everyone
// cheering once someone is down; a spectator at rest is kept with the still things it is drawn
// with, a moving one drawn after them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../fight/ArenaSceneFixture.h"
#include "content/CrowdReaction.h"
#include "platform/scene/WorldShape.h"

namespace kg::test {
namespace {

using Side = content::CrowdReaction::Side;

class Crowd : public ArenaSceneFixture {
 protected:
  content::CrowdReaction& Reaction() {
    return *Find("GymCameraRig/FightScene/Hall/Crowd")->GetComponent<content::CrowdReaction>();
  }
  // Spectators playing `clip` with their animator on (`side`: only that side's fans).
  int Playing(const std::string& clip, std::optional<Side> side = std::nullopt) {
    content::CrowdReaction& r = Reaction();
    int n = 0;
    for (size_t i = 0; i < r.spectators.size(); ++i) {
      auto* a = r.spectators[i]->GetComponent<kg::Animator>();
      if (side && r.sides[i] != *side) continue;
      n += a->enabled() && a->currentClip() == clip;
    }
    return n;
  }
  int SideCount(Side side) {
    int n = 0;
    for (Side s : Reaction().sides) n += s == side;
    return n;
  }
  // Spectators whose raised arms show.
  int ArmsUp() {
    int n = 0;
    for (const std::vector<kg::WorldShape*>& arms : Reaction().arms)
      n += !arms.empty() && arms.front()->color.a > 0.5f;
    return n;
  }
  int WithArms() {
    int n = 0;
    for (const std::vector<kg::WorldShape*>& arms : Reaction().arms) n += !arms.empty();
    return n;
  }
  // Every spectator's shapes are at the order his animator's state says.
  void ExpectOrdersFollowMotion() {
    content::CrowdReaction& r = Reaction();
    for (kg::GameObject* s : r.spectators) {
      const bool moving = s->GetComponent<kg::Animator>()->enabled();
      std::vector<kg::WorldShape*> shapes;
      s->GetComponentsInChildren(shapes);
      ASSERT_FALSE(shapes.empty());
      for (kg::WorldShape* w : shapes)
        EXPECT_EQ(w->order, moving ? r.movingOrder : r.stillOrder) << s->name();
    }
  }
};

TEST_F(Crowd, StandsStillWithAFewSwayingTheHittersFansJumpAndAllCheerAtTheKnockOut) {
  OpenArena();
  HoldBoth();
  Frames(2);
  content::CrowdReaction& r = Reaction();
  const int all = static_cast<int>(r.spectators.size());
  ASSERT_GT(all, 50);
  ASSERT_EQ(r.sides.size(), r.spectators.size());
  ASSERT_LT(r.stillOrder, r.movingOrder);
  const int clientFans = SideCount(Side::Client), rivalFans = SideCount(Side::Rival);
  ASSERT_GT(clientFans, 10);
  ASSERT_GT(rivalFans, 10);
  EXPECT_EQ(Playing("Sway"), r.swaying) << "waiting, a few sway";
  EXPECT_EQ(Playing("Rest"), 0) << "the rest stand still, their animators off";
  ASSERT_GT(WithArms(), all / 4);
  EXPECT_EQ(ArmsUp(), 0) << "hands down while they wait";
  ExpectOrdersFollowMotion();
  Seconds(3);
  EXPECT_EQ(Playing("Sway"), r.swaying) << "others take their turn";

  const struct {
    const char* blow;
    bool byClient;
  } blows[] = {{"the client lands one", true}, {"the rival lands one", false}};
  for (const auto& b : blows) {
    SCOPED_TRACE(b.blow);
    (b.byClient ? static_cast<PlayerFightController*>(opponent()) : client())
        ->getHit(HitInfo::LeftPunch, 1);
    Frames(2);
    const Side fans = b.byClient ? Side::Client : Side::Rival;
    const Side others = b.byClient ? Side::Rival : Side::Client;
    EXPECT_EQ(Playing("Cheer", fans), b.byClient ? clientFans : rivalFans) << "his fans jump";
    EXPECT_EQ(Playing("Cheer", others), 0) << "the other side's do not";
    EXPECT_GT(ArmsUp(), 0) << "fists go up";
    ExpectOrdersFollowMotion();
    Seconds(1);
    EXPECT_EQ(Playing("Cheer"), 0) << "and they settle again";
    EXPECT_EQ(ArmsUp(), 0) << "hands down again";
    ExpectOrdersFollowMotion();
  }

  opponent()->getHit(HitInfo::Kick, 100000);
  Frames(2);
  EXPECT_EQ(Playing("Roar"), all) << "a knock-out brings them all to their feet";
  EXPECT_EQ(ArmsUp(), WithArms()) << "every fist up";
  Seconds(2);
  EXPECT_EQ(Playing("Roar"), all) << "and keeps them there";
  ExpectOrdersFollowMotion();
}

}  // namespace
}  // namespace kg::test
