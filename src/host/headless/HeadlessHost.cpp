#include "host/headless/HeadlessHost.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "host/FrameStats.h"
#include "host/GameSession.h"
#include "host/headless/ScriptRunner.h"
#include "host/headless/StateDump.h"
#include "platform/Application.h"
#include "platform/Input.h"

namespace kg::host {

namespace {

std::string ReadScript(const std::string& file) {
  if (file == "-") {
    return std::string(std::istreambuf_iterator<char>(std::cin), {});
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ScriptError(file + ":0: cannot read the script file");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int RunHeadless(const Options& options) {
  std::vector<ScriptLine> lines;
  const std::string scriptName = options.script == "-" ? "<stdin>" : options.script;
  if (!options.script.empty()) {
    try {
      lines = ParseScript(ReadScript(options.script), scriptName);
    } catch (const ScriptError& e) {
      std::cerr << e.what() << '\n';
      return 2;
    }
  }

  GameSession session(options);
  FrameStats stats;
  const double step = 1.0 / options.fps;
  const auto wallStart = std::chrono::steady_clock::now();
  auto frame = [&] {
    stats.Begin();
    session.Frame(step);
    stats.End();
    Input::BeginFrame();
  };

  session.Boot();
  bool running = true;
  if (!lines.empty()) {
    ScriptRunner runner(session, scriptName, frame);
    try {
      running = runner.Run(lines);
    } catch (const ScriptError& e) {
      std::cerr << e.what() << '\n';
      session.Quit();
      return 2;
    }
  }
  if (running) {
    const auto frames = static_cast<int64_t>(std::llround(options.seconds * options.fps));
    for (int64_t i = 0; i < frames && !Application::quitRequested(); ++i) frame();
  }
  // The run ends as a player quitting: OnApplicationQuit saves, then the dump shows the result.
  session.Quit();
  if (!options.dump.empty()) {
    try {
      WriteDump(session.engine(), options.dump);
    } catch (const std::exception& e) {
      std::cerr << "knockout-gym: " << e.what() << '\n';
      return 1;
    }
  }
  if (options.stats) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::cerr << "stats: " << stats.Summary(wall) << '\n';
  }
  return 0;
}

}  // namespace kg::host
