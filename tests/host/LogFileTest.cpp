// The window game's log file: every line the game logs, kept across restarts, rotated at its cap.
#include "host/LogFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/base/Log.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a directory of its own, named from a random number and the process id so that
// tests run side by side do not meet in one. The log is shared by the whole process and a log file
// also takes lines logged before it opened, so without the clearing one test's lines would land in
// the next one's file.
struct LogDir : ::testing::Test {
  fs::path dir =
      fs::temp_directory_path() /
      ("kg-logfile-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::create_directories(dir);
    kg::Log::Clear();
  }
  void TearDown() override {
    kg::Log::Clear();
    fs::remove_all(dir);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(LogDir, KeepsWhatWasLoggedBeforeAndAfterItOpened) {
  kg::Log::Warning("prefs: energyCurrent -5 is below 0; 0 used");
  {
    kg::host::LogFile file(dir);
    kg::Log::Info("scene 1 loaded");
  }
  kg::Log::Info("after the window closed");
  const std::string text = Read(kg::host::LogFile::kName);
  EXPECT_NE(text.find("warning: prefs: energyCurrent -5 is below 0; 0 used\n"), std::string::npos);
  EXPECT_NE(text.find("info: scene 1 loaded\n"), std::string::npos);
  EXPECT_LT(text.find("energyCurrent"), text.find("scene 1 loaded"));
  EXPECT_EQ(text.find("after the window closed"), std::string::npos);
  // Each line starts with its UTC time.
  EXPECT_EQ(text[4], '-');
  // Date and time down to the second take 19 characters, indexes 0 to 18, so the Z stands at 19
  // and a space at 20.
  EXPECT_EQ(text.substr(19, 2), "Z ");
}

TEST_F(LogDir, AppendsAcrossSessionsAndIsThePlayersAlone) {
  {
    kg::host::LogFile file(dir);
    kg::Log::Info("first session");
  }
  {
    kg::host::LogFile file(dir);
    kg::Log::Info("second session");
  }
  const std::string text = Read(kg::host::LogFile::kName);
  EXPECT_NE(text.find("first session"), std::string::npos);
  EXPECT_NE(text.find("second session"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat((dir / kg::host::LogFile::kName).c_str(), &st), 0);
  // The mask drops the file type bits; what is left must be read and write for the owner and
  // nothing for group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LogDir, RotatesAtTheCapKeepingOneOlderFile) {
  const std::uintmax_t cap = 400;
  {
    kg::host::LogFile file(dir, cap);
    // With stamp and level a line is about 53 bytes, so 40 lines pass 2000 bytes against a cap of
    // 400. The file rotates several times, and each rotation has to replace the older file.
    for (int i = 0; i < 40; ++i) kg::Log::Info("line " + std::to_string(i) + " of a long session");
  }
  const fs::path current = dir / kg::host::LogFile::kName;
  const fs::path older = dir / (std::string(kg::host::LogFile::kName) + ".1");
  ASSERT_TRUE(fs::exists(older));
  EXPECT_LE(fs::file_size(current), cap);
  EXPECT_LE(fs::file_size(older), cap);
  // The newest line is in the current file, the one just before the last rotation in the older.
  EXPECT_NE(Read(kg::host::LogFile::kName).find("line 39 "), std::string::npos);
  EXPECT_EQ(Read(kg::host::LogFile::kName).find("line 0 "), std::string::npos);
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 2);
}

TEST_F(LogDir, AFileItCannotOwnIsLeftAloneAndTheGamePlaysOn) {
  const fs::path target = dir / "elsewhere.txt";
  std::ofstream(target) << "not the game's\n";
  // The log's name already leads elsewhere through a symbolic link; opening the log must neither
  // write through it nor throw.
  fs::create_symlink(target, dir / kg::host::LogFile::kName);
  {
    kg::host::LogFile file(dir);
    kg::Log::Error("this goes nowhere but memory");
  }
  EXPECT_EQ(Read("elsewhere.txt"), "not the game's\n");
  ASSERT_FALSE(kg::Log::Lines().empty());
  // In memory a line carries its level but not the time that the file puts before it.
  EXPECT_EQ(kg::Log::Lines().back(), "error: this goes nowhere but memory");
}

}  // namespace
