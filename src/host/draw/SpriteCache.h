#pragma once
// The project's sprites as a host's canvas draws them. The interface's frames (panels, buttons,
// tabs, bars) are drawn in code, so they stay crisp at any size and keep their corners when a
// tween stretches them; icons and pictures are the SVG files in assets/sprites/, rasterised by
// the backend at the size they are drawn (rounded up to a step, so a scale tween does not
// rasterise every frame).
#include <cstddef>
#include <string>

#include "host/draw/SpriteLook.h"
#include "platform/base/Math.h"

namespace kg::host {

class Picture;

class SpriteCache {
 public:
  SpriteCache() = default;
  virtual ~SpriteCache() = default;
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // How `name` is drawn. A name with neither a drawn look nor a file is drawn as a rounded
  // panel of the element's colour and reported once.
  virtual SpriteLook Look(const std::string& name) = 0;
  // The SVG rasterised near `widthPx` x `heightPx`; null when the file is missing or broken.
  // A backend may make it already multiplied by `tint` (when tinting as it draws is slow or
  // impossible there); draw it with DrawTint(tint).
  virtual const Picture* Texture(const std::string& name, float widthPx, float heightPx,
                                 Color tint) = 0;
  virtual Color DrawTint(Color tint) const = 0;
  // `name` multiplied by `tint` with `overlay` (none when empty) laid over it as it is, one
  // picture near `widthPx` x `heightPx` drawn in full (tint white): a part whose colour is
  // chosen at draw time keeps its outline, shade and highlight in a file of their own, and
  // draws as one picture. Made at a new size, it replaces the pictures of the same name and
  // tint at other sizes not drawn since the last EndFrame, so a zoom keeps one set, not one
  // per size step. Null when either file is missing or broken, and from a cache that cannot
  // lay one picture over another (a test's stand-in).
  virtual const Picture* Layered(const std::string& /*name*/, Color /*tint*/,
                                 const std::string& /*overlay*/, float /*widthPx*/,
                                 float /*heightPx*/) {
    return nullptr;
  }
  // Drops pictures not used for a while (call once a frame, after drawing).
  virtual void EndFrame() = 0;
  virtual size_t textureCount() const = 0;
};

}  // namespace kg::host
