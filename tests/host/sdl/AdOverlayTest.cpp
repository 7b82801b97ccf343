// [AdOverlay] an ad in a window covers the game until the player closes it with its X.
#include <gtest/gtest.h>

#include "PictureSupport.h"
#include "host/draw/AdOverlay.h"
#include "host/draw/WorldPainter.h"
#include "host/sdl/Screenshot.h"
#include "platform/input/Input.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/RewardedAd.h"
#include "platform/sdk/Services.h"
#include "platform/ui/EventSystem.h"

namespace {

// Drives a rewarded ad from load to early close, once for each screen shape. Frames are stepped by
// hand: the ad loads, is shown, is rendered to a picture to find its X, and is then pressed first
// off and then on that X. The two callbacks record what the ad reported, so the end state is
// checked both through the service and through its events.
TEST(AdOverlay, ARewardedVideoCoversTheGameTakesEveryPressAndClosesOnlyOnItsX) {
  kg::ServicesConfig config;
  config.ads.autoClose = false;  // as in a window: the player closes it
  config.ads.adSeconds = 30;
  kg::Runtime::Config run;
  run.services = config;
  // On a 9:16 screen, and on a taller phone with a notch, whose X stays clear of it.
  const struct { int w, h, safeTop; } screens[] = {{414, 736, 0}, {390, 844, 47}};
  struct PutBack {
    // The screen shape is static and outlives the test. A failed ASSERT returns early, so the
    // reset sits in a destructor, which runs on that path too.
    ~PutBack() { kg::Screen::SetShape(0, 0); }
  } putBack;
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
    kg::Screen::SetShape(screen.w, screen.h, screen.safeTop, 0);
    kg::Runtime runtime(run);
    kg::Engine& engine = runtime.engine();
    engine.RegisterScene(0, "Empty", [](kg::Scene&) {});
    engine.LoadSceneNow(0);
    auto ad = kg::Services::Ads().CreateRewardedAd("unit");
    bool rewarded = false, closed = false;
    ad->onUserEarnedReward.Add("test", [&](const kg::AdReward&) { rewarded = true; });
    ad->onAdClosed.Add("test", [&] { closed = true; });
    ad->Load();
    // Loading finishes over frames, so this gives it up to 60 steps of 1/60, one simulated second,
    // before the ASSERT gives up.
    for (int i = 0; i < 60 && !ad->IsLoaded(); ++i) runtime.Frame(1.0 / 60);
    ASSERT_TRUE(ad->IsLoaded());
    // The same point is pressed again once the ad is up, so only the ad can account for the
    // different answer.
    EXPECT_FALSE(kg::host::AdOverlay::Press({621, 1104})) << "no ad: the press is the game's";
    ad->Show();
    runtime.Frame(1.0 / 60);
    runtime.Frame(1.0 / 60);
    ASSERT_TRUE(kg::Services::Ads().IsShowing());

    auto pic = kg::host::RenderPicture(engine);
    EXPECT_FALSE(picture::Near(picture::At(pic.get(), {20, 20}), kg::host::WorldPainter::kBackdrop))
        << "the ad covers the whole game";
    const kg::Rect x = kg::host::AdOverlay::CloseButton();
    EXPECT_GT(picture::CountNear(pic.get(), x, {1, 1, 1, 1}, 10), 100)
        << "its X is drawn where it takes presses";
    // Heights grow upward, so yMax is the X's top edge.
    EXPECT_LE(x.yMax(), kg::Screen::height() - kg::Screen::safeTop()) << "under the notch";
    EXPECT_GE(x.xMax(), kg::Screen::width() - 60) << "in the top corner";

    EXPECT_TRUE(kg::host::AdOverlay::Press({621, 1104}));  // on the ad, not on its X
    runtime.Frame(1.0 / 60);
    EXPECT_TRUE(kg::Services::Ads().IsShowing());
    EXPECT_TRUE(kg::host::AdOverlay::Press(x.Center()));
    runtime.Frame(1.0 / 60);
    runtime.Frame(1.0 / 60);
    EXPECT_FALSE(kg::Services::Ads().IsShowing());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(rewarded) << "closed long before the end, the video pays nothing";
  }
}

}  // namespace
