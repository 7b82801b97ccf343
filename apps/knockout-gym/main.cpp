// knockout-gym: plays the game in a window, or headless with a simulated clock (see --help).
#include <exception>
#include <iostream>
#include <string>

#include "content/Scenes.h"
#include "host/CommandLine.h"
#include "host/headless/HeadlessHost.h"
#include "host/script/StateDump.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

#ifdef KG_HAVE_SDL
#include "host/sdl/AssetPaths.h"
#include "host/sdl/SdlHost.h"
#endif

// Turns the command line into one kind of run and its outcome into the exit status. Help and
// version are answered before any engine exists, and a listing builds a scene without running a
// frame here. Otherwise a host takes over, and its return value becomes the process's. Status 2
// means the arguments did not parse or asked for a screenshot this build cannot draw; 1 covers
// missing assets, no window host, or an exception.
int main(int argc, char** argv) {
  const auto parsed = kg::host::ParseCommandLine(argc, argv);
  if (!parsed.options) {
    std::cerr << "knockout-gym: " << parsed.error << "\n\n" << kg::host::Usage();
    return 2;
  }
  const kg::host::Options options = *parsed.options;
  if (options.help) {
    std::cout << kg::host::Usage();
    return 0;
  }
  if (options.version) {
    std::cout << "knockout-gym " << KG_VERSION << '\n';
    return 0;
  }
  try {
    if (options.list) {
      kg::Runtime runtime;
      content::RegisterScenes(runtime.engine());
      // The index 1 refers to the scenes registered just above, so registration has to come first.
      auto scene = runtime.engine().BuildSceneDetached(1);
      kg::host::ListObjects(*scene, std::cout);
      return 0;
    }
#ifndef KG_HAVE_SDL
    // Must precede the headless return, or --headless with --screenshot would reach RunHeadless in
    // a build without the drawing host.
    if (!options.screenshot.empty()) {
      std::cerr << "knockout-gym: --screenshot needs a build with SDL2 (the drawing host); "
                   "use --dump to see the state\n";
      return 2;
    }
#endif
#ifdef KG_HAVE_SDL
    // Without its sprites the game would draw blank shapes and look broken for no stated reason.
    if (!options.headless || !options.screenshot.empty()) {
      if (const std::string missing = kg::host::MissingAssetsMessage(); !missing.empty()) {
        std::cerr << "knockout-gym: " << missing << '\n';
        return 1;
      }
    }
#endif
    if (options.headless) return kg::host::RunHeadless(options);
#ifdef KG_HAVE_SDL
    return kg::host::RunWindow(options);
#else
    std::cerr << "knockout-gym: this build has no window host (SDL2 was not found when it was "
                 "configured); play headless with --headless, see --help\n";
    return 1;
#endif
  } catch (const std::exception& e) {
    std::cerr << "knockout-gym: " << e.what() << '\n';
    return 1;
  }
}
