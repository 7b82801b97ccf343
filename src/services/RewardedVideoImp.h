#pragma once

#include <functional>
#include <vector>

#include "services/IRewardedVideo.h"

// Runs the completion when the video closes, whether or not the reward was approved: the
// second network reports approval and close separately and this path waits for the close.
class RewardedVideoImp : public IRewardedVideo {
 public:
  std::function<void()> onComplete;  // may be empty
  std::function<void()> onClose;     // may be empty

  void RewardedVideoLoaded() override;
  void RewardedVideoFailedToLoad() override;
  void RewardedVideoRewardUser() override;
  // onComplete, then onClose, each when set.
  void RewardedVideoClosed() override;
  // Exactly two actions: complete, close. Any other count throws std::invalid_argument.
  void setCallBack(std::vector<std::function<void()>> action) override;
};
