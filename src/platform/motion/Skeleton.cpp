/*
 * Turns bone angles and offsets into positions by forward kinematics, computing only what is asked
 * for. The setters and ResetPose change the pose and mark cached results stale; the position and
 * angle queries go through Refresh, which brings a stale bone up to date after its parent. Bones,
 * pose and cache are parallel lists sharing one index. The queries are const but write the caches,
 * so two threads reading one skeleton can collide.
 */
#include "platform/motion/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace kg::motion {

// Counterclockwise where y points up: (1, 0) by 90 degrees becomes (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

int Skeleton::Add(Bone bone) {
  const int index = static_cast<int>(bones_.size());
  // A parent of -1 marks a root. Refusing the bone's own index and later ones rules out cycles, so
  // the recursion in Refresh ends. Both checks come before the first push, so a refused bone
  // leaves the lists equally long.
  if (bone.parent < -1 || bone.parent >= index)
    throw std::invalid_argument("Skeleton::Add: bone \"" + bone.name + "\" names parent " +
                                std::to_string(bone.parent) +
                                ", which is not an earlier bone; add parents first");
  if (Find(bone.name) >= 0)
    throw std::invalid_argument("Skeleton::Add: a bone named \"" + bone.name +
                                "\" is already in the skeleton");
  bones_.push_back(std::move(bone));
  pose_.push_back({});
  world_.push_back({});
  orderStale_ = true;
  return index;
}

int Skeleton::Find(std::string_view name) const {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Skeleton::SetAngle(int index, float degrees) {
  PoseState& p = pose_.at(static_cast<size_t>(index));
  // Setting the same angle again keeps the cached results of this bone and its descendants.
  if (p.angle == degrees) return;
  p.angle = degrees;
  MarkStale(index);
}

void Skeleton::SetOffset(int index, Vector2 offset) {
  PoseState& p = pose_.at(static_cast<size_t>(index));
  if (p.offset == offset) return;
  p.offset = offset;
  MarkStale(index);
}

void Skeleton::ResetPose() {
  for (size_t i = 0; i < pose_.size(); ++i) {
    pose_[i] = {};
    world_[i].stale = true;
  }
}

// Children come after their parents, so one forward pass reaches every descendant. A bone
// whose parent is stale for another reason is marked too: refreshing it once more costs little,
// and the rule "a stale parent has stale children" is what Refresh relies on.
void Skeleton::MarkStale(int index) {
  world_.at(static_cast<size_t>(index)).stale = true;
  // With parents -1, 0, 1, 0 and nothing stale, marking bone 1 also marks bone 2 but leaves bone 3
  // alone.
  for (size_t i = static_cast<size_t>(index) + 1; i < bones_.size(); ++i) {
    const int p = bones_[i].parent;
    if (p >= 0 && world_[static_cast<size_t>(p)].stale) world_[i].stale = true;
  }
}

const Skeleton::World& Skeleton::Refresh(int index) const {
  World& w = world_.at(static_cast<size_t>(index));
  if (!w.stale) return w;
  const Bone& b = bones_[static_cast<size_t>(index)];
  const PoseState& p = pose_[static_cast<size_t>(index)];
  if (b.parent < 0) {
    w.pivot = b.pivot + p.offset;
    w.frame = p.angle;
  } else {
    // The parent first: its cached frame may itself be stale.
    const World& up = Refresh(b.parent);
    // The bone's own angle does not move its pivot, only what hangs from it. With the parent at
    // (2, 0) and its frame at 90 degrees, a pivot of (1, 0) lands at (2, 1).
    w.pivot = up.pivot + Rotate(b.pivot + p.offset, up.frame);
    w.frame = up.frame + p.angle;
  }
  w.stale = false;
  return w;
}

Vector2 Skeleton::Pivot(int index) const {
  return Refresh(index).pivot;
}

float Skeleton::FrameAngle(int index) const {
  return Refresh(index).frame;
}

Vector2 Skeleton::Tip(int index) const {
  const World& w = Refresh(index);
  const Bone& b = bone(index);
  // An unturned bone points along negative y. The rest angle is added here and not in the frame,
  // so children do not inherit it: length 2 at a total of 90 degrees puts the tip 2 to the right
  // of the pivot.
  return w.pivot + Rotate({0, -b.length}, w.frame + b.rest);
}

Vector2 Skeleton::ToWorld(int index, Vector2 local) const {
  const World& w = Refresh(index);
  return w.pivot + Rotate(local, w.frame);
}

const std::vector<int>& Skeleton::DrawOrder() const {
  if (orderStale_) {
    drawOrder_.resize(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) drawOrder_[i] = static_cast<int>(i);
    // Stable, so bones of equal order stay as they were added: orders 1, 0, 1 give indices 1, 0,
    // 2.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [this](int a, int b) {
      return bones_[static_cast<size_t>(a)].drawOrder < bones_[static_cast<size_t>(b)].drawOrder;
    });
    orderStale_ = false;
  }
  return drawOrder_;
}

}  // namespace kg::motion
