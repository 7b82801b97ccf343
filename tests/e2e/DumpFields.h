#pragma once
// The fields of the first component of a type in a headless run's dump; a dump without one
// fails the test and reads as no fields.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace e2e {

inline const nlohmann::json& Fields(const nlohmann::json& dump, const std::string& type) {
  for (const auto& c : dump["components"])
    if (c["type"] == type) return c["fields"];
  static const nlohmann::json none = nlohmann::json::object();
  ADD_FAILURE() << "no component " << type << " in the dump";
  return none;
}

}  // namespace e2e
