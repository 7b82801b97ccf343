// Plays the gallery's scripted sessions in the headless game and, at each `shot` line, either
// writes the picture (the gallery) or checks the frame's layout (the layout check), or both.
//
//   kg_gallery [--out DIR [--index FILE]] [--check RULES] SCRIPT...
//   kg_gallery --compare DIR [--diff DIR] SCRIPT...
// --out also draws the character sheet (character-sheet.png, CharacterSheet.cpp). --compare
// draws the same pictures and compares each with the one of that name in DIR (PictureCompare.h
// says when a picture counts as changed), names every changed one and writes its difference
// picture into the --diff directory: the gallery as a test. Run `make gallery` to commit a
// change that is meant.
//
// A script is a headless game script whose first comment lines may set up the session:
//   # store: justNew=1 tutorialStep=99 energyCurrent=1e9   (saved values; a '.' or 'e' is a float)
//   # options: --ads nofill --platform android             (the game's command-line options)
// --index writes a page showing every picture under its session's first comment line.
// Exit status: 0 all well, 1 a layout problem, a changed picture or a failed run, 2 bad input.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/CommandLine.h"
#include "host/GameSession.h"
#include "host/draw/LayoutCheck.h"
#include "host/draw/TextMetrics.h"
#include "host/script/ScriptRunner.h"
#include "host/sdl/Screenshot.h"
#include "host/sdl/TtfFonts.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/EventSystem.h"
#include "tools/gallery/CharacterSheet.h"
#include "tools/gallery/PictureCompare.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPictureWidth = 414;  // about a phone's width in points
constexpr const char* kSheetName = "character-sheet.png";

// Where the pictures go: written out, compared with the committed ones, or both.
struct Targets {
  fs::path out;                      // empty: not written
  fs::path compare;                  // empty: not compared
  fs::path diff;                     // difference pictures of the changed ones; empty: none written
  std::vector<std::string> changed;  // "NAME: why", for the summary

  void Compare(SDL_Surface* picture, const std::string& file) {
    if (compare.empty()) return;
    const std::string diffFile = diff.empty() ? "" : (diff / file).string();
    const gallery::Comparison c =
        gallery::ComparePicture(picture, (compare / file).string(), diffFile);
    if (c.changed) changed.push_back(file + ": " + c.why);
  }
};

// Reads in binary mode so the text arrives byte for byte. The error is a runtime_error, so an
// unreadable file ends the program with status 1, not the 2 of bad input.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error(p.string() + ": cannot read it");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The value after "# NAME:" on the script's leading comment lines, or "".
std::string Header(const std::string& script, const std::string& name) {
  std::istringstream in(script);
  std::string line;
  const std::string tag = "# " + name + ":";
  // Stops at the first line that does not begin with '#', so a matching comment further down the
  // script is ignored. The returned value keeps its leading space, which the callers skip by
  // reading word by word.
  while (std::getline(in, line) && line.rfind('#', 0) == 0)
    if (line.rfind(tag, 0) == 0) return line.substr(tag.size());
  return "";
}

// Writes the session's starting values into a new store, before the game is started on the same
// directory. "tutorialStep=99 energyCurrent=1e9" becomes an int row of 99 and a float row of 1e9;
// an empty line leaves an empty table.
void Seed(const fs::path& dir, const std::string& storeLine, const std::string& script) {
  std::istringstream in(storeLine);
  std::string item;
  sqlite3* db = nullptr;
  if (sqlite3_open((dir / "prefs.sqlite3").string().c_str(), &db) != SQLITE_OK)
    throw std::runtime_error(script + ": cannot make the session's store");
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT "
               "NULL CHECK(type IN ('int','float','string')), value NOT NULL)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  // One prepared statement serves all entries, and REPLACE lets the last of several entries with
  // the same key win.
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?, ?, ?)", -1, &st, nullptr);
  while (in >> item) {
    const size_t eq = item.find('=');
    if (eq == std::string::npos || eq == 0) {
      // The raw sqlite handles have no destructor, so each throw from here on has to release the
      // statement first and then the connection.
      sqlite3_finalize(st);
      sqlite3_close(db);
      throw std::invalid_argument(script + ": store entry '" + item + "' is not KEY=VALUE");
    }
    const std::string key = item.substr(0, eq), value = item.substr(eq + 1);
    // The spelling decides the type: 5 is stored as an int, 5.0 and 5e0 as floats.
    const bool isFloat = value.find_first_of(".eE") != std::string::npos;
    size_t used = 0;
    double number = 0;
    try {
      number = std::stod(value, &used);
    } catch (const std::exception&) {
    }
    // Catches both kinds of bad text: "abc" makes stod throw and leaves used at 0, while "12abc"
    // stops after 2 of its 5 characters.
    if (used != value.size()) {
      sqlite3_finalize(st);
      sqlite3_close(db);
      throw std::invalid_argument(script + ": store value '" + value + "' is not a number");
    }
    // TRANSIENT makes sqlite copy the key, whose string lasts only for this pass; the type names
    // below are literals and need no copy.
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, isFloat ? "float" : "int", -1, SQLITE_STATIC);
    // Integers have passed through a double as well, which holds them exactly up to 2^53.
    if (isFloat)
      sqlite3_bind_double(st, 3, number);
    else
      sqlite3_bind_int64(st, 3, static_cast<sqlite3_int64>(number));
    sqlite3_step(st);
    // A stepped statement must be reset before new values can be bound to it for the next entry.
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// Builds an argument list as a shell would, so a script's options go through the game's own
// parser. Words are split at white space only, so quotes do not hold a value together.
kg::host::Options SessionOptions(const std::string& extra, const fs::path& dataDir,
                                 const std::string& script) {
  std::vector<std::string> words{"knockout-gym", "--headless"};
  std::istringstream in(extra);
  for (std::string w; in >> w;) words.push_back(w);
  // Filled only once words is complete: growing that vector can move its strings and leave earlier
  // pointers dangling.
  std::vector<const char*> argv;
  for (const auto& w : words) argv.push_back(w.c_str());
  kg::host::ParseResult r = kg::host::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (!r.options) throw std::invalid_argument(script + ": options: " + r.error);
  // Set after parsing, so the session uses its temporary directory even if the script's options
  // name another.
  r.options->dataDir = dataDir.string();
  return *r.options;
}

struct TempDir {
  fs::path path;
  TempDir() {
    // The random number and the process id keep programs running at the same time out of each
    // other's directories.
    path = fs::temp_directory_path() / ("kg-gallery-" + std::to_string(std::random_device{}()) +
                                        "-" + std::to_string(::getpid()));
    fs::create_directories(path);
  }
  ~TempDir() {
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// The first comment line of a script: what the session shows.
std::string Title(const std::string& script) {
  std::istringstream in(script);
  std::string line;
  if (!std::getline(in, line) || line.rfind("# ", 0) != 0) return "";
  // A script that starts with its setup lines has no title, and WriteIndex then uses "Session" as
  // the heading.
  if (line.rfind("# store:", 0) == 0 || line.rfind("# options:", 0) == 0) return "";
  return line.substr(2);
}

struct Session {
  std::string title;
  std::vector<std::string> shots;
};

// Plays one script; returns the number of layout problems found.
int Play(const fs::path& scriptPath, Targets& targets, const kg::host::LayoutRules* rules,
         kg::host::TextMetrics& metrics, Session& record) {
  const std::string name = scriptPath.filename().string();
  const std::string text = ReadFile(scriptPath);
  const std::vector<kg::host::ScriptLine> lines = kg::host::ParseScript(text, name);
  record.title = Title(text);
  TempDir dir;
  Seed(dir.path, Header(text, "store"), name);
  const kg::host::Options options = SessionOptions(Header(text, "options"), dir.path, name);
  // The canvas takes the phone's shape before the scenes are built for it (a session without
  // --size: a 9:16 one).
  kg::Screen::SetShape(options.screenWidth, options.screenHeight, options.safeTop,
                       options.safeBottom);
  kg::host::GameSession session(options);
  const double step = 1.0 / session.options().fps;
  // A session of a given phone (--size) is drawn at that phone's pixels; the others at about a
  // phone's width, of the canvas's aspect.
  const int width =
      session.options().screenWidth > 0 ? session.options().screenWidth : kPictureWidth;
  const int height = session.options().screenHeight;
  int problems = 0;
  kg::host::ScriptRunner runner(session, name, [&] { session.Frame(step); });
  runner.shot = [&](const std::string& file) {
    record.shots.push_back(file);
    if (!targets.out.empty())
      kg::host::WriteScreenshot(session.engine(), (targets.out / file).string(), width, height);
    if (!targets.compare.empty())
      targets.Compare(kg::host::RenderPicture(session.engine(), width, height).get(), file);
    if (!rules) return;
    // The contrast and band rules read the picture a player sees.
    const kg::host::SurfacePtr picture = kg::host::RenderPicture(session.engine(), width, height);
    const kg::host::FramePixels pixels{picture->w, picture->h, picture->pitch / 4,
                                       static_cast<const uint32_t*>(picture->pixels)};
    for (const auto& p : kg::host::CheckLayout(session.events(), metrics, *rules, &pixels)) {
      std::cout << name << ": " << file << ": " << p.element << " " << p.what << '\n';
      ++problems;
    }
  };
  session.Boot();
  runner.Run(lines);
  session.Quit();
  // What follows (the next session, the character sheet) starts from a 9:16 screen again.
  kg::Screen::SetShape(0, 0);
  return problems;
}

// The pictures at phone width, three to a row, each session under its own heading.
void WriteIndex(const fs::path& file, const fs::path& out, const std::vector<Session>& sessions) {
  std::ofstream page(file);
  if (!page) throw std::runtime_error("cannot write " + file.string());
  const fs::path rel = fs::relative(out, file.parent_path());
  page << "# Gallery\n\nEvery screen a player meets, drawn by the game from the scripted sessions "
          "in\n"
          "`tools/gallery/` (`make gallery` redraws them; the layout check in `make test` plays "
          "the\n"
          "same sessions).\n";
  for (const Session& s : sessions) {
    if (s.shots.empty()) continue;
    page << "\n## " << (s.title.empty() ? "Session" : s.title) << "\n\n<p>\n";
    for (const auto& shot : s.shots)
      page << "<img src=\"" << (rel / shot).generic_string() << "\" alt=\"" << shot << "\" title=\""
           << shot << "\" width=\"260\">\n";
    page << "</p>\n";
  }
  page << "\n## Characters\n\nEvery client and opponent in guard, every workout at mid-repetition "
          "and the\nsteps of muscle definition, every blow at its impact (the gold dot: where its "
          "hit effect\nappears), the hits taken, the knock-out's fall, the win and the loss.\n\n"
       << "<img src=\"" << (rel / kSheetName).generic_string()
       << "\" alt=\"character sheet\" width=\"800\">\n"
       << "\nBefore-and-after contact sheets of a change of look, one per screen group, sit in\n"
          "`before-after/` (`tools/gallery/contact-sheets.py` draws them).\n";
  if (!page) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
  Targets targets;
  fs::path rulesFile, index;
  std::vector<fs::path> scripts;
  const char* usage =
      "usage: kg_gallery [--out DIR [--index FILE]] [--compare DIR [--diff DIR]] [--check RULES] "
      "SCRIPT...\n";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--out" || a == "--check" || a == "--index" || a == "--compare" || a == "--diff") &&
        i + 1 < argc)
      (a == "--out"       ? targets.out
       : a == "--check"   ? rulesFile
       : a == "--index"   ? index
       : a == "--compare" ? targets.compare
                          : targets.diff) = argv[++i];
    else if (a.rfind("--", 0) == 0) {
      std::cerr << usage;
      return 2;
    } else
      scripts.emplace_back(a);
  }
  if (scripts.empty() || (targets.out.empty() && rulesFile.empty() && targets.compare.empty()) ||
      (!index.empty() && targets.out.empty()) ||
      (!targets.diff.empty() && targets.compare.empty())) {
    std::cerr << usage;
    return 2;
  }
  try {
    std::optional<kg::host::LayoutRules> rules;
    if (!rulesFile.empty())
      rules = kg::host::LayoutRules::Parse(ReadFile(rulesFile), rulesFile.filename().string());
    kg::host::TtfFonts fonts;
    kg::host::TextMetrics metrics(fonts);
    if (rules && !metrics.ready()) {
      std::cerr << "kg_gallery: cannot read the fonts, so texts cannot be measured\n";
      return 1;
    }
    if (!targets.out.empty()) fs::create_directories(targets.out);
    if (!targets.diff.empty()) {
      // Only this run's differences: a stale one would name a picture that is fine again.
      fs::remove_all(targets.diff);
      fs::create_directories(targets.diff);
    }
    int problems = 0;
    std::vector<Session> sessions(scripts.size());
    for (size_t i = 0; i < scripts.size(); ++i)
      problems += Play(scripts[i], targets, rules ? &*rules : nullptr, metrics, sessions[i]);
    if (!targets.out.empty() || !targets.compare.empty()) {
      kg::host::SurfacePtr sheet = gallery::DrawCharacterSheet();
      if (!targets.out.empty()) gallery::WriteCharacterSheet((targets.out / kSheetName).string());
      targets.Compare(sheet.get(), kSheetName);
    }
    if (!index.empty()) WriteIndex(index, targets.out, sessions);
    if (rules)
      std::cout << (problems ? std::to_string(problems) + " layout problems" : "layout clean")
                << " in " << scripts.size() << " sessions\n";
    if (!targets.compare.empty()) {
      for (const std::string& c : targets.changed) std::cout << "changed: " << c << '\n';
      std::cout << (targets.changed.empty()
                        ? "every picture as committed"
                        : std::to_string(targets.changed.size()) +
                              " pictures changed (difference pictures in " + targets.diff.string() +
                              "; run `make gallery` to commit a change that is meant)")
                << '\n';
    }
    return problems || !targets.changed.empty() ? 1 : 0;
  } catch (const kg::host::ScriptError& e) {
    std::cerr << e.what() << '\n';
    return 2;
  } catch (const std::invalid_argument& e) {
    std::cerr << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "kg_gallery: " << e.what() << '\n';
    return 1;
  }
}
