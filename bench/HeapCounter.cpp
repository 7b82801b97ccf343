#include "HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define KG_BENCH_COUNTS 1

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// glibc lets a program replace malloc and its family and keeps its own under these names.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}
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

// g++ sees malloc under operator new and free under operator delete once they are inlined and
// takes the pair for a mismatch; here the pairing is the point.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Replaced as well so that an allocation inside the standard library counts whichever way the
// library reaches the heap; it goes to glibc directly, so it counts once.
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = __libc_malloc(size ? size : 1)) return p;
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
#else
#define KG_BENCH_COUNTS 0
#endif

namespace bench {

bool HeapCounter::Counts() {
  return KG_BENCH_COUNTS != 0;
}

long long HeapCounter::Count() {
#if KG_BENCH_COUNTS
  return gAllocations.load(std::memory_order_relaxed);
#else
  return 0;
#endif
}

}  // namespace bench
