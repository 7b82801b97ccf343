#pragma once
// Heap allocations made by the process, for the tests that assert a stretch of frames makes none
// and the benchmarks that report them. The counter replaces the global operator new of the
// binary, and under glibc also malloc, calloc and realloc, through which C libraries such as
// SQLite allocate. Under AddressSanitizer, which owns the allocator, nothing is replaced or
// counted.
namespace kg::test {

class AllocationCounter {
 public:
  // False when allocations are not counted (a sanitizer build): a test should skip.
  static bool Counts();
  // Allocations since the process started: each operator new, and each malloc, calloc or
  // realloc under glibc (an operator new counts once).
  static long long Count();
};

}  // namespace kg::test
