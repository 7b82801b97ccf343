/*
 * Paints one frame of the world. Draw builds a Projection from the main camera, gathers the
 * enabled shapes, figures and live emitters, and sorts them back to front. The unmoving shapes
 * that lead the sorted list go into a layer kept under a hash of their inputs; the rest are
 * painted over it each frame. DrawShape takes a shape from its unit outline to camera space, cuts
 * it at the near plane, projects it to pixels and fills it. Its working vectors are members that
 * each shape refills, so a painter handles one shape at a time.
 */
#include "host/draw/WorldPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "platform/input/Input.h"
#include "platform/motion/Animator.h"
#include "platform/motion/ParticleEmitter.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Figure.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/WorldShape.h"
#include "platform/ui/RectTransform.h"

namespace kg::host {

namespace {

// One thing to paint. The depth is the camera-space z of its object's position, larger meaning
// farther away, and the component is only borrowed for the length of one Draw.
struct Drawable {
  int order;
  float depth;
  const Component* look;
};

// The shape's outline in its own unit square (-0.5 ... 0.5), counter-clockwise.
// The unit circle's points the outlines use, worked out once: a crowd of ellipses and rounded
// cards would otherwise take two dozen sines and cosines a shape, every frame.
struct Circle {
  Vector2 ellipse[28];
  Vector2 quarter[4][6];  // each corner's arc, counter-clockwise from the +x side
  Circle() {
    const float pi = std::numbers::pi_v<float>;
    for (int i = 0; i < 28; ++i) {
      const float a = static_cast<float>(i) * 2 * pi / 28;
      ellipse[i] = {std::cos(a), std::sin(a)};
    }
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i <= 5; ++i) {
        // Corner k starts k quarter turns round and its six points lie 18 degrees apart: k = 1, i
        // = 5 gives (1 + 1) * 90 = 180 degrees. Each arc ends at the angle where the next begins,
        // so joining the arcs in order yields the straight sides too.
        const float a = (static_cast<float>(k) + static_cast<float>(i) / 5) * pi * 0.5f;
        quarter[k][i] = {std::cos(a), std::sin(a)};
      }
  }
};
const Circle kCircle;

// Refills `out` with points to be scaled by the caller. The size matters only for the rounded
// kind, whose corners depend on the shape's proportions.
void Outline(ShapeKind kind, Vector2 size, std::vector<Vector2>& out) {
  out.clear();
  if (kind == ShapeKind::Ellipse) {
    // The stored circle has radius 1, so halving it fits the unit square.
    for (const Vector2& p : kCircle.ellipse) out.push_back(p * 0.5f);
    return;
  }
  if (kind == ShapeKind::Box) {
    out = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    return;
  }
  // Corners of a fifth of the shorter side, kept round however the box is stretched.
  const float w = std::max(std::fabs(size.x), 1e-6f), h = std::max(std::fabs(size.y), 1e-6f);
  const float r = 0.2f * std::min(w, h);
  // The radius is divided by each side so that the later stretch cancels out. For a 4 x 2 card r
  // is 0.4, rx 0.1 and ry 0.2; stretched back, both are 0.4 again and the corner is round.
  const float rx = r / w, ry = r / h;
  const Vector2 c[4] = {{0.5f - rx, 0.5f - ry},
                        {-0.5f + rx, 0.5f - ry},
                        {-0.5f + rx, -0.5f + ry},
                        {0.5f - rx, -0.5f + ry}};
  for (int k = 0; k < 4; ++k)
    for (const Vector2& q : kCircle.quarter[k])
      out.push_back({c[k].x + rx * q.x, c[k].y + ry * q.y});
}

// Cuts a convex camera-space polygon to the part in front of z = nearZ.
void ClipNear(const std::vector<Vector3>& in, float nearZ, std::vector<Vector3>& out) {
  // Walks the edges in order, keeping each corner in front and adding a point wherever an edge
  // crosses the plane. A quad with one corner behind comes out with five points; a polygon wholly
  // behind comes out empty.
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    const Vector3 a = in[i], b = in[(i + 1) % in.size()];
    const bool ain = a.z >= nearZ, bin = b.z >= nearZ;
    if (ain) out.push_back(a);
    if (ain != bin) {
      // The ends lie on different sides of the plane, so the divisor can't be zero. From z = -1 to
      // z = 3 with the plane at 1, t is 2 / 4 = 0.5.
      const float t = (nearZ - a.z) / (b.z - a.z);
      out.push_back(Vector3::Lerp(a, b, t));
    }
  }
}

// FNV-1a over what a layer's pictures depend on.
class LayerKey {
 public:
  void Add(const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    // Each byte is mixed into the running hash, so the order of the Add calls counts as well as
    // the values.
    for (size_t i = 0; i < n; ++i) hash_ = (hash_ ^ b[i]) * 1099511628211ull;
  }
  void Add(float v) { Add(&v, sizeof v); }
  void Add(Vector3 v) { Add(v.x), Add(v.y), Add(v.z); }
  void Add(Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

// A shape nothing moves between frames but its object's transform: no clip of its own.
bool Still(const Drawable& d) {
  const auto* s = dynamic_cast<const WorldShape*>(d.look);
  if (!s) return false;
  const Animator* a = s->gameObject()->GetComponent<Animator>();
  return !a || !a->enabled();
}

// Everything the still shapes' pixels follow from: the view, the camera and each shape's
// look and place.
uint64_t StillKey(const Viewport& viewport, const Camera& camera, std::span<const Drawable> still) {
  LayerKey key;
  key.Add(viewport.x), key.Add(viewport.y), key.Add(viewport.scale);
  const Transform& eye = *camera.transform();
  const Quaternion q = eye.rotation();
  key.Add(eye.position()), key.Add(q.x), key.Add(q.y), key.Add(q.z), key.Add(q.w);
  key.Add(camera.fieldOfView), key.Add(camera.orthographicSize), key.Add(camera.nearClipPlane);
  key.Add(&camera.orthographic, sizeof camera.orthographic);
  // The shapes are hashed in drawing order, so two that swap places change the key. The cast below
  // relies on Still having accepted every entry.
  for (const Drawable& d : still) {
    const auto& s = *static_cast<const WorldShape*>(d.look);
    const Transform& t = s.gameObject()->transform();
    // A flat shape's plane is fixed by its origin and one point along each of its x and y axes.
    key.Add(t.TransformPoint({0, 0, 0})), key.Add(t.TransformPoint({1, 0, 0}));
    key.Add(t.TransformPoint({0, 1, 0})), key.Add(t.lossyScale());
    key.Add(s.color), key.Add(s.size.x), key.Add(s.size.y), key.Add(s.offset.x);
    key.Add(s.offset.y), key.Add(&s.shape, sizeof s.shape), key.Add(&s.facing, sizeof s.facing);
    // The extra byte takes in the terminator, which marks where one sprite name ends and the next
    // shape's bytes begin.
    key.Add(s.sprite.data(), s.sprite.size() + 1);
  }
  return key.value();
}

}  // namespace

// Copies what it needs from the camera, so later changes to the camera don't reach a Projection
// already built.
Projection::Projection(const Camera& camera) {
  const Transform& t = *camera.transform();
  const Quaternion rot = t.rotation();
  position_ = t.position();
  inverse_ = rot.Inverse();
  right_ = rot * Vector3{1, 0, 0};
  up_ = rot * Vector3{0, 1, 0};
  orthographic_ = camera.orthographic;
  tanHalf_ = camera.TanHalfViewHeight();
  // A zero size would make ToScreen divide by zero, so a tiny one stands in for it.
  orthoSize_ = camera.orthographicSize != 0 ? camera.OrthographicHalfHeight() : 1e-6f;
  // The plane stays at least 0.001 in front of the eye, which keeps the perspective divide away
  // from zero for clipped points.
  nearZ_ = std::max(camera.nearClipPlane, 1e-3f);
}

Vector3 Projection::ToCamera(Vector3 world) const {
  return inverse_ * (world - position_);
}

// Works out -1 ... 1 across the view, then maps that to canvas units. In perspective with tanHalf_
// = 0.5, a point at y = 2, z = 4 has ny = 2 / (4 * 0.5) = 1, the top edge; y = 0 lands at half the
// height.
Vector2 Projection::ToScreen(Vector3 v) const {
  float nx, ny;
  if (orthographic_) {
    nx = v.x / (orthoSize_ * Camera::aspect());
    ny = v.y / orthoSize_;
  } else {
    const float z = std::max(v.z, 1e-6f);
    nx = v.x / (z * tanHalf_ * Camera::aspect());
    ny = v.y / (z * tanHalf_);
  }
  return {(nx + 1) * 0.5f * static_cast<float>(Screen::width()),
          (ny + 1) * 0.5f * static_cast<float>(Screen::height())};
}

WorldPainter::WorldPainter(Canvas& painter, SpriteCache& sprites)
    : painter_(painter),
      sprites_(sprites),
      figures_(painter, sprites),
      effects_(painter, sprites) {}

void WorldPainter::Draw(const Engine& engine) {
  painter_.ClearClip();
  const Rect whole{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  const Camera* camera = Camera::main();
  if (!camera) return painter_.FillRect(whole, kBackdrop);
  const Projection view(*camera);

  std::vector<Drawable> list;
  engine.ForEachComponent([&](Component* c) {
    if (!c->isActiveAndEnabled()) return;
    int order = 0;
    if (auto* s = dynamic_cast<const WorldShape*>(c))
      order = s->order;
    else if (auto* f = dynamic_cast<const Figure*>(c))
      order = f->order;
    else if (auto* e = dynamic_cast<const ParticleEmitter*>(c)) {
      // An emitter on an interface element is drawn with the interface.
      if (e->particles().empty() || c->gameObject()->GetComponent<RectTransform>()) return;
      order = e->order;
    } else
      return;
    // Depth is taken at the object's position, so a shape's own offset doesn't affect the sorting.
    const float depth = view.ToCamera(c->gameObject()->transform().position()).z;
    list.push_back({order, depth, c});
  });
  // Orders and depths of (0, 2), (0, 5) and (1, 9) are painted as (0, 5), (0, 2), (1, 9). The
  // stable sort leaves full ties in the order the engine visited them, so they don't flicker
  // between frames.
  std::stable_sort(list.begin(), list.end(), [](const Drawable& a, const Drawable& b) {
    return a.order != b.order ? a.order < b.order : a.depth > b.depth;
  });
  // The backdrop and the still shapes drawn before anything that moves are the room: kept as
  // one layer while nothing in it changes.
  const size_t still =
      static_cast<size_t>(std::find_if_not(list.begin(), list.end(), Still) - list.begin());
  // The layer is repainted only when BeginLayer returns true, and EndLayer is called only then.
  // Only the leading run of still shapes qualifies: a still shape sorted after a moving one has to
  // be painted over it.
  if (painter_.BeginLayer(StillKey(painter_.viewport(), *camera, std::span(list).first(still)))) {
    painter_.FillRect(whole, kBackdrop);
    for (size_t i = 0; i < still; ++i)
      DrawShape(view, *static_cast<const WorldShape*>(list[i].look));
    painter_.EndLayer();
  }
  for (const Drawable& d : std::span(list).subspan(still)) {
    if (auto* s = dynamic_cast<const WorldShape*>(d.look))
      DrawShape(view, *s);
    else if (auto* e = dynamic_cast<const ParticleEmitter*>(d.look))
      effects_.DrawWorld(view, *e);
    else
      figures_.Draw(view, *static_cast<const Figure*>(d.look));
  }
}

void WorldPainter::DrawShape(const Projection& view, const WorldShape& shape) {
  // Written as a negated comparison so that a NaN alpha is skipped along with the nearly
  // transparent ones.
  if (!(shape.color.a > 0.002f)) return;
  const Transform& t = shape.gameObject()->transform();
  const Vector3 scale = t.lossyScale();
  const Vector2 size{shape.size.x * std::fabs(scale.x), shape.size.y * std::fabs(scale.y)};
  // A sprite needs a four-cornered outline whatever the shape's own kind says.
  Outline(shape.sprite.empty() ? shape.shape : ShapeKind::Box, size, outline_);

  cam_.clear();
  if (shape.facing == ShapeFacing::Camera) {
    Vector2 offset = shape.offset;
    float turn = 0, grow = 1;
    // A curve the clip lacks falls back to no offset, no turn and a scale of 1.
    if (const Animator* a = shape.gameObject()->GetComponent<Animator>(); a && a->enabled()) {
      offset.x += a->Sample("shape.x").value_or(0);
      offset.y += a->Sample("shape.y").value_or(0);
      turn = a->Sample("shape.rotation").value_or(0) * std::numbers::pi_v<float> / 180;
      grow = a->Sample("shape.scale").value_or(1);
    }
    const float ct = std::cos(turn), st = std::sin(turn);
    // The offset follows the object's transform, while the corners are laid along the camera's
    // right and up. With a turn of 90 degrees, a corner on the right moves to the top.
    const Vector3 center = t.TransformPoint({offset.x, offset.y, 0});
    for (Vector2 p : outline_) {
      const float x = p.x * size.x * grow, y = p.y * size.y * grow;
      cam_.push_back(
          view.ToCamera(center + view.right() * (x * ct - y * st) + view.up() * (x * st + y * ct)));
    }
  } else {
    // This branch passes the unscaled shape.size and leaves the object's scale to TransformPoint.
    for (Vector2 p : outline_)
      cam_.push_back(view.ToCamera(t.TransformPoint(
          {shape.offset.x + p.x * shape.size.x, shape.offset.y + p.y * shape.size.y, 0})));
  }
  ClipNear(cam_, view.nearZ(), clipped_);
  // Fewer than three points enclose no area, as when the whole shape is behind the near plane.
  if (clipped_.size() < 3) return;
  px_.clear();
  for (const Vector3& v : clipped_) {
    const Vector2 s = view.ToScreen(v);
    px_.push_back(painter_.viewport().ToPixel(s));
  }

  if (!shape.sprite.empty() && clipped_.size() == 4 && cam_.size() == 4) {
    // Box outline order is bottom-left, bottom-right, top-right, top-left; a texture's is
    // top-left first.
    const PointPx quad[4] = {px_[3], px_[2], px_[1], px_[0]};
    // Raster size from the edges, not the bounding box: a spinning card keeps one raster.
    const float w = std::hypot(quad[1].x - quad[0].x, quad[1].y - quad[0].y);
    const float h = std::hypot(quad[3].x - quad[0].x, quad[3].y - quad[0].y);
    // When the cache gives no picture, control falls through to the plain fill, so the shape still
    // shows in its colour.
    if (const Picture* tex = sprites_.Texture(shape.sprite, w, h, shape.color)) {
      painter_.DrawTextureQuadPx(tex, quad, sprites_.DrawTint(shape.color));
      return;
    }
  }
  painter_.FillPolygonPx(px_, shape.color);
}

}  // namespace kg::host
