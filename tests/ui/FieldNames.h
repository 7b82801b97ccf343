/*
 * Collects the names a component reports about itself, so a test can compare the list and its
 * order in one step. NamesOf hands a fresh visitor to Inspect, and each override adds the name it
 * is given and leaves the value alone.
 */
#pragma once
// The names a component lists in Inspect(), in order: what the dump and script paths see.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/FieldVisitor.h"
#include "platform/scene/Component.h"

namespace kgtest {

class FieldNames : public kg::NullFieldVisitor {
 public:
  // Owned strings, so the list stays valid after the views passed to the overrides are gone.
  std::vector<std::string> names;
  void Field(std::string_view n, int&) override { names.emplace_back(n); }
  void Field(std::string_view n, int64_t&) override { names.emplace_back(n); }
  void Field(std::string_view n, float&) override { names.emplace_back(n); }
  void Field(std::string_view n, double&) override { names.emplace_back(n); }
  void Field(std::string_view n, bool&) override { names.emplace_back(n); }
  void Field(std::string_view n, std::string&) override { names.emplace_back(n); }
  void Field(std::string_view n, kg::Vector3&) override { names.emplace_back(n); }
  void Field(std::string_view n, kg::Vector2&) override { names.emplace_back(n); }
  void Field(std::string_view n, kg::Color&) override { names.emplace_back(n); }
  void Field(std::string_view n, kg::GameObject*&) override { names.emplace_back(n); }
  void ComponentRef(std::string_view n, kg::Component*&) override { names.emplace_back(n); }
  // A kind of field with no override here goes to the base class and adds no name. The using
  // declaration below keeps the base's other Field overloads visible, which these overrides would
  // otherwise hide.
  void Enum(std::string_view n, int&, std::string_view) override { names.emplace_back(n); }
  using kg::NullFieldVisitor::Field;
};

inline std::vector<std::string> NamesOf(kg::Component& c) {
  FieldNames v;
  c.Inspect(v);
  return v.names;
}

}  // namespace kgtest
