/*
 * Turns particles into filled shapes in target pixels, and places figures on interface elements.
 * DrawWorld and DrawOnElement each work out a particle's pixel centre, radius and pixels per unit,
 * one through the camera and the other through the viewport alone. Both then hand over to
 * DrawParticle, which picks the shape. Below that point y runs down, so upward offsets and
 * velocities are negated.
 */
#include "host/draw/EffectPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/draw/WorldPainter.h"
#include "platform/motion/Animator.h"
#include "platform/motion/ParticleEmitter.h"
#include "platform/scene/Figure.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace kg::host {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Rad(float degrees) {
  return degrees * kPi / 180;
}

// Marks smaller than this would be lost in the picture; they are drawn at it, fading instead.
constexpr float kMinRadiusPx = 0.75f;

// Looks on the object itself first, then up through its parents. A disabled animator is passed
// over and the search goes on, so an enabled one higher up can still give the pose.
const Animator* AnimatorAbove(const GameObject* o) {
  for (; o; o = o->parent())
    if (auto* a = o->GetComponent<Animator>(); a && a->enabled()) return a;
  return nullptr;
}

}  // namespace

void EffectPainter::DrawWorld(const Projection& view, const ParticleEmitter& e) {
  const Transform& t = e.gameObject()->transform();
  const Vector3 here = t.position();
  const float scale = std::fabs(t.lossyScale().x);
  // Particle offsets run along the camera's own right and up, so an effect faces the viewer from
  // wherever it is seen.
  const Vector3 right = view.right() * scale, up = view.up() * scale;
  const Viewport& vp = painter_.viewport();
  for (const Particle& p : e.particles()) {
    // In world space a particle stays with its own origin when the emitter moves on; otherwise the
    // whole effect travels with the emitter.
    const Vector3 base = e.worldSpace ? p.origin : here;
    const Vector3 world = base + right * p.position.x + up * p.position.y;
    const Vector3 cam = view.ToCamera(world);
    // Must come before the projection, which has no usable result for points at or behind the
    // camera.
    if (cam.z < view.nearZ()) continue;
    const PointPx c = vp.ToPixel(view.ToScreen(cam));
    // Pixels per unit at this depth: one unit along the camera's right, projected.
    const PointPx side = vp.ToPixel(view.ToScreen(cam + Vector3{scale, 0, 0}));
    const float unitPx = std::fabs(side.x - c.x);
    // SizeOf is a diameter, hence the half: size 0.2 at 50 pixels per unit gives a radius of 5.
    // The object's scale is already in unitPx through the side point.
    DrawParticle(e, p, c, e.SizeOf(p) * 0.5f * unitPx, unitPx);
  }
}

bool EffectPainter::DrawOnElement(const Component& c, const Rect& rect) {
  const Viewport& vp = painter_.viewport();
  if (auto* e = dynamic_cast<const ParticleEmitter*>(&c)) {
    const float scale = std::fabs(e->gameObject()->transform().lossyScale().x);
    const Vector2 centre = rect.Center();
    // There is no perspective here: the viewport's scale times the object's scale holds for all
    // the particles of the element.
    const float unitPx = vp.scale * scale;
    for (const Particle& p : e->particles()) {
      const PointPx px = vp.ToPixel(centre + p.position * scale);
      DrawParticle(*e, p, px, e->SizeOf(p) * 0.5f * unitPx, unitPx);
    }
    return true;
  }
  if (auto* f = dynamic_cast<const Figure*>(&c)) {
    // Feet at the bottom of the rect, the head near its top.
    const PointPx feet = vp.ToPixel({rect.Center().x, rect.yMin() + rect.height * 0.04f});
    // The feet stand 4 % up the rect and the height passed is 90 % of it, so in a rect 500 units
    // high the figure runs from 20 to about 470.
    figures_.DrawAt(*f, PoseOf(AnimatorAbove(f->gameObject())), feet, rect.height * 0.9f * vp.scale,
                    Time::time());
    return true;
  }
  return false;
}

// The angle is in degrees, and at 0 the first tip points straight up. The inner radius is a share
// of the outer one, and points must not exceed the 12 places in core.
void EffectPainter::Star(PointPx c, float radius, float angle, int points, float inner,
                         Color color) {
  // A star is not convex: a convex core and one triangle per point.
  const int n = points * 2;
  points_.clear();
  for (int i = 0; i < n; ++i) {
    const float a =
        Rad(angle) + kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(points);
    // Even indices are the tips and odd ones the inner corners between them; the core and the
    // triangles below rely on this order.
    const float r = i % 2 ? radius * inner : radius;
    points_.push_back({c.x + std::cos(a) * r, c.y - std::sin(a) * r});
  }
  PointPx core[12];
  for (int i = 0; i < points; ++i) core[i] = points_[static_cast<size_t>(i * 2 + 1)];
  painter_.FillPolygonPx(std::span<const PointPx>(core, static_cast<size_t>(points)), color);
  for (int i = 0; i < points; ++i) {
    // The inner corner before tip i, wrapping round: for tip 0 of a five-pointed star it is index
    // 9. The triangles meet the core only along its edges, so a translucent star doesn't blend
    // twice over the same area.
    const PointPx tri[3] = {points_[static_cast<size_t>((i * 2 + n - 1) % n)],
                            points_[static_cast<size_t>(i * 2)],
                            points_[static_cast<size_t>(i * 2 + 1)]};
    painter_.FillPolygonPx(tri, color);
  }
}

void EffectPainter::DrawParticle(const ParticleEmitter& e, const Particle& p, PointPx c,
                                 float radius, float unitPx) {
  Color color = e.ColorOf(p);
  // Written as negated comparisons so that NaN is dropped too.
  if (!(color.a > 0.01f) || !(radius > 0)) return;
  if (radius < kMinRadiusPx) {
    // A radius of 0.3 is drawn at 0.75 with 40 % of its alpha, so a shrinking particle fades out
    // smoothly.
    color.a *= radius / kMinRadiusPx;
    radius = kMinRadiusPx;
  }
  switch (e.shape) {
    case ParticleShape::Dot:
      painter_.FillCirclePx(c, radius, color);
      break;
    case ParticleShape::Glow: {
      Color halo = color;
      halo.a *= 0.3f;
      painter_.FillCirclePx(c, radius, halo);
      painter_.FillCirclePx(c, radius * 0.5f, color);
      break;
    }
    case ParticleShape::Spark: {
      // A streak behind the particle, as long as the way it goes in a twentieth of a second.
      const float vx = p.velocity.x * unitPx, vy = -p.velocity.y * unitPx;
      const float speed = std::hypot(vx, vy);
      // With a radius of 4, a speed of 400 pixels a second gives a streak of 20, while 2000 would
      // give 100 and is held to 32. A particle at rest has no direction to divide by, so its tail
      // is its centre and the capsule becomes a dot.
      const float len = std::clamp(speed * 0.05f, radius, radius * 8);
      const PointPx tail =
          speed > 1e-3f ? PointPx{c.x - vx / speed * len, c.y - vy / speed * len} : c;
      painter_.FillCapsulePx(c, tail, std::max(radius * 0.35f, kMinRadiusPx), color);
      break;
    }
    case ParticleShape::Star:
      Star(c, radius, p.angle, 5, 0.45f, color);
      break;
    case ParticleShape::Twinkle: {
      // Two thin diamonds at right angles make a four-pointed glint. They overlap in the middle,
      // which makes a translucent one denser there.
      for (int k = 0; k < 2; ++k) {
        const float a = Rad(p.angle + 90.0f * static_cast<float>(k));
        const float ca = std::cos(a), sa = std::sin(a);
        const float w = radius * 0.22f;
        const PointPx d[4] = {{c.x + ca * radius, c.y - sa * radius},
                              {c.x - sa * w, c.y - ca * w},
                              {c.x - ca * radius, c.y + sa * radius},
                              {c.x + sa * w, c.y + ca * w}};
        painter_.FillPolygonPx(d, color);
      }
      break;
    }
    case ParticleShape::Ring: {
      // About one segment per two pixels of radius, within limits: radius 10 gets 12, radius 40
      // gets 20 and radius 100 gets 32.
      const int steps = std::clamp(static_cast<int>(radius / 2), 12, 32);
      const float w = std::max(radius * 0.14f, 1.0f);
      for (int i = 0; i < steps; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(steps);
        // The band is at least a pixel wide, so for a radius below 1 the inner edge would turn
        // negative; held at 0, the ring becomes a filled disc.
        const float ro = radius, ri = std::max(radius - w, 0.0f);
        const PointPx q[4] = {{c.x + std::cos(a0) * ro, c.y + std::sin(a0) * ro},
                              {c.x + std::cos(a1) * ro, c.y + std::sin(a1) * ro},
                              {c.x + std::cos(a1) * ri, c.y + std::sin(a1) * ri},
                              {c.x + std::cos(a0) * ri, c.y + std::sin(a0) * ri}};
        painter_.FillPolygonPx(q, color);
      }
      break;
    }
    case ParticleShape::Confetti: {
      // A card turning about its long axis: its width follows the cosine of the turn.
      const float a = Rad(p.angle);
      const float ca = std::cos(a), sa = std::sin(a);
      // The same angle drives both the spin and the turn, the turn 1.7 times as fast so that the
      // two don't move in step. The floor of 0.2 keeps a card seen edge-on from vanishing: at
      // radius 10 the half width runs from 0.9 to 4.5.
      const float hw = radius * 0.45f * std::max(std::fabs(std::cos(a * 1.7f)), 0.2f);
      const float hh = radius;
      const PointPx q[4] = {{c.x + ca * hw - sa * hh, c.y - sa * hw - ca * hh},
                            {c.x - ca * hw - sa * hh, c.y + sa * hw - ca * hh},
                            {c.x - ca * hw + sa * hh, c.y + sa * hw + ca * hh},
                            {c.x + ca * hw + sa * hh, c.y - sa * hw + ca * hh}};
      painter_.FillPolygonPx(q, color);
      break;
    }
  }
}

}  // namespace kg::host
