/*
 * Defines the virtual destructor, so deleting through the interface reaches the implementation.
 */
#include "services/IRewardedVideo.h"

IRewardedVideo::~IRewardedVideo() = default;
