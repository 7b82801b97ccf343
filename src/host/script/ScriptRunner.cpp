/*
 * Reads a session script and plays it against a running game as a player's input. ParseScript
 * checks every line's action and arguments before anything runs, and Run then carries the lines
 * out in order. Targets are named by text that ResolvePath turns into an object, and the press
 * helpers first check that a player could touch it. Time moves only through the frame callback, so
 * input set before a call is what that frame sees. Any failure is thrown as a ScriptError carrying
 * the script's name and line number.
 */
#include "host/script/ScriptRunner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include "platform/base/CharConv.h"

#include "host/GameSession.h"
#include "host/script/StateDump.h"
#include "platform/base/Application.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/ReadAll.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/Services.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"

namespace kg::host {

namespace {

struct ActionSpec {
  std::string_view name;
  size_t minArgs, maxArgs;
};
// The actions ParseScript accepts, with their argument counts. A new one also needs a branch in
// ScriptRunner::Run, which passes over an action it doesn't know without an error.
constexpr ActionSpec kActions[] = {
    {"wait", 1, 1}, {"click", 1, 1}, {"tap", 1, 1},     {"drag", 2, 2},  {"screentap", 0, 0},
    {"key", 1, 1},  {"pause", 0, 0}, {"resume", 0, 0},  {"quit", 0, 0},  {"dump", 1, 1},
    {"shot", 1, 1}, {"press", 1, 1}, {"release", 1, 1}, {"swipe", 3, 3},
};

// True only if the whole string is one finite number: "1.5s" stops at the s and fails, and an
// infinity or NaN is refused by the last test.
bool ParseDouble(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Finds the reference field `field` of `c` and reports the object it points to.
class RefFinder : public NullFieldVisitor {
 public:
  // Holds a view of the name, so the string behind it has to outlive the finder.
  explicit RefFinder(std::string_view field) : field_(field) {}
  using NullFieldVisitor::Field;
  void Field(std::string_view n, GameObject*& ref) override {
    if (depth_ == 0 && n == field_) {
      found = true;
      target = ref;
    }
  }
  void ComponentRef(std::string_view n, Component*& ref) override {
    if (depth_ == 0 && n == field_) {
      found = true;
      // A component reference is reported as the object it sits on; an unset one still counts as
      // found, with a null target.
      target = ref ? ref->gameObject() : nullptr;
    }
  }
  // Arrays and records raise the depth while they are visited, so a nested field that shares the
  // name isn't taken for the component's own.
  void BeginArray(std::string_view, size_t) override { ++depth_; }
  void EndArray() override { --depth_; }
  void BeginRecord(std::string_view) override { ++depth_; }
  void EndRecord() override { --depth_; }
  bool found = false;
  GameObject* target = nullptr;

 private:
  std::string_view field_;
  int depth_ = 0;
};

// The first match on an active object wins, and the first on an inactive one is the fallback. The
// walk has no early exit, so once a match is found the remaining visits return at once.
Component* LiveComponentOfType(const Engine& engine, std::string_view type) {
  Component* found = nullptr;
  Component* inactive = nullptr;
  engine.ForEachComponent([&](Component* c) {
    if (found || c->destroyPending() || c->TypeName() != type) return;
    if (c->gameObject()->activeInHierarchy())
      found = c;
    else if (!inactive)
      inactive = c;
  });
  return found ? found : inactive;
}

bool IsIdentifier(std::string_view s) {
  if (s.empty()) return false;
  for (char ch : s)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
  return true;
}

}  // namespace

std::string ReadScriptFile(const std::string& file) {
  const bool standardInput = file == "-";
  const std::string where = (standardInput ? std::string("<stdin>") : file) + ":0: ";
  int fd = STDIN_FILENO;
  if (!standardInput) {
    // Non-blocking, so that opening a FIFO returns at once and is refused below.
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw ScriptError(where + "cannot read the script file: " + std::strerror(errno));
    struct stat info {};
    // The check is made on the opened descriptor, so it concerns the very file that will be read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      throw ScriptError(where +
                        "is not a regular file (a directory, FIFO or device); give a script "
                        "file, or '-' to read standard input");
    }
  }
  std::string text;
  bool tooLong = false;
  const int error = kg::ReadAll(fd, text, kMaxScriptBytes, tooLong);
  // Closed before either error below is thrown, so no path leaks the descriptor. Standard input
  // isn't ours to close.
  if (!standardInput) ::close(fd);
  if (error != 0) throw ScriptError(where + "cannot read the script: " + std::strerror(error));
  if (tooLong)
    throw ScriptError(where + "the script is longer than " + std::to_string(kMaxScriptBytes >> 20) +
                      " MiB; no session script is that long (is it the right file?)");
  return text;
}

std::vector<ScriptLine> ParseScript(const std::string& text, const std::string& fileName) {
  std::vector<ScriptLine> lines;
  // Left in place, the mark would stick to the first word and make it an unknown action.
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size())
                                                         : text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the number matches what an editor shows.
    ++number;
    // A # starts a comment anywhere on the line, even inside a word, so no argument can contain
    // one.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    ScriptLine l;
    l.number = number;
    if (!(words >> l.action)) continue;
    for (std::string w; words >> w;) l.args.push_back(w);
    const ActionSpec* shape = nullptr;
    for (auto& a : kActions)
      if (a.name == l.action) shape = &a;
    auto where = fileName + ":" + std::to_string(number) + ": ";
    if (!shape) throw ScriptError(where + "unknown action '" + l.action + "'");
    // The count is settled first because the checks below index into the arguments directly.
    if (l.args.size() < shape->minArgs || l.args.size() > shape->maxArgs)
      throw ScriptError(
          where + "'" + l.action + "' takes " + std::to_string(shape->minArgs) +
          (shape->minArgs == shape->maxArgs ? "" : "-" + std::to_string(shape->maxArgs)) +
          " argument(s), got " + std::to_string(l.args.size()));
    // Numbers are checked here, so ScriptRunner can parse them again without looking at the
    // result.
    double d = 0;
    if (l.action == "wait" && (!ParseDouble(l.args[0], d) || d < 0 || d > 1e6))
      throw ScriptError(where + "wait wants seconds (a number from 0 to 1000000), not '" +
                        l.args[0] + "'");
    if (l.action == "drag" && !ParseDouble(l.args[1], d))
      throw ScriptError(where + "drag wants a pixel distance, not '" + l.args[1] + "'");
    for (size_t i = 1; l.action == "swipe" && i < 3; ++i)
      if (!ParseDouble(l.args[i], d) || std::abs(d) > 1e5)
        throw ScriptError(where + "swipe wants a distance in canvas units (at most 100000), not '" +
                          l.args[i] + "'");
    if (l.action == "key" && l.args[0] != "back")
      throw ScriptError(where + "the only key is 'back', not '" + l.args[0] + "'");
    lines.push_back(std::move(l));
  }
  return lines;
}

// Tries three forms in turn: "@handler" for a wired control, a path in any loaded scene, then
// "Type" or "Type.field" for a live component. A scene object therefore hides a component type of
// the same name. Null means nothing matched.
GameObject* ResolvePath(const Engine& engine, const std::string& path) {
  if (path.empty()) return nullptr;
  if (path[0] == '@') {
    // The topmost shown control wired to that handler.
    const std::string handler = path.substr(1);
    GameObject* best = nullptr;
    bool bestReachable = false;
    EventSystem* es = EventSystem::Current();
    engine.ForEachComponent([&](Component* c) {
      if (c->destroyPending()) return;
      std::string label;
      if (auto* b = dynamic_cast<Button*>(c))
        label = b->onClick.Label();
      else if (auto* t = dynamic_cast<Toggle*>(c))
        label = t->onValueChanged.Label();
      else
        return;
      bool wired = false;
      // The label lists handlers split by semicolons, and each piece is compared whole. For
      // "Open;Close" the pieces are 0 to 4 and 5 to 10, then start becomes 11 and the loop ends;
      // "Op" matches neither.
      for (size_t start = 0; start <= label.size();) {
        size_t end = label.find(';', start);
        if (end == std::string::npos) end = label.size();
        if (label.compare(start, end - start, handler) == 0) wired = true;
        start = end + 1;
      }
      if (!wired || !es || !es->IsShown(c->gameObject())) return;
      auto rect = es->ScreenRectOf(c->gameObject());
      if (!rect) return;
      bool reachable = false;
      // The hit may be a child such as the control's caption, so the control counts as reached if
      // it is the hit object or one of its ancestors.
      for (GameObject* o = es->TopmostAt(rect->Center()); o; o = o->parent())
        if (o == c->gameObject()) reachable = true;
      // A control a finger can reach beats one that is covered; among equals the later one,
      // which draws on top.
      if (reachable || !best || !bestReachable) {
        if (reachable || !best) best = c->gameObject();
        bestReachable = bestReachable || reachable;
      }
    });
    return best;
  }
  for (Scene* s : engine.Scenes())
    if (GameObject* o = s->Find(path)) return o;
  const size_t dot = path.find('.');
  // For "Shop.panel" this is "Shop", and the finder below looks for "panel". Without a dot the
  // whole path is the type.
  const std::string type = path.substr(0, dot);
  if (!IsIdentifier(type)) return nullptr;
  Component* c = LiveComponentOfType(engine, type);
  if (!c) return nullptr;
  if (dot == std::string::npos) return c->gameObject();
  RefFinder finder(std::string_view(path).substr(dot + 1));
  c->Inspect(finder);
  // A missing field and a field that is unset both give null, so callers can't tell them apart.
  return finder.found ? finder.target : nullptr;
}

ScriptRunner::ScriptRunner(GameSession& session, std::string fileName, std::function<void()> frame)
    : session_(session), fileName_(std::move(fileName)), frame_(std::move(frame)) {}

// Always throws, so callers use what they have just tested without an else branch.
void ScriptRunner::Fail(const ScriptLine& l, const std::string& reason) const {
  throw ScriptError(fileName_ + ":" + std::to_string(l.number) + ": " + reason);
}

// Returns false as soon as an action leaves a quit requested, skipping the lines after it, and
// true once every line has run.
bool ScriptRunner::Run(const std::vector<ScriptLine>& lines) {
  Engine& engine = session_.engine();
  const int fps = session_.options().fps;
  for (const ScriptLine& l : lines) {
    if (l.action == "wait") {
      double s = 0;
      ParseDouble(l.args[0], s);
      // Rounded to whole frames: at 60 a second, 0.5 s is 30 frames, while 0.005 s is 0.3 and runs
      // none.
      const auto frames = static_cast<int64_t>(std::llround(s * fps));
      for (int64_t i = 0; i < frames && !Application::quitRequested(); ++i) frame_();
    } else if (l.action == "click") {
      Click(l);
    } else if (l.action == "press") {
      Press(l);
    } else if (l.action == "release") {
      Release(l);
    } else if (l.action == "tap") {
      Tap(l);
    } else if (l.action == "drag") {
      Drag(l);
    } else if (l.action == "swipe") {
      Swipe(l);
    } else if (l.action == "screentap") {
      // A shown ad takes the press (as the window's overlay does): the game sees none of it.
      const bool toTheAd = AdShowing();
      // The pointer isn't moved first, so the press lands wherever an earlier action left it.
      if (!toTheAd) Input::PressPointer();
      frame_();
      // Uses the answer from before the press, so an ad that opens or closes during the frame
      // can't split a press from its release.
      if (!toTheAd) Input::ReleasePointer();
      frame_();
    } else if (l.action == "key") {
      Input::PressKey(KeyCode::Escape);
      frame_();
    } else if (l.action == "pause") {
      session_.Pause(true);
      frame_();
    } else if (l.action == "resume") {
      session_.Pause(false);
      frame_();
    } else if (l.action == "quit") {
      Application::Quit();
      // One more frame runs with the request set before the check at the foot of the loop ends the
      // script.
      frame_();
    } else if (l.action == "dump") {
      try {
        WriteDump(engine, l.args[0]);
      } catch (const std::exception& e) {
        Fail(l, e.what());
      }
    } else if (l.action == "shot") {
      // The callback is left empty by a host that can't draw, and calling it then would throw an
      // error with no line number.
      if (!shot) Fail(l, "'shot' needs a build with SDL2 (the drawing host); this one has none");
      try {
        shot(l.args[0]);
      } catch (const std::exception& e) {
        Fail(l, e.what());
      }
    }
    if (Application::quitRequested()) return false;
  }
  return true;
}

bool ScriptRunner::AdShowing() {
  return Services::Ads().IsShowing();
}

void ScriptRunner::FailUnderAd(const ScriptLine& l, GameObject* o) const {
  if (AdShowing())
    Fail(l, "'" + o->Path() + "' is covered by the ad on screen, which takes every press");
}

// Returns the centre of the target, or fails with the first reason a player couldn't press it: no
// such object, an ad on top, not shown, nothing there to catch the pointer, or something else
// covering it.
Vector2 ScriptRunner::Reachable(const ScriptLine& l) const {
  Engine& engine = session_.engine();
  GameObject* o = ResolvePath(engine, l.args[0]);
  if (!o) Fail(l, "'" + l.args[0] + "' names nothing");
  FailUnderAd(l, o);
  EventSystem* es = EventSystem::Current();
  if (!es) Fail(l, "no event system runs");
  auto rect = es->ScreenRectOf(o);
  if (!es->IsShown(o) || !rect)
    Fail(l, "'" + o->Path() + "' is not shown, so a player cannot press it");
  const Vector2 at = rect->Center();
  GameObject* top = es->TopmostAt(at);
  bool hitsIt = false;
  // Climbing the parents lets a hit on the target's own child count as a hit on the target.
  for (GameObject* p = top; p; p = p->parent())
    if (p == o) hitsIt = true;
  if (!top)
    Fail(l, "nothing at the centre of '" + o->Path() +
                "' catches the pointer, so a click does nothing");
  if (!hitsIt)
    Fail(l, "'" + o->Path() + "' is covered by '" + (top ? top->Path() : std::string("nothing")) +
                "' at its centre");
  return at;
}

// Press and release get a frame each, so the game sees the finger down before it sees it lift.
void ScriptRunner::Click(const ScriptLine& l) {
  Input::SetPointer(Reachable(l));
  Input::PressPointer();
  frame_();
  Input::ReleasePointer();
  frame_();
}

void ScriptRunner::Press(const ScriptLine& l) {
  if (held_) Fail(l, "a finger is already down on '" + *held_ + "'; release it first");
  Input::SetPointer(Reachable(l));
  Input::PressPointer();
  // Recorded only after Reachable has passed, so a refused press leaves no finger marked as down.
  // The script's own wording is kept, and Release has to repeat it exactly.
  held_ = l.args[0];
  frame_();
}

void ScriptRunner::Release(const ScriptLine& l) {
  // An empty held_ equals no string, so this one test covers both a wrong name and no press at
  // all; the message then tells them apart.
  if (held_ != l.args[0])
    Fail(l, held_ ? "the finger is down on '" + *held_ + "', not on '" + l.args[0] + "'"
                  : "no finger is down ('press " + l.args[0] + "' first)");
  // The finger lifts where it was put down, even when the press closed what it touched.
  Input::ReleasePointer();
  held_.reset();
  frame_();
}

// Gives the screen point of an object in the world. The collider's centre is preferred over the
// object's position, which may lie at the edge of what can be hit or outside it.
Vector2 ScriptRunner::WorldPoint(const ScriptLine& l, GameObject* o) const {
  Camera* cam = Camera::main();
  if (!cam) Fail(l, "no main camera to project '" + o->Path() + "' onto the screen");
  Vector3 world = o->transform().position();
  if (auto* c = o->GetComponent<Collider>()) world = c->WorldCenter();
  const Vector3 s = cam->WorldToScreenPoint(world);
  // A point behind the camera could still project to plausible screen coordinates, so depth is
  // tested before x and y are used.
  if (s.z <= 0) Fail(l, "'" + o->Path() + "' is behind the camera");
  return {s.x, s.y};
}

// Aims at a world object through the camera. Unlike Click, it doesn't check what lies on top at
// that point: an interface element there may take the tap instead.
void ScriptRunner::Tap(const ScriptLine& l) {
  GameObject* o = ResolvePath(session_.engine(), l.args[0]);
  if (!o) Fail(l, "'" + l.args[0] + "' names nothing");
  if (!o->activeInHierarchy())
    Fail(l, "'" + o->Path() + "' is not active, so a player cannot tap it");
  FailUnderAd(l, o);
  Input::SetPointer(WorldPoint(l, o));
  Input::PressPointer();
  frame_();
  Input::ReleasePointer();
  frame_();
}

// Takes 12 frames: one for the press, ten for the moves and one for the release.
void ScriptRunner::Drag(const ScriptLine& l) {
  GameObject* o = ResolvePath(session_.engine(), l.args[0]);
  if (!o) Fail(l, "'" + l.args[0] + "' names nothing");
  if (!o->activeInHierarchy())
    Fail(l, "'" + o->Path() + "' is not active, so a player cannot drag it");
  FailUnderAd(l, o);
  double dx = 0;
  ParseDouble(l.args[1], dx);
  const Vector2 start = WorldPoint(l, o);
  constexpr int kSteps = 10;
  Input::SetPointer(start);
  Input::PressPointer();
  frame_();
  for (int i = 1; i <= kSteps; ++i) {
    // Each position is worked out from the start, so rounding doesn't build up. A drag of -100
    // from x = 300 goes to 290, 280 and so on, ending at 200.
    Input::SetPointer({start.x + static_cast<float>(dx * i / kSteps), start.y});
    frame_();
  }
  Input::ReleasePointer();
  frame_();
}

// Moves like Drag but along both axes, and starts from an interface element, so the target has to
// pass the same checks as a click.
void ScriptRunner::Swipe(const ScriptLine& l) {
  double dx = 0, dy = 0;
  ParseDouble(l.args[1], dx);
  ParseDouble(l.args[2], dy);
  const Vector2 start = Reachable(l);
  // A finger's swipe: down, moved evenly over a sixth of a second at 60 frames a second, lifted
  // where it stopped, so a list swiped this way glides on.
  constexpr int kSteps = 10;
  // The finger goes down and a frame runs before the first move, so the press is seen at the
  // starting point.
  Input::SetPointer(start);
  Input::PressPointer();
  frame_();
  for (int i = 1; i <= kSteps; ++i) {
    Input::SetPointer({start.x + static_cast<float>(dx * i / kSteps),
                       start.y + static_cast<float>(dy * i / kSteps)});
    frame_();
  }
  Input::ReleasePointer();
  frame_();
}

}  // namespace kg::host
