#pragma once
// The browser's sprite cache: the same looks as the window host's, the SVG files drawn by the
// browser itself into offscreen canvases at the size they are drawn (rounded up to a step, so a
// scale tween reuses a few). Canvas 2D cannot tint a picture as it draws it, so a picture is made
// in its colour and DrawTint keeps only the alpha.
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "host/draw/RasterBudget.h"
#include "host/draw/SpriteCache.h"
#include "host/draw/Viewport.h"
#include "host/web/Picture.h"
#include "platform/base/Math.h"

namespace kg::host {

class WebSpriteCache final : public SpriteCache {
 public:
  WebSpriteCache() = default;
  ~WebSpriteCache() override;

  SpriteLook Look(const std::string& name) override;
  // Null when the page has no such sprite.
  const Picture* Texture(const std::string& name, float widthPx, float heightPx,
                         Color tint) override;
  Color DrawTint(Color tint) const override { return {1, 1, 1, tint.a}; }
  const Picture* Layered(const std::string& name, Color tint, const std::string& overlay,
                         float widthPx, float heightPx) override;
  void EndFrame() override;
  size_t textureCount() const override { return textures_.size(); }

 private:
  // Frames in a row a sprite is asked for at one size before it gets a picture of that size:
  // a sixth of a second, so a scale tween, whose size changes every frame or two, never does.
  static constexpr int kSteadyFrames = 10;

  struct Entry {
    Picture picture;
    bool used = true;
    int idleFrames = 0;
    long madeAt = 0;  // the budget's frame it was made in
  };
  // Name, width, height (pixels), colour.
  using Key = std::tuple<std::string, int, int, uint32_t>;
  struct Steady {
    long lastFrame = -2;
    int frames = 0;
  };
  // Rasterises the sprite at the key's size; null (and the sprite marked broken) when the page
  // cannot draw it.
  const Picture* Make(Key key, Rgba8 tint);

  std::map<std::string, SpriteLook, std::less<>> looks_;
  std::map<Key, Entry, std::less<>> textures_;
  std::map<Key, Steady> steady_;  // sizes asked for this frame or the last
  long frame_ = 0;
  std::string pairName_;  // Layered's key, kept to be reused
  std::set<std::string, std::less<>> broken_;
  RasterBudget budget_;  // when a part's picture at a new size is made
};

}  // namespace kg::host
