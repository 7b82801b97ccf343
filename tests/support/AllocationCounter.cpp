#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KG_COUNTS_ALLOCATIONS 0
#else
#define KG_COUNTS_ALLOCATIONS 1
#endif

#if KG_COUNTS_ALLOCATIONS

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

#if defined(__GLIBC__)
// glibc lets a program replace malloc and its family; its own functions stay reachable under
// these names, so the replacements only count and pass on.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}
namespace {
void* RawAllocate(std::size_t size) {
  return __libc_malloc(size);
}
}  // namespace
extern "C" void* malloc(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t n, std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}
#else
namespace {
void* RawAllocate(std::size_t size) {
  return std::malloc(size);
}
}  // namespace
#endif

// g++ sees malloc under operator new and free under operator delete once they are inlined and
// takes the pair for a mismatch; here the pairing is the point.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = RawAllocate(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

#endif

namespace kg::test {

bool AllocationCounter::Counts() {
  return KG_COUNTS_ALLOCATIONS != 0;
}

long long AllocationCounter::Count() {
#if KG_COUNTS_ALLOCATIONS
  return gAllocations.load(std::memory_order_relaxed);
#else
  return 0;
#endif
}

}  // namespace kg::test
