#pragma once
// SQLite's memory, recycled. The system's SQLite is built without its own small-block allocator
// (lookaside), so every statement step mallocs and frees a few small blocks: a commit of the
// save store made about twenty allocations, every autosave. This allocator keeps freed blocks in
// lists by size (powers of two from 16 bytes to 8 KiB, a bounded number of each) and hands them
// out again, so a commit like the one before it allocates nothing. Larger blocks go straight to
// the heap.
//
// SQLite takes an allocator only before its first use in the process, so it is put in place
// when the program starts (a static initialiser of this file, which the store links in).
namespace kg {

class SqliteMemory {
 public:
  // Puts the allocator in place, once; later calls change nothing. False when SQLite was
  // already in use with its own allocator (it then keeps that one).
  static bool Install();
  // True once this allocator serves SQLite.
  static bool Installed();
};

}  // namespace kg
