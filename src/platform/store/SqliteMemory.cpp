#include "platform/store/SqliteMemory.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace kg {

namespace {

constexpr int kClasses = 10;  // 16 B, 32 B, ... 8 KiB
constexpr std::size_t kSmallest = 16;
constexpr std::size_t kLargest = kSmallest << (kClasses - 1);
// Freed blocks kept per size: enough for the statements of a store, bounded in memory (about
// 1 MiB if every list were full).
constexpr std::size_t kKeptPerClass = 64;
// Before each block: its usable size. 16 bytes keep the block as aligned as malloc's.
constexpr std::size_t kHeader = 16;

struct FreeBlock {
  FreeBlock* next;
};

struct FreeLists {
  std::mutex mutex;  // SQLite may be used from several threads
  FreeBlock* head[kClasses] = {};
  std::size_t count[kClasses] = {};
};

FreeLists& Lists() {
  static FreeLists lists;
  return lists;
}

int ClassOf(std::size_t size) {
  int c = 0;
  for (std::size_t s = kSmallest; s < size; s <<= 1) ++c;
  return c;
}

std::size_t Rounded(std::size_t size) {
  if (size <= kLargest) return kSmallest << ClassOf(size);
  return (size + kHeader - 1) / kHeader * kHeader;
}

std::size_t& SizeOf(void* block) {
  return *reinterpret_cast<std::size_t*>(static_cast<unsigned char*>(block) - kHeader);
}

void* Allocate(int bytes) {
  if (bytes <= 0) return nullptr;
  const std::size_t size = Rounded(static_cast<std::size_t>(bytes));
  if (size <= kLargest) {
    const int c = ClassOf(size);
    FreeLists& lists = Lists();
    const std::lock_guard<std::mutex> lock(lists.mutex);
    if (FreeBlock* b = lists.head[c]) {
      lists.head[c] = b->next;
      --lists.count[c];
      return b;
    }
  }
  auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + size));
  if (!raw) return nullptr;
  void* block = raw + kHeader;
  SizeOf(block) = size;
  return block;
}

void Release(void* block) {
  if (!block) return;
  const std::size_t size = SizeOf(block);
  if (size <= kLargest) {
    const int c = ClassOf(size);
    FreeLists& lists = Lists();
    const std::lock_guard<std::mutex> lock(lists.mutex);
    if (lists.count[c] < kKeptPerClass) {
      auto* b = static_cast<FreeBlock*>(block);
      b->next = lists.head[c];
      lists.head[c] = b;
      ++lists.count[c];
      return;
    }
  }
  std::free(static_cast<unsigned char*>(block) - kHeader);
}

void* Reallocate(void* block, int bytes) {
  if (!block) return Allocate(bytes);
  if (bytes <= 0) return block;  // SQLite's rule: a no-op
  const std::size_t size = SizeOf(block);
  if (static_cast<std::size_t>(bytes) <= size) return block;
  void* larger = Allocate(bytes);
  if (!larger) return nullptr;  // SQLite keeps the old block
  std::memcpy(larger, block, size);
  Release(block);
  return larger;
}

int BlockSize(void* block) {
  return block ? static_cast<int>(SizeOf(block)) : 0;
}

int Roundup(int bytes) {
  return bytes <= 0 ? 0 : static_cast<int>(Rounded(static_cast<std::size_t>(bytes)));
}

int Init(void*) {
  return SQLITE_OK;
}

void Shutdown(void*) {}

bool gInstalled = false;

// Before main, so before any part of the program opens a database.
const bool kInstalledAtStart = SqliteMemory::Install();

}  // namespace

bool SqliteMemory::Install() {
  static const bool installed = [] {
    static const sqlite3_mem_methods methods{Allocate, Release, Reallocate, BlockSize,
                                             Roundup,  Init,    Shutdown,   nullptr};
    gInstalled = sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    return gInstalled;
  }();
  (void)kInstalledAtStart;
  return installed;
}

bool SqliteMemory::Installed() {
  return gInstalled;
}

}  // namespace kg
