// What the game does with the paths a person hands it on the command line, and with a data
// directory that holds something other than a save: scripts only from regular files (or
// standard input) and of a bounded size, pictures only over a picture or onto a new name, and
// clear messages naming the path and the cause.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunSupport.h"

namespace {

bool Has(const e2e::RunResult& r, const std::string& part) {
  return r.output.find(part) != std::string::npos;
}

// Looks only at the directory's own entries, not into subfolders, and matches ".tmp-" anywhere in
// a name.
bool LeftoverTemporaries(const std::filesystem::path& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
  return false;
}

TEST(ScriptFile, OnlyARegularFileOrStandardInputIsReadAndOfBoundedSize) {
  e2e::TempDir dir;
  // A plain open of a FIFO for reading blocks until a writer appears, and none ever does here, so
  // the run can only end if the game refuses it without waiting.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  struct Case {
    std::string script;
    std::string input;
    std::string message;
  };
  // /dev/zero never reaches an end, so reading it whole would not finish. The piped case sends
  // 1,048,576 + 10 bytes of '#', just past the limit of 1 MiB.
  const Case cases[] = {
      {dir / "fifo", "", "is not a regular file"},
      {"/dev/zero", "", "is not a regular file"},
      {dir.path.string(), "", "is a directory, not a script file"},
      {dir / "missing.txt", "", "cannot read the script file: No such file or directory"},
      {"-", std::string((1 << 20) + 10, '#'), "longer than 1 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const auto r = e2e::RunGame("--headless --seconds 0 --script " + c.script, c.input);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_TRUE(Has(r, c.message)) << r.output;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo"));
}

TEST(ScriptFile, ALeadingByteOrderMarkIsSkipped) {
  e2e::TempDir dir;
  // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
  // game starts. The \xBF escape ends at 'w' only because that is no hex digit; a script starting
  // with a letter from a to f would be swallowed into it.
  std::ofstream(dir / "bom.txt", std::ios::binary) << "\xEF\xBB\xBFwait 0.1\nwait 0.1\n";
  const auto r = e2e::RunGame("--headless --seconds 0 --script " + dir / "bom.txt");
  EXPECT_EQ(r.status, 0) << r.output;
  const auto piped = e2e::RunGame("--headless --seconds 0 --script -", "\xEF\xBB\xBFwait 0.1\n");
  EXPECT_EQ(piped.status, 0) << piped.output;
}

#ifdef KG_HAVE_SDL
// What lies at the picture's path: only a picture or nothing is written over.
TEST(Screenshot, IsWrittenOnlyOverAPictureOrOntoANewNameAndNeverDestroysAnythingElse) {
  e2e::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.png");
  std::ofstream(dir / "victim") << "precious";
  std::filesystem::create_symlink(dir / "victim", dir / "link.png");
  std::ofstream(dir / "old.png") << "an older picture";

  for (const std::string name : {"fifo.png", "folder.png", "link.png"}) {
    SCOPED_TRACE(name);
    // Both ways get the same standard input, but only the second reads it as a script; the first
    // takes its picture through the options alone.
    const std::string ways[] = {"--screenshot " + dir / name + " --at 0.1 --seconds 0.2",
                                "--seconds 0 --script -"};
    for (const std::string& how : ways) {
      const auto r = e2e::RunGame("--headless " + how, "wait 0.1\nshot " + dir / name + "\n");
      EXPECT_NE(r.status, 0) << r.output;
      EXPECT_TRUE(Has(r, "cannot write the screenshot " + dir / name)) << r.output;
    }
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo.png"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.png"));
  // The link and its target are checked separately: replacing the link would leave the victim
  // whole, while writing through it would leave the link in place.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.png"));
  EXPECT_EQ(e2e::ReadFile(dir / "victim"), "precious");

  for (const std::string name : {"old.png", "new.png"}) {
    const auto r = e2e::RunGame("--headless --seconds 0 --script -", "shot " + dir / name + "\n");
    EXPECT_EQ(r.status, 0) << r.output;
    // A PNG file starts with the byte 0x89 followed by the letters "PNG", hence the three
    // characters from index 1. old.png held plain text before, so this also proves it was
    // replaced.
    EXPECT_EQ(e2e::ReadFile(dir / name).substr(1, 3), "PNG") << name;
  }
  EXPECT_FALSE(LeftoverTemporaries(dir.path));
}
#endif

TEST(DataDirectory, ASaveThatIsADirectoryOrALinkIsRefusedWithTheReason) {
  e2e::TempDir dir;
  std::filesystem::create_directory(dir / "prefs.sqlite3");
  auto r = e2e::RunGame("--headless --seconds 0 --data-dir " + dir.path.string());
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(Has(r, dir / "prefs.sqlite3" + " is a directory, not a save file")) << r.output;

  // A second directory is needed because the name prefs.sqlite3 is already taken by a folder in
  // the first.
  e2e::TempDir linked;
  std::ofstream(dir / "victim") << "precious";
  std::filesystem::create_symlink(dir / "victim", linked / "prefs.sqlite3");
  r = e2e::RunGame("--headless --seconds 0 --data-dir " + linked.path.string());
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(Has(r, "is a symbolic link")) << r.output;
  EXPECT_EQ(e2e::ReadFile(dir / "victim"), "precious");
}

}  // namespace
