#pragma once

#include <string_view>

// Scene names that SceneController may open by name.
class AllSceneName {
 public:
  static constexpr std::string_view Test = "Test";
};
