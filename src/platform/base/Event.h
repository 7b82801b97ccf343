#pragma once
// A list of named bindings, as a control's onClick or a toggle's onValueChanged. Each binding
// carries the `Type.Operation` name of the handler it calls, so tools and the dump can show the
// wiring and scripts can find a control by its handler.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kg {

template <class... Args>
class Event {
 public:
  struct Binding {
    std::string label;  // "Type.Operation"
    std::function<void(Args...)> call;
  };
  void Add(std::string label, std::function<void(Args...)> call) {
    bindings_.push_back({std::move(label), std::move(call)});
  }
  void RemoveAll() { bindings_.clear(); }
  // Invokes a copy, so a handler may rewire the control it was called from.
  void Invoke(Args... args) const {
    auto copy = bindings_;
    for (auto& b : copy)
      if (b.call) b.call(args...);
  }
  const std::vector<Binding>& bindings() const { return bindings_; }
  bool empty() const { return bindings_.empty(); }
  // "A.B" or "A.B;C.D" for several.
  std::string Label() const {
    std::string s;
    for (auto& b : bindings_) {
      if (!s.empty()) s += ';';
      s += b.label;
    }
    return s;
  }

 private:
  std::vector<Binding> bindings_;
};

}  // namespace kg
