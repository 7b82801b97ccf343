#pragma once
// Plays a script of player actions, one action a line, each in a frame of its own:
//   wait S | click PATH | tap PATH | drag PATH DX | screentap | key back | pause | resume | quit
//   | dump FILE | shot FILE | press PATH | release PATH | swipe PATH DX DY
//                                                                ('#' starts a comment)
// `press` puts a finger down on a control and keeps it there (its pressed look can be shot);
// `release` lifts it, which clicks the control as a player's finger would.
// `swipe` puts a finger on an interface element's centre (checked as `click`), moves it by DX,
// DY canvas units over ten frames and lifts it there: it scrolls a list the element is in.
// A PATH is an object path, `Type`, `Type.field` or `@Type.Operation` (see the README).
// A bad line stops the run with ScriptError("FILE:LINE: reason").
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace kg {
class Engine;
class GameObject;
}  // namespace kg

namespace kg::host {

class GameSession;

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptLine {
  int number = 0;
  std::string action;
  std::vector<std::string> args;
};

// The script's text: `file`, or standard input for "-". Only a regular file is read (a FIFO or a
// device would block or never end), and at most kMaxScriptBytes of either; anything else throws
// ScriptError("FILE:0: reason").
std::string ReadScriptFile(const std::string& file);
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;

// Reads and checks every line before anything runs, so a typo on line 40 fails at once. A
// leading UTF-8 byte-order mark (editors on some systems write one) is skipped.
std::vector<ScriptLine> ParseScript(const std::string& text, const std::string& fileName);

// Resolves a PATH against the open scenes; null when it names nothing.
GameObject* ResolvePath(const Engine& engine, const std::string& path);

class ScriptRunner {
 public:
  // `frame` advances one frame of 1/fps seconds.
  ScriptRunner(GameSession& session, std::string fileName, std::function<void()> frame);
  // Runs every line; returns false when the script quit the game.
  bool Run(const std::vector<ScriptLine>& lines);
  // The screenshot action; unset until a host that can draw sets it.
  std::function<void(const std::string& file)> shot;

 private:
  void Fail(const ScriptLine& l, const std::string& reason) const;
  // While an ad is shown it takes every press, as in the window: a click, tap or drag fails.
  static bool AdShowing();
  void FailUnderAd(const ScriptLine& l, GameObject* o) const;
  // The centre of the line's control, failing the line when a player could not press it there.
  Vector2 Reachable(const ScriptLine& l) const;
  void Click(const ScriptLine& l);
  void Press(const ScriptLine& l);
  void Release(const ScriptLine& l);
  void Tap(const ScriptLine& l);
  void Drag(const ScriptLine& l);
  void Swipe(const ScriptLine& l);
  Vector2 WorldPoint(const ScriptLine& l, GameObject* o) const;
  GameSession& session_;
  std::string fileName_;
  std::function<void()> frame_;
  std::optional<std::string> held_;  // the PATH a finger is down on, between press and release
};

}  // namespace kg::host
