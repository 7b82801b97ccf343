#pragma once
// A sound as the game knows it: a name (the file under assets/sounds/ a host plays) and its
// length. Clips are shared assets: sources and the game hold them as
// std::shared_ptr<const AudioClip>, so a clip lives as long as anything refers to it.
#include <memory>
#include <string>

namespace kg {

struct AudioClip {
  std::string name;
  float length = 0;  // seconds; a clip of 0 or less ends in the frame after it starts

  static std::shared_ptr<const AudioClip> Make(std::string name, float length) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
  }
};

}  // namespace kg
