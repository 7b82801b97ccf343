#include "services/AdmodController.h"

#include <exception>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/Log.h"
#include "platform/base/NumberText.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/InterstitialAd.h"
#include "platform/sdk/RewardedAd.h"
#include "platform/sdk/Services.h"
#include "platform/store/Prefs.h"

AdmodController* AdmodController::instance = nullptr;

namespace {

// The engine `instance` was set in: a controller of an ended engine is gone, not live.
uint64_t instanceGeneration = 0;

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

// "none" before the first request, else the ad's state.
std::string AdState(const kg::Ad* ad) {
  if (!ad) return "none";
  switch (ad->state()) {
    case kg::Ad::State::NotLoaded:
      return "notLoaded";
    case kg::Ad::State::Loading:
      return "loading";
    case kg::Ad::State::Loaded:
      return "loaded";
    case kg::Ad::State::Shown:
      return "shown";
    case kg::Ad::State::Destroyed:
      return "destroyed";
  }
  return "unknown";
}

}  // namespace

float AdmodController::SwitchVolume() {
  // "soundState" is the sound switch: 0 on (the default), 1 off.
  return kg::Prefs::GetInt("soundState", 0) == 0 ? 1.f : 0.f;
}

bool AdmodController::Alive() const {
  return instance == this && instanceGeneration == kg::Engine::Generation();
}

void AdmodController::Awake() {
  if (instance && instanceGeneration == kg::Engine::Generation() && instance != this) {
    // The copy a reloaded game scene brings: the first controller keeps its ads and callbacks.
    kg::Engine::Current().Destroy(gameObject());
    return;
  }
  instanceSlot.Register(this);
  instanceGeneration = kg::Engine::Generation();
  lifeToken = std::make_shared<int>(0);
  App_ID = kg::Services::Settings().admobAppId;
  kg::Engine::Current().DontDestroyOnLoad(gameObject());
  // The stored pair calls into components of the scene that asked (the HUD). Once that scene
  // is replaced they are freed, so a reward or failure that arrives afterwards must not reach
  // them.
  std::weak_ptr<int> alive = lifeToken.value();
  kg::Engine::Current().AddSceneLoadedCallback([this, alive](kg::Scene&, kg::LoadSceneMode mode) {
    if (alive.expired() || mode != kg::LoadSceneMode::Single) return;
    complete = nullptr;
    fail = nullptr;
  });
}

void AdmodController::Start() {
  if (!Alive()) return;
  kg::Services::Ads().Initialize(App_ID.value(), [] {});
  // Both loads go out at once, without waiting for the initialisation.
  RequestInterstitial();
  CreateAndLoadRewardedAd();
}

void AdmodController::OnDestroy() {
  if (!lifeToken) return;  // the copy that removed itself
  lifeToken = nullptr;
  instanceSlot.Release();
  for (kg::Ad* ad : {static_cast<kg::Ad*>(interstitial.value().get()),
                     static_cast<kg::Ad*>(rewardedAd.value().get())}) {
    if (!ad) continue;
    try {
      ad->Destroy();
    } catch (const std::logic_error&) {
      // Its service was replaced already; nothing of it can be delivered any more.
    }
  }
}

void AdmodController::RequestInterstitial() {
  interstitial =
      kg::Services::Ads().CreateInterstitialAd(kg::Services::Settings().interstitialAdUnit);
  std::weak_ptr<int> alive = lifeToken.value();
  interstitial->onAdLoaded.Add("AdmodController.HandleInterstitialLoaded", [alive] {
    if (!alive.expired()) kg::Log::Info("AdmodController: interstitial loaded");
  });
  interstitial->onAdFailedToLoad.Add(
      "AdmodController.HandleInterstitialFailedToLoad", [alive](const kg::AdError& error) {
        if (alive.expired()) return;
        kg::AudioListener::SetVolume(SwitchVolume());
        kg::Log::Info("AdmodController: interstitial failed to load: " + error.message);
      });
  interstitial->onAdOpening.Add("AdmodController.HandleInterstitialOpening", [alive] {
    if (!alive.expired()) kg::AudioListener::SetVolume(0);
  });
  interstitial->onAdClosed.Add("AdmodController.HandleInterstitialClosed", [alive] {
    if (!alive.expired()) kg::AudioListener::SetVolume(SwitchVolume());
  });
  interstitial->onAdLeavingApplication.Add("AdmodController.HandleInterstitialLeftApplication",
                                           [alive] {
                                             if (!alive.expired())
                                               kg::Log::Info("AdmodController: left the game");
                                           });
  interstitial->Load();
}

void AdmodController::CreateAndLoadRewardedAd() {
  rewardedAd = kg::Services::Ads().CreateRewardedAd(kg::Services::Settings().rewardedAdUnit);
  std::weak_ptr<int> alive = lifeToken.value();
  rewardedAd->onAdLoaded.Add("AdmodController.HandleRewardedAdLoaded", [alive] {
    if (!alive.expired()) kg::Log::Info("AdmodController: rewarded video loaded");
  });
  rewardedAd->onAdFailedToLoad.Add(
      "AdmodController.HandleRewardedAdFailedToLoad", [alive](const kg::AdError& error) {
        if (alive.expired()) return;
        kg::AudioListener::SetVolume(SwitchVolume());
        kg::Log::Info("AdmodController: rewarded video failed to load: " + error.message);
      });
  rewardedAd->onAdOpening.Add("AdmodController.HandleRewardedAdOpening", [alive] {
    if (!alive.expired()) kg::AudioListener::SetVolume(0);
  });
  rewardedAd->onAdFailedToShow.Add(
      "AdmodController.HandleRewardedAdFailedToShow", [this, alive](const kg::AdError& error) {
        if (alive.expired()) return;
        kg::AudioListener::SetVolume(SwitchVolume());
        kg::Log::Info("AdmodController: rewarded video failed to show: " + error.message);
        if (fail) fail();
      });
  rewardedAd->onUserEarnedReward.Add("AdmodController.HandleUserEarnedReward",
                                     [this, alive](const kg::AdReward& reward) {
                                       if (!alive.expired()) PayReward(reward.amount, reward.type);
                                     });
  rewardedAd->onAdClosed.Add("AdmodController.HandleRewardedAdClosed", [this, alive] {
    if (alive.expired()) return;
    kg::AudioListener::SetVolume(SwitchVolume());
    CreateAndLoadRewardedAd();
  });
  rewardedAd->Load();
}

void AdmodController::PayReward(double amount, const std::string& type) {
  // `complete` runs once per earned reward. Running it again after it failed could pay a
  // level-up claim twice, so only a failure before it ran leads to a (single) run here.
  bool ran = false;
  try {
    kg::Log::Info("AdmodController: reward earned: " + kg::NumberText::Format(amount) + " " + type);
    ran = true;
    if (complete) complete();
  } catch (...) {
    const std::string what = Describe(std::current_exception());
    if (ran) {
      kg::Log::Error("AdmodController: the reward's completion failed (not run again): " + what);
      return;
    }
    kg::Log::Error("AdmodController: writing the reward log failed: " + what);
    if (complete) complete();
  }
}

void AdmodController::ShowWitchCallback(std::function<void()> _complete,
                                        std::function<void()> _fail) {
  complete = std::move(_complete);
  fail = std::move(_fail);
  UserChoseToWatchAd();
}

void AdmodController::UserChoseToWatchAd() {
  if (rewardedAd && rewardedAd->IsLoaded()) rewardedAd->Show();
}

void AdmodController::ShowInterstitial() {
  if (!interstitial || !interstitial->IsLoaded()) return;
  interstitial->Show();
  RequestInterstitial();
}

void AdmodController::Inspect(kg::FieldVisitor& v) {
  // App_ID is an identifier, not a secret; the keys never pass through here. The ads and the
  // callbacks show as their state; the visitor's writes to these copies are dropped.
  v.Field("App_ID", App_ID);
  std::string interstitialState = AdState(interstitial.value().get());
  v.Field("interstitial", interstitialState);
  std::string rewardedState = AdState(rewardedAd.value().get());
  v.Field("rewardedAd", rewardedState);
  bool hasComplete = static_cast<bool>(complete);
  v.Field("complete", hasComplete);
  bool hasFail = static_cast<bool>(fail);
  v.Field("fail", hasFail);
}
