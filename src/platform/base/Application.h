#pragma once
// What the game may ask of the application: quit, the platform it runs on, opening a web address.
#include <string>
#include <string_view>
#include <vector>

namespace kg {

enum class RuntimePlatform { Desktop, Android };

class Application {
 public:
  // Requests the quit; the host ends the frame, calls OnApplicationQuit everywhere and saves.
  static void Quit();
  static bool quitRequested();

  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform p);

  // Only http and https addresses are handed to the system browser; anything else is refused
  // and logged, since the address comes from an editable settings file.
  static bool OpenURL(std::string_view url);
  // Addresses handed over so far (the headless host records instead of launching a browser).
  static const std::vector<std::string>& openedUrls();
  static void SetLaunchBrowser(bool launch);
  // A fresh process's state: no quit asked, desktop, no addresses opened, no browser launched.
  static void Reset();
};

}  // namespace kg
