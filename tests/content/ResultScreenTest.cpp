// [ResultScreen] on the real game scene: the result screens' close-up leaves the winner's and
// the loser's face clear of every ribbon, title and band, and the winner's raised gloves clear
// of the title, through the whole of their clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../gym/GameSceneFixture.h"
#include "content/FigureRig.h"
#include "platform/base/Rect.h"
#include "platform/motion/Animator.h"
#include "platform/scene/Figure.h"
#include "platform/scene/GameObject.h"

namespace kg::test {
namespace {

using content::FigureRig;
using content::RigPose;

// How far `p` is outside `r` (0 inside it).
float Outside(const Rect& r, Vector2 p) {
  const float dx = std::max({r.xMin() - p.x, 0.0f, p.x - r.xMax()});
  const float dy = std::max({r.yMin() - p.y, 0.0f, p.y - r.yMax()});
  return std::hypot(dx, dy);
}

class ResultScreen : public GameSceneFixture {
 protected:
  Rect RectOf(const std::string& path) {
    GameObject* o = engine->ActiveScene()->Find(path);
    EXPECT_NE(o, nullptr) << path;
    const std::optional<Rect> r = o ? events->ScreenRectOf(o) : std::nullopt;
    EXPECT_TRUE(r.has_value()) << path;
    return r.value_or(Rect{});
  }
};

TEST_F(ResultScreen, TheFaceIsClearOfRibbonsTitleAndBandsAndTheGlovesOfTheTitle) {
  Open();
  Frames(2);
  const struct {
    const char* panel;
    const char* clip;
    std::vector<const char*> over;  // what is drawn over him, by path below the panel
  } cases[] = {
      {"ResultCanvas/WinUI", "WinCloseUp", {"Title", "WinRibbon", "ChampionRibbon", "Footer"}},
      {"ResultCanvas/LoseUI", "LoseResult", {"Title", "LoseRibbon", "Footer"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    const std::string panel = c.panel;
    GameObject* who = engine->ActiveScene()->Find(panel + "/Fighter");
    ASSERT_NE(who, nullptr);
    const Figure& f = *who->GetComponent<Figure>();
    const Animator& anim = *who->GetComponent<Animator>();
    const AnimationClip* played = anim.FindClip(c.clip);
    ASSERT_NE(played, nullptr) << c.clip;
    const AnimationClip& clip = *played;
    // The close-up's painter stands him on the rect's bottom, 0.9 of its height tall.
    const Rect at = RectOf(panel + "/Fighter");
    const float h = at.height * 0.9f;
    const Vector2 feet{at.Center().x, at.yMin() + at.height * 0.04f};
    auto onScreen = [&](Vector2 p) {
      return Vector2{feet.x + p.x * f.facing * h, feet.y + p.y * h};
    };
    for (float t = 0; t <= clip.length + 1e-4f; t += 0.05f) {
      FigureRig rig;
      rig.Pose(RigPose::Read([&](std::string_view n) -> std::optional<float> {
                 for (const AnimationCurve& curve : clip.curves)
                   if (curve.property == n) return curve.Evaluate(t);
                 return std::nullopt;
               }),
               f.view == FigureView::Side, f.build);
      const Vector2 face = onScreen(rig.Tip(FigureRig::Head));
      // Hair and a headband stand a little past the head's circle.
      const float head = (FigureRig::kHeadRadius + 0.02f) * h;
      const float glove = FigureRig::kGloveRadius * h;
      for (const char* part : c.over) {
        const Rect r = RectOf(panel + "/" + part);
        EXPECT_GT(Outside(r, face), head) << part << " over the face at " << t;
      }
      for (FigureRig::Joint hand : {FigureRig::HandR, FigureRig::HandL})
        EXPECT_GT(Outside(RectOf(panel + "/Title"), onScreen(rig.Pivot(hand))), glove)
            << "a glove on the title at " << t;
    }
  }
}

}  // namespace
}  // namespace kg::test
