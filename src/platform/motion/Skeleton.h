#pragma once
// A flat skeleton: bones in a tree, each turning about its pivot, with the world position and
// angle of every bone cached until a pose change makes it stale.
//
// Space: x right, y up; angles in degrees, counter-clockwise; a bone at angle 0 points straight
// down (-y), so a limb "hangs" at rest. Each bone has a pivot, given in its parent's frame
// (at rest that frame is the figure's own space), a rest direction and a length. Its world
// frame turns by the sum of the pose angles of its ancestors and itself; its rest direction is
// added only for the bone's own line, never passed to children, so pivots stay in the space
// they were written in.
//
// Bones are added parents first (a parent's index is below its children's): the cache walks
// them in that order. Indices are stable for the skeleton's life; there is no removal.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace kg::motion {

struct Bone {
  std::string name;
  int parent = -1;    // index of the parent bone; -1 for a root
  Vector2 pivot;      // where the bone turns, in the parent's frame (a root's: world)
  float rest = 0;     // direction of the bone's line at pose angle 0, degrees (0: down)
  float length = 0;   // >= 0; the tip is `length` from the pivot along the bone's line
  int drawOrder = 0;  // lower first; ties in the order of adding
};

class Skeleton {
 public:
  // Returns the bone's index. Throws std::invalid_argument for a parent that is not an earlier
  // bone or a name already taken (bones are found by name in clips and rig tables).
  int Add(Bone bone);
  // -1 for a name that is no bone.
  int Find(std::string_view name) const;
  size_t size() const { return bones_.size(); }
  const Bone& bone(int index) const { return bones_.at(static_cast<size_t>(index)); }

  // The pose: an angle added to the bone's frame, and (for any bone) a shift of its pivot in the
  // parent's frame. Both mark the bone and everything below it stale.
  void SetAngle(int index, float degrees);
  void SetOffset(int index, Vector2 offset);
  float angle(int index) const { return pose_.at(static_cast<size_t>(index)).angle; }
  // Back to angle 0 and no offset for every bone.
  void ResetPose();

  // World values, refreshed on demand from the cache.
  Vector2 Pivot(int index) const;
  Vector2 Tip(int index) const;
  float FrameAngle(int index) const;  // the sum of pose angles down to this bone
  float LineAngle(int index) const { return FrameAngle(index) + bone(index).rest; }
  // Any point given in the bone's frame (as a child's pivot would be), in world space.
  Vector2 ToWorld(int index, Vector2 local) const;

  // Bone indices sorted by drawOrder (stable), for painting back to front.
  const std::vector<int>& DrawOrder() const;

 private:
  struct PoseState {
    float angle = 0;
    Vector2 offset;
  };
  struct World {
    Vector2 pivot;
    float frame = 0;
    bool stale = true;
  };
  void MarkStale(int index);
  const World& Refresh(int index) const;

  std::vector<Bone> bones_;
  std::vector<PoseState> pose_;
  mutable std::vector<World> world_;
  mutable std::vector<int> drawOrder_;
  mutable bool orderStale_ = true;
};

// Rotates `v` counter-clockwise by `degrees`.
Vector2 Rotate(Vector2 v, float degrees);

}  // namespace kg::motion
