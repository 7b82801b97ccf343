#pragma once
// Components list their fields by the game's names to a visitor. The same walk serves the state
// dump, the script's `Type.field` paths and the remapping of references when a template is copied,
// which is why every overload takes the field by mutable reference.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/EmptyOnCopy.h"
#include "platform/base/Math.h"

namespace kg {

class GameObject;
class Component;

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(std::string_view name, int& v) = 0;
  virtual void Field(std::string_view name, int64_t& v) = 0;
  virtual void Field(std::string_view name, float& v) = 0;
  virtual void Field(std::string_view name, double& v) = 0;
  virtual void Field(std::string_view name, bool& v) = 0;
  virtual void Field(std::string_view name, std::string& v) = 0;
  virtual void Field(std::string_view name, Vector3& v) = 0;
  virtual void Field(std::string_view name, Vector2& v) = 0;
  virtual void Field(std::string_view name, Color& v) = 0;
  // References: shown as the referenced object's path; may be null.
  virtual void Field(std::string_view name, GameObject*& ref) = 0;
  virtual void ComponentRef(std::string_view name, Component*& ref) = 0;
  // An enum shown by its member name; `value` is the underlying number.
  virtual void Enum(std::string_view name, int& value, std::string_view memberName) = 0;
  // Arrays: BeginArray, then one call per element with an empty name, then EndArray.
  virtual void BeginArray(std::string_view name, size_t count) = 0;
  virtual void EndArray() = 0;
  // A nested record (a balance row, a requirement): BeginRecord, fields, EndRecord.
  virtual void BeginRecord(std::string_view name) = 0;
  virtual void EndRecord() = 0;

  template <class T>
  requires std::derived_from<T, Component>
  void Field(std::string_view name, T*& ref) {
    Component* base = ref;
    ComponentRef(name, base);
    // A remapping visitor only ever substitutes a component of the same type.
    ref = static_cast<T*>(base);
  }

  // Run-time state a copy does not carry is listed like the value it holds.
  template <class T>
  void Field(std::string_view name, EmptyOnCopy<T>& field) {
    Field(name, field.value());
  }

  template <class T>
  void Field(std::string_view name, std::vector<T>& values) {
    BeginArray(name, values.size());
    for (auto& v : values) ElementOf(v);
    EndArray();
  }

 private:
  template <class T>
  void ElementOf(T& v) {
    if constexpr (requires { v.Inspect(*this); }) {
      BeginRecord({});
      v.Inspect(*this);
      EndRecord();
    } else {
      Field(std::string_view{}, v);
    }
  }
};

// A visitor that ignores everything; derive and override the kinds you care about.
class NullFieldVisitor : public FieldVisitor {
 public:
  void Field(std::string_view, int&) override {}
  void Field(std::string_view, int64_t&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, double&) override {}
  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, Vector3&) override {}
  void Field(std::string_view, Vector2&) override {}
  void Field(std::string_view, Color&) override {}
  void Field(std::string_view, GameObject*&) override {}
  void ComponentRef(std::string_view, Component*&) override {}
  void Enum(std::string_view, int&, std::string_view) override {}
  void BeginArray(std::string_view, size_t) override {}
  void EndArray() override {}
  void BeginRecord(std::string_view) override {}
  void EndRecord() override {}
  using FieldVisitor::Field;
};

}  // namespace kg
