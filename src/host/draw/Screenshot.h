#pragma once
// Pictures of exactly what a player sees, for the headless host, the script runner and the
// gallery. A drawing backend provides them (host/sdl draws them off-screen with its software
// renderer); a build without one has none.
#include <string>

namespace kg {
class Engine;
}

namespace kg::host {

// The default picture width: the window's default size, half the canvas.
inline constexpr int kScreenshotWidth = 621;

// Writes the current frame as a PNG `width` pixels wide, of the canvas's aspect. Throws
// std::runtime_error naming the file when it cannot be written.
void WriteScreenshot(const Engine& engine, const std::string& file, int width = kScreenshotWidth);

}  // namespace kg::host
