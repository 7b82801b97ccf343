#pragma once

#include <functional>
#include <vector>

// Where an ad facade reports the events of its rewarded videos.
class IRewardedVideo {
 public:
  virtual ~IRewardedVideo();
  virtual void RewardedVideoLoaded() = 0;
  virtual void RewardedVideoFailedToLoad() = 0;
  virtual void RewardedVideoRewardUser() = 0;
  virtual void RewardedVideoClosed() = 0;
  virtual void setCallBack(std::vector<std::function<void()>> action) = 0;
};
