/*
 * Turns the arguments into an Options value or a single error message, and works out where the
 * save lives. ParseCommandLine first checks each option's value by itself in a loop, then checks
 * the combinations once the loop is done, so the order of the options does not matter there. The
 * first failure ends the parse and no options are returned. Help, list and version are only
 * recorded as flags for the caller to act on.
 */
#include "host/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include "platform/base/CharConv.h"

namespace kg::host {

namespace {

// The number must fill the whole text: "60" passes, while "60fps" stops at the f and fails, as
// does an empty text. A failed parse may still have written `out`.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

std::string Seconds(double seconds) {
  char text[32];
  // %g drops trailing zeros and keeps six significant digits, so 2.50 gives 2.5 and 1234.567 gives
  // 1234.57.
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

std::string Usage() {
  // The defaults and option names here are typed by hand; a change to Options or to the parser's
  // loop has to be repeated in this text.
  return "usage: knockout-gym [--headless] [options]\n"
         "  --headless         simulated clock, no window, no sound\n"
         "  --data-dir DIR     where the save store lives (default: $XDG_DATA_HOME/knockout-gym;\n"
         "                     headless: a fresh temporary store, removed at the end)\n"
         "  --real-save        headless on the window's save, not a temporary one\n"
         "  --seconds S        simulated seconds to run after the script (default 10)\n"
         "  --fps N            simulated frame rate (default 60)\n"
         "  --seed N           random seed (default 1)\n"
         "  --platform P       desktop or android\n"
         "  --ads MODE         fill | nofill | failshow | closeearly (default fill)\n"
         "  --script FILE      actions to play, '-' for standard input\n"
         "  --dump FILE        write the final state as JSON, '-' for standard output\n"
         "  --list             print every object path of the game scene, then exit\n"
         "  --screenshot FILE --at S   write a PNG of what a player sees at S seconds\n"
         "  --size WxH         headless: the phone screen in pixels the game lays out for\n"
         "                     (default a 9:16 one); screenshots are that size\n"
         "  --safe-area T,B    headless: pixels at the top and bottom edge of that screen that\n"
         "                     its notch and home bar cover (with --size)\n"
         "  --stats            on quit, print frames per second and frame-time median and p99\n"
         "  --version          print the version and exit\n";
}

std::string ChosenDataDir(const Options& options) {
  // An explicit directory wins over realSave. The parser refuses the two together, so this order
  // matters only for options built another way.
  if (!options.dataDir.empty()) return options.dataDir;
  if (!options.headless || options.realSave) return DefaultDataDir();
  return {};
}

std::string DefaultDataDir() {
  // A variable that is set but empty counts as unset; otherwise the path would become
  // /knockout-gym at the root. With neither variable the directory is relative to the working
  // directory.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
    return std::string(x) + "/knockout-gym";
  if (const char* h = std::getenv("HOME"); h && *h)
    return std::string(h) + "/.local/share/knockout-gym";
  return "knockout-gym-data";
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  Options o;
  auto fail = [](std::string msg) { return ParseResult{std::nullopt, std::move(msg)}; };
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Takes the next argument by advancing `i`, so the loop then continues after it: for "--fps
    // 30" it moves `i` from the name to the 30. The argument is taken as it stands, even with a
    // leading dash, which lets '-' name standard input or output.
    auto value = [&](std::string_view name) -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      (void)name;
      return std::string_view(argv[++i]);
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--list") {
      o.list = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--real-save") {
      o.realSave = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--data-dir" || a == "--seconds" || a == "--fps" || a == "--seed" ||
               a == "--platform" || a == "--ads" || a == "--script" || a == "--dump" ||
               a == "--screenshot" || a == "--at" || a == "--size" || a == "--safe-area") {
      // An option with a value has to be named in the condition above and in the chain below.
      // Named only above, its value would be swallowed without effect; only below, it would be
      // reported as unknown.
      auto v = value(a);
      if (!v) return fail(std::string(a) + " needs a value");
      if (a == "--data-dir") {
        if (v->empty()) return fail("--data-dir needs a directory");
        o.dataDir = *v;
      } else if (a == "--seconds" || a == "--at") {
        // Accepted values start at 0, so the default -1 of `at` keeps meaning that --at was not
        // given, and the checks after the loop rely on that.
        double d = 0;
        // Written so that NaN fails too.
        if (!ParseNumber(*v, d) || !(d >= 0 && d <= 1e7))
          return fail(std::string(a) + " wants seconds from 0 to 10000000, not '" +
                      std::string(*v) + "'");
        (a == "--seconds" ? o.seconds : o.at) = d;
      } else if (a == "--fps") {
        if (!ParseNumber(*v, o.fps) || o.fps < 1 || o.fps > 1000)
          return fail("--fps wants a whole number from 1 to 1000, not '" + std::string(*v) + "'");
      } else if (a == "--seed") {
        // The seed is unsigned, so "-1" fails here, as does a number too large for 32 bits.
        if (!ParseNumber(*v, o.seed))
          return fail("--seed wants a whole number, not '" + std::string(*v) + "'");
      } else if (a == "--platform") {
        if (*v != "desktop" && *v != "android")
          return fail("--platform is desktop or android, not '" + std::string(*v) + "'");
        o.platform = *v;
      } else if (a == "--ads") {
        if (*v != "fill" && *v != "nofill" && *v != "failshow" && *v != "closeearly")
          return fail("--ads is fill, nofill, failshow or closeearly, not '" + std::string(*v) +
                      "'");
        o.ads = *v;
      } else if (a == "--script") {
        if (v->empty()) return fail("--script needs a file, or '-' for standard input");
        o.script = *v;
      } else if (a == "--dump") {
        o.dump = *v;
      } else if (a == "--screenshot") {
        o.screenshot = *v;
      } else if (a == "--size") {
        // Splits at the first x: "1080x1920" gives 1080 and 1920, while "1080x1920x2" fails
        // because "1920x2" is not a whole number. The minimum of 120 keeps a width of 0 free to
        // mean that no size was given.
        const size_t x = v->find('x');
        if (x == std::string_view::npos || !ParseNumber(v->substr(0, x), o.screenWidth) ||
            !ParseNumber(v->substr(x + 1), o.screenHeight) || o.screenWidth < 120 ||
            o.screenWidth > 8192 || o.screenHeight < 120 || o.screenHeight > 8192)
          return fail("--size wants WIDTHxHEIGHT in pixels, each from 120 to 8192, not '" +
                      std::string(*v) + "'");
      } else if (a == "--safe-area") {
        // "90,60" sets 90 pixels at the top and 60 at the bottom; both parts are required, and 0
        // is allowed for either.
        const size_t comma = v->find(',');
        if (comma == std::string_view::npos || !ParseNumber(v->substr(0, comma), o.safeTop) ||
            !ParseNumber(v->substr(comma + 1), o.safeBottom) || o.safeTop < 0 || o.safeBottom < 0 ||
            o.safeTop > 8192 || o.safeBottom > 8192)
          return fail("--safe-area wants TOP,BOTTOM in pixels, each from 0 to 8192, not '" +
                      std::string(*v) + "'");
      }
    } else {
      return fail("unknown option '" + std::string(a) + "' (see --help)");
    }
  }
  // These two checks make --screenshot and --at a pair. A time of 0 counts as given, since only a
  // negative one means none.
  if (!o.screenshot.empty() && o.at < 0) return fail("--screenshot needs --at S");
  if (o.at >= 0 && o.screenshot.empty()) return fail("--at goes with --screenshot FILE");
  if (o.realSave && !o.dataDir.empty())
    return fail("--real-save and --data-dir each pick the save; give one");
  if (o.realSave && !o.headless)
    return fail("--real-save goes with --headless (a window always plays the real save)");
  if (o.screenWidth > 0 && !o.headless)
    return fail("--size goes with --headless (a window lays out for its own shape)");
  if ((o.safeTop > 0 || o.safeBottom > 0) && o.screenWidth == 0)
    return fail("--safe-area goes with --size (the screen it is part of)");
  // Without a script the run's length is known here; with one, the host checks once it has read it.
  if (o.headless && o.script.empty() && o.at > o.seconds)
    return fail("--at " + Seconds(o.at) + " is past the end of the run (--seconds " +
                Seconds(o.seconds) + "), so no screenshot would be written");
  // Standard input has no path to check. With the error_code form a missing path gives false
  // instead of an exception, so only a directory is refused here.
  if (!o.script.empty() && o.script != "-") {
    std::error_code ec;
    if (std::filesystem::is_directory(o.script, ec))
      return fail("--script " + o.script + " is a directory, not a script file");
  }
  return {o, {}};
}

}  // namespace kg::host
