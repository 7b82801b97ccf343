#pragma once
// The object at a path in a headless run's state dump; a dump without it fails the test and
// reads as null.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace kg::test {

inline const nlohmann::json* DumpObject(const nlohmann::json& dump, const std::string& path) {
  for (const nlohmann::json& o : dump["objects"])
    if (o["path"] == path) return &o;
  ADD_FAILURE() << "no object " << path << " in the dump";
  return nullptr;
}

// Whether the object at `path` is active in the hierarchy; false (and a failure) when the dump
// has no such object.
inline bool DumpActive(const nlohmann::json& dump, const std::string& path) {
  const nlohmann::json* o = DumpObject(dump, path);
  return o && (*o)["activeInHierarchy"].get<bool>();
}

}  // namespace kg::test
