// The command line and the script reader refuse bad input with a message that says what to fix.
#include <gtest/gtest.h>

#include <vector>

#include "host/CommandLine.h"
#include "host/script/ScriptRunner.h"

namespace {

// Puts a program name in front, as argv[0] has in main. The vector is a copy, so the caller's list
// keeps its length. No null pointer follows the last argument here, so the count alone marks the
// end.
kg::host::ParseResult Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "knockout-gym");
  return kg::host::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsEveryOption) {
  // All in one call, so an option that takes too many or too few words upsets the ones after it.
  // The lone "-" must be read as the value of --script, not as another option.
  auto r = Parse({"--headless", "--data-dir", "/tmp/x", "--seconds", "2.5", "--fps", "30", "--seed",
                  "7", "--platform", "android", "--ads", "closeearly", "--script", "-", "--dump",
                  "out.json", "--stats"});
  // Stops the test with the parser's own message, since the next line dereferences the result.
  ASSERT_TRUE(r.options) << r.error;
  const auto& o = *r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.platform, "android");
  EXPECT_EQ(o.ads, "closeearly");
  EXPECT_EQ(o.script, "-");
  EXPECT_EQ(o.dump, "out.json");
  EXPECT_TRUE(o.stats);
}

TEST(CommandLine, RefusesBadValuesNamingTheOption) {
  // `mentions` is a part of the message, not the whole: a bare option name leaves the wording
  // free, a longer phrase pins it.
  struct Case {
    std::vector<const char*> args;
    const char* mentions;
  };
  // Some rows are malformed on their own, such as "sixty" or "412x"; others are well formed but
  // out of range, such as 100x915, and share the message of the malformed ones. The rest are
  // refused for their combination, such as --size without --headless. The /tmp row needs that
  // directory to exist on the machine running the test.
  const Case cases[] = {
      {{"--fps", "0"}, "--fps"},
      {{"--fps", "sixty"}, "--fps"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--ads", "always"}, "--ads"},
      {{"--platform", "ios"}, "--platform"},
      {{"--bogus"}, "unknown option"},
      {{"--screenshot", "a.png"}, "--at"},
      {{"--seed", "-3"}, "--seed"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--screenshot", "a.png", "--at", "nan"}, "--at"},
      {{"--headless", "--seconds", "1", "--screenshot", "a.png", "--at", "100"},
       "--at 100 is past the end of the run (--seconds 1)"},
      {{"--script", "/tmp"}, "/tmp is a directory"},
      {{"--script", ""}, "--script needs a file"},
      {{"--headless", "--real-save", "--data-dir", "/tmp/x"}, "give one"},
      {{"--real-save"}, "--real-save goes with --headless"},
      {{"--headless", "--size", "412"}, "--size wants WIDTHxHEIGHT"},
      {{"--headless", "--size", "412x"}, "--size wants WIDTHxHEIGHT"},
      {{"--headless", "--size", "100x915"}, "--size wants WIDTHxHEIGHT"},
      {{"--headless", "--size", "412x9150"}, "--size wants WIDTHxHEIGHT"},
      {{"--size", "412x915"}, "--size goes with --headless"},
      {{"--headless", "--size", "390x844", "--safe-area", "47"}, "--safe-area wants TOP,BOTTOM"},
      {{"--headless", "--size", "390x844", "--safe-area", "-1,34"}, "--safe-area wants"},
      {{"--headless", "--safe-area", "47,34"}, "--safe-area goes with --size"},
  };
  for (const auto& c : cases) {
    auto r = Parse(c.args);
    EXPECT_FALSE(r.options) << c.mentions;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}

TEST(CommandLine, HeadlessPlaysATemporaryStoreUnlessTheRealSaveIsAskedFor) {
  // The "?" keeps a refused command line from being dereferenced and makes the comparison fail as
  // well, after the parser's error has been reported.
  const auto chosen = [](std::vector<const char*> args) {
    auto r = Parse(std::move(args));
    EXPECT_TRUE(r.options) << r.error;
    return r.options ? kg::host::ChosenDataDir(*r.options) : std::string("?");
  };
  // An explicit directory is used as given. The default one is chosen in two ways: by --real-save
  // in a headless run, and by a run with no options.
  EXPECT_EQ(chosen({"--headless"}), "");
  EXPECT_EQ(chosen({"--headless", "--real-save"}), kg::host::DefaultDataDir());
  EXPECT_EQ(chosen({"--headless", "--data-dir", "/tmp/x"}), "/tmp/x");
  EXPECT_EQ(chosen({}), kg::host::DefaultDataDir());
  // A phone's screen for the layout and the pictures.
  const auto sized = Parse({"--headless", "--size", "412x915"});
  ASSERT_TRUE(sized.options) << sized.error;
  EXPECT_EQ(sized.options->screenWidth, 412);
  EXPECT_EQ(sized.options->screenHeight, 915);
  const auto notched = Parse({"--headless", "--size", "390x844", "--safe-area", "47,34"});
  ASSERT_TRUE(notched.options) << notched.error;
  // The first number is the top inset and the second the bottom one.
  EXPECT_EQ(notched.options->safeTop, 47);
  EXPECT_EQ(notched.options->safeBottom, 34);
  // A screenshot moment within the run is fine.
  EXPECT_TRUE(
      Parse({"--headless", "--seconds", "2", "--screenshot", "a.png", "--at", "2"}).options);
}

TEST(Script, ReadsActionsAndSkipsCommentsAndBlankLines) {
  auto lines = kg::host::ParseScript(
      "# a first session\n\nwait 2.5\nclick Canvas/Button  # press it\n"
      "drag Player -120\nkey back\nquit\n",
      "s.txt");
  // Seven lines of text give five actions: the opening comment and the blank line yield no entry.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].action, "wait");
  EXPECT_EQ(lines[1].number, 4);
  // The trailing comment and the spaces before it are gone, and the action word is not among the
  // arguments.
  EXPECT_EQ(lines[1].args, std::vector<std::string>{"Canvas/Button"});
  EXPECT_EQ(lines[2].args[1], "-120");
}

TEST(Script, BadLinesFailWithFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"wait 1\njump high\n", "s.txt:2: unknown action 'jump'"},
      {"wait\n", "s.txt:1: 'wait' takes 1 argument(s), got 0"},
      {"wait soon\n", "s.txt:1: wait wants seconds"},
      {"click\n", "s.txt:1: 'click' takes 1"},
      {"drag Player far\n", "s.txt:1: drag wants a pixel distance"},
      {"key home\n", "s.txt:1: the only key is 'back'"},
      {"\n\nquit now\n", "s.txt:3: 'quit' takes 0"},
  };
  for (const auto& c : cases) {
    try {
      kg::host::ParseScript(c.text, "s.txt");
      // Reached only when the reader accepts the bad text; without it such a row would pass
      // unnoticed.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const kg::host::ScriptError& e) {
      // rfind with position 0 matches only at the start, so the file and line must lead the
      // message.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
