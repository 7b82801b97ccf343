/*
 * Holds the process-wide application state behind static accessors and hands web addresses to the
 * desktop's browser. OpenURL checks the address, records it, and launches xdg-open only if
 * SetLaunchBrowser turned that on.
 */
#include "platform/base/Application.h"

#include <sys/wait.h>

#include <unistd.h>
#include <cctype>

#include "platform/base/Log.h"

namespace kg {

namespace {
struct AppState {
  bool quit = false;
  RuntimePlatform platform = RuntimePlatform::Desktop;
  std::vector<std::string> urls;
  bool launch = false;
};
AppState& State() {
  static AppState s;
  return s;
}

bool IsWebAddress(std::string_view url) {
  auto starts = [&](std::string_view p) {
    if (url.size() <= p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}
}  // namespace

void Application::Quit() {
  State().quit = true;
}
bool Application::quitRequested() {
  return State().quit;
}
RuntimePlatform Application::platform() {
  return State().platform;
}
void Application::SetPlatform(RuntimePlatform p) {
  State().platform = p;
}
const std::vector<std::string>& Application::openedUrls() {
  return State().urls;
}
void Application::SetLaunchBrowser(bool launch) {
  State().launch = launch;
}
void Application::Reset() {
  State() = AppState{};
}

bool Application::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Warning("refused to open '" + std::string(url) + "': only http and https addresses open");
    return false;
  }
  State().urls.emplace_back(url);
  if (!State().launch) return true;
  // The address goes to xdg-open as one argument, never through a shell.
  const std::string arg(url);
  // Fork twice so the browser launcher is never left as a zombie of the game.
  const pid_t pid = fork();
  if (pid == 0) {
    if (fork() == 0) {
      execlp("xdg-open", "xdg-open", arg.c_str(), static_cast<char*>(nullptr));
      // Reached only if execlp fails. _exit skips the exit handlers and stdio buffers that the
      // child copied from the game.
      _exit(127);
    }
    _exit(0);
  }
  if (pid < 0) {
    Log::Warning("could not start the browser for " + arg);
    return false;
  }
  // Reaps the first child, which exits right after its own fork, so the wait does not last as long
  // as the browser.
  waitpid(pid, nullptr, 0);
  return true;
}

}  // namespace kg
