// The analytics stand-in: the memory record and the events.jsonl sink.
#include "platform/sdk/Analytics.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "platform/base/Log.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"

namespace kg {
namespace {

using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

// parse() throws on a line that is not complete JSON, so this also checks that the lines are well
// formed. It cannot read a file holding a cut line.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(ReadBytes(path));
  std::string line;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Counts lines, not matches: a line containing the text twice counts once.
int CountLogLines(const std::string& needle) {
  int n = 0;
  for (const std::string& line : Log::Lines())
    if (line.find(needle) != std::string::npos) ++n;
  return n;
}

// The runtime supplies the clock that stamps the events, and the scratch directory stands in for
// the data directory.
class AnalyticsTest : public ::testing::Test {
 protected:
  Runtime runtime;
  ScratchDir dir;
};

TEST_F(AnalyticsTest, EveryOverloadIsRecordedInOrderAndWrittenAsOneLine) {
  Analytics analytics;
  ASSERT_TRUE(analytics.Open(dir.path()));
  analytics.LogEvent("fight_tap");
  // Moves the clock between the first two events, so they are stamped 0 and 0.25.
  runtime.Frame(0.25);
  analytics.LogEvent("game_fight", "enemysize", "big");
  analytics.LogEvent("upgrade_speed", {{"type", ""}, {"levelSpeed", 4}});
  const int levelArm = 0;  // an int variable and a literal 0 are numbers, never null texts
  analytics.LogEvent("game_start", {{"levelArm", levelArm}, {"levelLeg", 0}, {"levelBody", 7}});
  // The extremes of 64 bits show that numbers do not pass through a double, which would round the
  // maximum, 2^63 - 1, up to 2^63.
  analytics.LogEvent("big_numbers", {{"max", std::numeric_limits<std::int64_t>::max()},
                                     {"min", std::numeric_limits<std::int64_t>::min()}});
  analytics.LogEvent("one_number", "levelSpeed", 12);

  ASSERT_EQ(analytics.events().size(), 6u);
  EXPECT_EQ(analytics.events()[0].name, "fight_tap");
  EXPECT_DOUBLE_EQ(analytics.events()[0].t, 0);
  EXPECT_DOUBLE_EQ(analytics.events()[1].t, 0.25);

  const std::vector<nlohmann::json> lines = ReadLines(dir / Analytics::kFileName);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"name":"fight_tap","params":{},"t":0.0})"));
  EXPECT_EQ(lines[1], nlohmann::json::parse(
                          R"({"name":"game_fight","params":{"enemysize":"big"},"t":0.25})"));
  EXPECT_EQ(lines[2]["params"], nlohmann::json::parse(R"({"type":"","levelSpeed":4})"));
  EXPECT_EQ(lines[3]["params"],
            nlohmann::json::parse(R"({"levelArm":0,"levelLeg":0,"levelBody":7})"));
  EXPECT_EQ(lines[4]["params"]["max"].get<std::int64_t>(),
            std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(lines[4]["params"]["min"].get<std::int64_t>(),
            std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(lines[5]["params"]["levelSpeed"], 12);

  // Parameters keep the game's order in the file, not an alphabetical one.
  const std::string text = ReadBytes(dir / Analytics::kFileName);
  // Checked on the raw text because nlohmann::json sorts keys when parsing. Sorted order would put
  // levelBody ahead of levelLeg, so the second comparison tells the two orders apart.
  EXPECT_LT(text.find("\"levelArm\""), text.find("\"levelLeg\""));
  EXPECT_LT(text.find("\"levelLeg\""), text.find("\"levelBody\""));
}

TEST_F(AnalyticsTest, OddTextsSurviveTheRoundTrip) {
  // The text with a NUL inside is given its length, 8 (3 + 1 + 4 bytes), since a std::string built
  // from the bare literal would end at the NUL.
  const std::vector<std::string> texts = {
      "say \"hi\"",
      "back\\slash",
      "two\nlines\r\n",
      "tab\there",
      std::string("nul\0byte", 8),
      "\x01\x1f",
      "ünïcödé 拳",
      "emoji 🥊",
      "{\"not\":\"json\"}",
      "",
  };
  Analytics analytics;
  ASSERT_TRUE(analytics.Open(dir.path()));
  // The same text serves as event name, parameter name and value, so escaping is tried in all
  // three places.
  for (const std::string& text : texts) analytics.LogEvent(text, text, text);

  const std::vector<nlohmann::json> lines = ReadLines(dir / Analytics::kFileName);
  ASSERT_EQ(lines.size(), texts.size()) << "a newline inside a text must not split a line";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(lines[i]["name"], texts[i]);
    EXPECT_EQ(lines[i]["params"][texts[i]], texts[i]);
  }
}

TEST_F(AnalyticsTest, BytesThatAreNotUtf8AreReplacedInTheFileAndKeptInMemory) {
  Analytics analytics;
  ASSERT_TRUE(analytics.Open(dir.path()));
  // \xc3 opens a two-byte UTF-8 sequence, but a space follows it, and \xff is not valid in UTF-8
  // anywhere. In the file each becomes U+FFFD, the bytes ef bf bd, and the space between them
  // survives.
  const std::string broken = "caf\xc3 \xff";
  analytics.LogEvent("broken", "text", broken);
  analytics.LogEvent("after");
  const std::vector<nlohmann::json> lines = ReadLines(dir / Analytics::kFileName);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["params"]["text"], "caf\xef\xbf\xbd \xef\xbf\xbd");
  EXPECT_EQ(std::get<std::string>(analytics.events()[0].params[0].value), broken);
}

TEST_F(AnalyticsTest, ReopeningAppendsAndEndsALineCutShortBeforehand) {
  {
    // The inner scope destroys this object before the file is rewritten with a cut line.
    Analytics first;
    ASSERT_TRUE(first.Open(dir.path()));
    first.LogEvent("first");
  }
  // A crash in the middle of a line.
  WriteBytes(dir / Analytics::kFileName, ReadBytes(dir / Analytics::kFileName) + "{\"name\":\"cut");
  Analytics second;
  ASSERT_TRUE(second.Open(dir.path()));
  second.LogEvent("second");
  second.LogEvent("third");

  // Read as plain lines because ReadLines() would throw on the cut one.
  std::istringstream in(ReadBytes(dir / Analytics::kFileName));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The fragment keeps a line of its own. Without a newline added after it, "second" would be
  // glued to it, leaving three lines and losing a good event.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "first");
  EXPECT_EQ(lines[1], "{\"name\":\"cut");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "second");
  EXPECT_EQ(nlohmann::json::parse(lines[3])["name"], "third");
}

TEST_F(AnalyticsTest, AnUnusableDirectoryKeepsEventsInMemoryAndIsLoggedOnce) {
  WriteBytes(dir / "file", "not a directory");
  // Two ways to be unusable: a directory that does not exist, and a regular file where a directory
  // is expected.
  const std::vector<std::filesystem::path> unusable = {dir / "missing", dir / "file"};
  for (const std::filesystem::path& dataDir : unusable) {
    SCOPED_TRACE(dataDir.string());
    Analytics analytics;
    EXPECT_FALSE(analytics.Open(dataDir));
    EXPECT_FALSE(analytics.isOpen());
    for (int i = 0; i < 3; ++i) analytics.LogEvent("fight_tap");
    EXPECT_EQ(analytics.events().size(), 3u);
    // The full path in the text keeps the two cases apart. The count is taken after three events,
    // so neither LogEvent() call may log the failure again.
    EXPECT_EQ(CountLogLines("analytics: cannot open " + (dataDir / Analytics::kFileName).string()),
              1);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "missing")) << "the directory is not made here";
}

// A FIFO in place of the file would block the start until something read it.
TEST_F(AnalyticsTest, AFifoInPlaceOfTheFileIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo((dir / Analytics::kFileName).c_str(), 0600), 0);
  Analytics analytics;
  // If the open waited for a reader, the test would hang here instead of failing a check.
  EXPECT_FALSE(analytics.Open(dir.path()));
  analytics.LogEvent("game_start");
  EXPECT_EQ(analytics.events().size(), 1u);
  EXPECT_EQ(CountLogLines("analytics: cannot open " + (dir / Analytics::kFileName).string()), 1);
}

// Writes past `bytes` fail as on a full disk (EFBIG, the signal ignored) while it lives.
class FileSizeLimit {
 public:
  // The limit applies to the whole process, so other files written while this object lives are
  // held to it too. By default SIGXFSZ ends the process; with it ignored, the write returns an
  // error that the code under test can handle.
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    // Starts from the current values so that the hard limit stays as it was. An unprivileged
    // process may raise its soft limit back up to the hard one, which the destructor relies on.
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit is lifted before the signal handler comes back, so no write can meet the low limit
  // with the default action in force.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(AnalyticsTest, AFailedWriteIsLoggedOnceAndPlayGoesOn) {
  WriteBytes(dir / Analytics::kFileName, "{}\n");
  Analytics analytics;
  ASSERT_TRUE(analytics.Open(dir.path()));
  {
    // The file already holds 3 bytes, "{}" and a newline, so there is no room left and the first
    // append fails.
    const FileSizeLimit full(3);
    for (int i = 0; i < 5; ++i) analytics.LogEvent("fight_tap");
  }
  EXPECT_EQ(analytics.events().size(), 5u);
  EXPECT_EQ(CountLogLines("analytics: cannot write"), 1);
  // The sink closes itself after the failure, which fits the single log line for five events;
  // memory still has all five.
  EXPECT_FALSE(analytics.isOpen());
}

TEST_F(AnalyticsTest, ALinkInPlaceOfTheFileIsRefusedAndItsTargetUntouched) {
  const std::filesystem::path target = dir / "elsewhere.txt";
  WriteBytes(target, "keep");
  // Set explicitly so that the later check does not depend on the umask. It would catch a
  // permission change made through the link, which leaves the contents alone.
  std::filesystem::permissions(target, std::filesystem::perms(0644));
  std::filesystem::create_symlink(target, dir / Analytics::kFileName);
  Analytics analytics;
  EXPECT_FALSE(analytics.Open(dir.path()));
  analytics.LogEvent("fight_tap");
  EXPECT_EQ(ReadBytes(target), "keep");
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0644));
  EXPECT_EQ(CountLogLines("symbolic link"), 1);
  EXPECT_EQ(analytics.events().size(), 1u);
}

TEST_F(AnalyticsTest, MemoryKeepsTheLatestEventsAndCountsTheOnesThatWent) {
  Analytics analytics;
  ASSERT_TRUE(analytics.Open(dir.path()));
  // The 25 oldest, numbered 0 to 24, must go, leaving 25 at the front and total - 1 at the back.
  const std::size_t total = Analytics::kKept + 25;
  for (std::size_t i = 0; i < total; ++i)
    analytics.LogEvent("tap", "n", static_cast<std::int64_t>(i));
  ASSERT_EQ(analytics.events().size(), Analytics::kKept);
  EXPECT_EQ(analytics.dropped(), 25u);
  EXPECT_EQ(std::get<std::int64_t>(analytics.events().front().params[0].value), 25);
  EXPECT_EQ(std::get<std::int64_t>(analytics.events().back().params[0].value),
            static_cast<std::int64_t>(total - 1));
  // The file keeps every one.
  EXPECT_EQ(ReadLines(dir / Analytics::kFileName).size(), total);
}

// Open() is never called. That is a normal way to run, not a failure: events are kept in memory,
// the path stays empty and nothing is logged.
TEST_F(AnalyticsTest, WithoutADirectoryNothingIsWritten) {
  Analytics analytics;
  analytics.LogEvent("game_start", "levelArm", 1);
  EXPECT_EQ(analytics.events().size(), 1u);
  EXPECT_TRUE(analytics.path().empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_TRUE(Log::Lines().empty());
}

}  // namespace
}  // namespace kg
