#pragma once
// Heap allocations of the benchmark process, for the allocation benchmarks: every operator new,
// and under glibc every malloc, calloc and realloc too (SQLite allocates through those), each
// counted once. With a sanitizer, which owns the allocator, nothing is counted.
namespace bench {

class HeapCounter {
 public:
  static bool Counts();
  static long long Count();
};

}  // namespace bench
