#pragma once
// The running routines of the engine and when each resumes (the contract is in Routine.h). The
// engine runs it once a frame, after Update.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/time/Routine.h"
#include "platform/time/Time.h"

namespace kg {

class Component;

// Running until it finishes or is stopped; a routine never leaves Finished or Stopped.
enum class RoutineState : uint8_t { Running, Finished, Stopped };

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the body up to its first co_await; a body that ends there returns an empty handle. An
  // exception thrown by the body comes out of here (or out of Run for later parts).
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(const Component* owner);
  size_t count() const;

  // Resumes the routines whose waits have elapsed at `time`, then frees the ended ones.
  void Run(const TimeState& time);
  // Frees the frames of ended routines. Never called inside a resume.
  void Compact();
  // Destroys every routine frame at once, running nothing (the engine is going away).
  void Clear();

 private:
  struct Entry {
    uint64_t id;
    const Component* owner;
    Routine::Handle handle;
    RoutineState state = RoutineState::Running;
  };
  void End(Entry& e, RoutineState how);

  std::vector<Entry> entries_;
  uint64_t nextId_ = 0;
  size_t ended_ = 0;  // entries no longer Running, not yet compacted
};

}  // namespace kg
