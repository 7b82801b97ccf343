#include "host/sdl/Screenshot.h"

#include <SDL_image.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "host/sdl/Renderer.h"
#include "platform/input/Input.h"

namespace kg::host {

SurfacePtr RenderPicture(const Engine& engine, int width, int height) {
  if (width < 8 || width > 8192)
    throw std::invalid_argument("screenshot width " + std::to_string(width) +
                                " is outside 8 ... 8192");
  if (height != 0 && (height < 8 || height > 8192))
    throw std::invalid_argument("screenshot height " + std::to_string(height) +
                                " is outside 8 ... 8192");
  if (height == 0)
    height = static_cast<int>(
        std::lround(static_cast<double>(width) * Screen::height() / Screen::width()));
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface)
    throw std::runtime_error(std::string("cannot make the screenshot surface: ") + SDL_GetError());
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface.get());
  if (!sdl)
    throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());
  {
    Renderer renderer(sdl, surface.get());
    renderer.Draw(engine, width, height);
    SDL_RenderFlush(sdl);
  }
  SDL_DestroyRenderer(sdl);
  return surface;
}

void WriteScreenshot(const Engine& engine, const std::string& file, int width, int height) {
  SurfacePtr picture = RenderPicture(engine, width, height);
  const std::filesystem::path path(file);
  // Only a picture (a regular file) is replaced, or a new name taken: a directory, a link, a
  // FIFO or a device under the name is left as it is.
  struct stat info {};
  if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    throw std::runtime_error("cannot write the screenshot " + file + ": it is " +
                             (S_ISDIR(info.st_mode)   ? "a directory"
                              : S_ISLNK(info.st_mode) ? "a symbolic link"
                                                      : "not a regular file") +
                             "; give the path of a new file or of an earlier picture");
  if (path.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
  }
  // Written beside the target under a new name, then renamed over it in one step: a failed
  // write (a full disk) leaves whatever was there before, and never half a picture.
  std::string temporary = file + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0)
    throw std::runtime_error("cannot write the screenshot " + file + ": " + std::strerror(errno) +
                             " (is the directory writable?)");
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);  // a picture like any other file made here, not mkstemp's 0600
  const auto fail = [&](const std::string& cause) {
    ::unlink(temporary.c_str());
    throw std::runtime_error("cannot write the screenshot " + file + ": " + cause);
  };
  std::FILE* stream = ::fdopen(fd, "wb");
  if (!stream) {
    const int error = errno;
    ::close(fd);
    fail(std::strerror(error));
  }
  SDL_RWops* out = SDL_RWFromFP(stream, SDL_FALSE);
  const bool encoded = out && IMG_SavePNG_RW(picture.get(), out, 1) == 0;
  const std::string encodeError = IMG_GetError();
  // The stream's last buffer goes to the file here: a full disk shows on this flush at the
  // latest (the file system reserves the space of each write as it takes it).
  errno = 0;
  const bool flushed = std::fflush(stream) == 0;
  const int writeError = errno;
  const bool closed = std::fclose(stream) == 0;
  if (!flushed || !closed) fail(std::strerror(writeError != 0 ? writeError : EIO));
  if (!encoded) fail(encodeError);
  if (::rename(temporary.c_str(), file.c_str()) != 0) fail(std::strerror(errno));
}

}  // namespace kg::host
