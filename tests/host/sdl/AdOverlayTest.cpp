// [AdOverlay] an ad in a window covers the game until the player closes it with its X.
#include <gtest/gtest.h>

#include "PictureSupport.h"
#include "host/draw/AdOverlay.h"
#include "host/draw/WorldPainter.h"
#include "host/sdl/Screenshot.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/RewardedAd.h"
#include "platform/sdk/Services.h"
#include "platform/ui/EventSystem.h"

namespace {

TEST(AdOverlay, ARewardedVideoCoversTheGameTakesEveryPressAndClosesOnlyOnItsX) {
  kg::ServicesConfig config;
  config.ads.autoClose = false;  // as in a window: the player closes it
  config.ads.adSeconds = 30;
  kg::Runtime::Config run;
  run.services = config;
  {
    kg::Runtime runtime(run);
    kg::Engine& engine = runtime.engine();
    engine.RegisterScene(0, "Empty", [](kg::Scene&) {});
    engine.LoadSceneNow(0);
    auto ad = kg::Services::Ads().CreateRewardedAd("unit");
    bool rewarded = false, closed = false;
    ad->onUserEarnedReward.Add("test", [&](const kg::AdReward&) { rewarded = true; });
    ad->onAdClosed.Add("test", [&] { closed = true; });
    ad->Load();
    for (int i = 0; i < 60 && !ad->IsLoaded(); ++i) runtime.Frame(1.0 / 60);
    ASSERT_TRUE(ad->IsLoaded());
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
