/*
 * Logs a rewarded video's loading, failure and reward, and runs the two stored actions when it
 * closes, completion first.
 */
#include "services/RewardedVideoImp.h"

#include <stdexcept>
#include <string>

#include "platform/base/Log.h"

void RewardedVideoImp::RewardedVideoLoaded() {
  kg::Log::Info("RewardedVideoImp: video loaded");
}

void RewardedVideoImp::RewardedVideoFailedToLoad() {
  kg::Log::Info("RewardedVideoImp: video failed to load");
}

void RewardedVideoImp::RewardedVideoRewardUser() {
  kg::Log::Info("RewardedVideoImp: reward approved");
}

void RewardedVideoImp::RewardedVideoClosed() {
  if (onComplete) onComplete();
  if (onClose) onClose();
}

void RewardedVideoImp::setCallBack(std::vector<std::function<void()>> action) {
  // Checked before either action is moved, so a wrong count throws and leaves the earlier pair in
  // place. Either action may be empty.
  if (action.size() != 2)
    throw std::invalid_argument(
        "RewardedVideoImp::setCallBack: expects two actions (complete, "
        "close), got " +
        std::to_string(action.size()));
  onComplete = std::move(action[0]);
  onClose = std::move(action[1]);
}
