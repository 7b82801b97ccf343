#include "host/headless/HeadlessHost.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "host/FrameStats.h"
#include "host/GameSession.h"
#include "host/script/ScriptRunner.h"
#include "host/script/StateDump.h"
#include "platform/base/Application.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

#ifdef KG_HAVE_SDL
#include "host/draw/Screenshot.h"
#endif

namespace kg::host {

namespace {

#ifdef KG_HAVE_SDL
// A picture that did not reach the disk is an error, whatever the image library reported. With
// --size it is the phone's screen, pixel for pixel.
void Shoot(const Engine& engine, const std::string& file, const Options& options) {
  if (options.screenWidth > 0)
    WriteScreenshot(engine, file, options.screenWidth, options.screenHeight);
  else
    WriteScreenshot(engine, file);
  if (!std::filesystem::exists(file))
    throw std::runtime_error("cannot write the screenshot '" + file + "' (does its folder exist?)");
}
#endif

}  // namespace

int RunHeadless(const Options& options) {
  std::vector<ScriptLine> lines;
  const std::string scriptName = options.script == "-" ? "<stdin>" : options.script;
  if (!options.script.empty()) {
    try {
      lines = ParseScript(ReadScriptFile(options.script), scriptName);
    } catch (const ScriptError& e) {
      std::cerr << e.what() << '\n';
      return 2;
    }
  }

  if (!options.screenshot.empty()) {
    // The run's length is known before it starts: each action's frames and the waits.
    long long frames = std::llround(options.seconds * options.fps);
    for (const ScriptLine& l : lines) {
      if (l.action == "wait")
        frames += std::llround(std::stod(l.args[0]) * options.fps);
      else if (l.action == "drag")
        frames += 12;
      else if (l.action == "click" || l.action == "tap" || l.action == "screentap")
        frames += 2;
      else if (l.action != "dump" && l.action != "shot")
        frames += 1;
    }
    const double end = static_cast<double>(frames) / options.fps;
    if (options.at > end + 1e-9) {
      std::cerr << "knockout-gym: --at " << Seconds(options.at) << " is past the end of the run ("
                << Seconds(end) << " s with the script), so no screenshot would be written\n";
      return 2;
    }
  }

  // The canvas takes the phone's shape before the scenes are built for it.
  Screen::SetShape(options.screenWidth, options.screenHeight, options.safeTop, options.safeBottom);
  GameSession session(options);
  FrameStats stats;
  const double step = 1.0 / options.fps;
  const auto wallStart = std::chrono::steady_clock::now();
  bool screenshotTaken = options.screenshot.empty();
  std::string screenshotError;
  auto frame = [&] {
    stats.Begin();
    session.Frame(step);
    stats.End();
    // The picture of the first frame at or after --at, as the player saw it then.
    if (session.ScreenshotDue()) {
      screenshotTaken = true;
#ifdef KG_HAVE_SDL
      try {
        Shoot(session.engine(), options.screenshot, options);
      } catch (const std::exception& e) {
        screenshotError = e.what();
      }
#endif
    }
  };

  session.Boot();
  bool running = true;
  if (!lines.empty()) {
    ScriptRunner runner(session, scriptName, frame);
#ifdef KG_HAVE_SDL
    runner.shot = [&session, &options](const std::string& file) {
      Shoot(session.engine(), file, options);
    };
#endif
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
  if (!screenshotError.empty()) {
    std::cerr << "knockout-gym: " << screenshotError << '\n';
    return 1;
  }
  // A script that quit early: the picture asked for was never taken, which is no success.
  if (!screenshotTaken)
    std::cerr << "knockout-gym: the run ended before --at " << options.at
              << " s, so no screenshot was written\n";
  if (!options.dump.empty()) {
    try {
      WriteDump(session.engine(), options.dump);
    } catch (const std::exception& e) {
      std::cerr << "knockout-gym: " << e.what() << '\n';
      return 1;
    }
  }
  if (options.stats) {
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::cerr << "stats: " << stats.Summary(wall) << '\n';
  }
  return screenshotTaken ? 0 : 2;
}

}  // namespace kg::host
