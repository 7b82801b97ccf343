#pragma once
// The command line both hosts share (a contract: tests and tools rely on it; see the README).
#include <optional>
#include <string>

namespace kg::host {

struct Options {
  bool headless = false;
  std::string dataDir;    // empty: the window's default, or for headless a temporary store
  bool realSave = false;  // headless without --data-dir: use the window's save after all
  double seconds = 10;    // simulated real-time seconds after the script
  int fps = 60;
  uint32_t seed = 1;
  std::string platform = "desktop";
  std::string ads = "fill";
  std::string script;  // '-' for standard input
  std::string dump;    // '-' for standard output
  bool list = false;
  std::string screenshot;
  double at = -1;
  // --size W x H: the phone screen a headless run lays out and draws for, in pixels (0: none
  // given, a 9:16 screen); the screenshot is that size.
  int screenWidth = 0, screenHeight = 0;
  // --safe-area TOP,BOTTOM: the pixels at that screen's top and bottom edge that its notch or
  // status bar and its home bar cover.
  int safeTop = 0, safeBottom = 0;
  bool stats = false;
  bool help = false;
  bool version = false;
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
std::string Usage();
// $XDG_DATA_HOME/knockout-gym, else $HOME/.local/share/knockout-gym.
std::string DefaultDataDir();
// Where a run keeps its save: --data-dir, else the default for a window or --real-save, else
// empty (a headless run on a fresh temporary store).
std::string ChosenDataDir(const Options& options);
// Seconds as a person writes them in an option: 100, 2.5.
std::string Seconds(double seconds);

}  // namespace kg::host
