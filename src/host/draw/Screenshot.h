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

// Writes the current frame as a PNG `width` pixels wide, of the canvas's aspect (or `height`
// tall when that is given), through a
// temporary beside the file renamed over it: only a regular file or a new name is written.
// Throws std::runtime_error naming the file and the cause (a directory, link, FIFO or device at
// the path; a full disk) when it cannot be written.
void WriteScreenshot(const Engine& engine, const std::string& file, int width = kScreenshotWidth,
                     int height = 0);

}  // namespace kg::host
