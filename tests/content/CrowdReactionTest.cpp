// [CrowdReaction] the crowd round the ring on the real arena: bobbing while the fighters wait,
// a jump at every landed blow, cheering that lasts once someone is down.
#include <gtest/gtest.h>

#include <string>

#include "../fight/ArenaSceneFixture.h"
#include "content/CrowdReaction.h"

namespace kg::test {
namespace {

class Crowd : public ArenaSceneFixture {
 protected:
  // What the crowd's spectators play, counted by clip.
  int Playing(const std::string& clip) {
    int n = 0;
    for (kg::GameObject* s : Find("GymCameraRig/FightScene/Hall/Crowd")
                                 ->GetComponent<content::CrowdReaction>()
                                 ->spectators)
      n += s->GetComponent<kg::Animator>()->currentClip() == clip;
    return n;
  }
  int Spectators() {
    return static_cast<int>(Find("GymCameraRig/FightScene/Hall/Crowd")
                                ->GetComponent<content::CrowdReaction>()
                                ->spectators.size());
  }
};

TEST_F(Crowd, BobsThenJumpsAtALandedBlowAndCheersOnceSomeoneIsDown) {
  OpenArena();
  HoldBoth();
  Frames(2);
  const int all = Spectators();
  ASSERT_GT(all, 50);
  EXPECT_EQ(Playing("Bob"), all) << "waiting, everyone bobs on his beat";

  opponent()->getHit(HitInfo::LeftPunch, 1);
  Frames(2);
  EXPECT_EQ(Playing("Cheer"), all) << "a landed blow lifts the whole crowd";
  Seconds(1);
  EXPECT_EQ(Playing("Bob"), all) << "and they settle again";

  opponent()->getHit(HitInfo::Kick, 100000);
  Frames(2);
  EXPECT_EQ(Playing("Roar"), all) << "a knock-out brings them to their feet";
  Seconds(2);
  EXPECT_EQ(Playing("Roar"), all) << "and keeps them there";
}

}  // namespace
}  // namespace kg::test
