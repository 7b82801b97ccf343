/*
 * Checks that one data directory, and the save file in it, can be held by only one DataDirLock at
 * a time. Each test arranges scratch directories, links and renames with std::filesystem, then
 * lets RefusalOf try a lock and compares the text of the refusal. The rival is a second lock
 * object in the same process, so the refusal has to work there too. A lock held on a save that is
 * then replaced needs Relock before it covers the new file.
 */
#include "host/DataDirLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "../platform/ScratchDir.h"
#include "platform/store/PrefsStore.h"

namespace kg::host {
namespace {

using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

// Gives the message of the refusal, or an empty string when the lock was granted. A granted lock
// lasts only to the end of the try block.
std::string RefusalOf(const std::filesystem::path& dir) {
  try {
    DataDirLock lock(dir);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return {};
}

TEST(DataDirLockTest, ASecondCopyIsRefusedOnTheSameDirectoryAndOnAHardLinkOfTheSave) {
  ScratchDir first, second;
  DataDirLock held(first.path());
  EXPECT_NE(RefusalOf(first.path()).find("another copy of the game is already using the data"),
            std::string::npos);
  // The test writes no save of its own: the link can be made only because taking the lock left a
  // file there.
  std::filesystem::create_hard_link(first / PrefsStore::kFileName, second / PrefsStore::kFileName);
  const std::string refusal = RefusalOf(second.path());
  EXPECT_NE(refusal.find("another copy of the game is already using the save"), std::string::npos)
      << refusal;
  EXPECT_NE(refusal.find("the same file"), std::string::npos) << refusal;
}

TEST(DataDirLockTest, ASaveThatIsALinkOrADirectoryIsRefusedAndNothingIsMadeThroughIt) {
  ScratchDir dir, elsewhere;
  // The link's target does not exist, so creating a file through the link would make it appear in
  // `elsewhere`.
  std::filesystem::create_symlink(elsewhere / "new-file", dir / PrefsStore::kFileName);
  EXPECT_NE(RefusalOf(dir.path()).find("is a symbolic link"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(elsewhere / "new-file"));

  std::filesystem::remove(dir / PrefsStore::kFileName);
  std::filesystem::create_directory(dir / PrefsStore::kFileName);
  EXPECT_NE(RefusalOf(dir.path()).find("is a directory, not a save file"), std::string::npos);
}

TEST(DataDirLockTest, TheLockFollowsASaveReplacedByAFreshOne) {
  ScratchDir dir, other;
  DataDirLock held(dir.path());
  // As the store does with a damaged save: moved aside, a new file in its place.
  std::filesystem::rename(dir / PrefsStore::kFileName, dir / "aside");
  WriteBytes(dir / PrefsStore::kFileName, "");
  // Until this call the lock belongs to the file now named "aside". Afterwards a link to the new
  // save is refused and a link to the old one accepted, so the old file has been let go.
  held.Relock();
  std::filesystem::create_hard_link(dir / PrefsStore::kFileName, other / PrefsStore::kFileName);
  EXPECT_NE(RefusalOf(other.path()).find("the same file"), std::string::npos);
  std::filesystem::remove(other / PrefsStore::kFileName);
  std::filesystem::create_hard_link(dir / "aside", other / PrefsStore::kFileName);
  EXPECT_EQ(RefusalOf(other.path()), "");
}

}  // namespace
}  // namespace kg::host
