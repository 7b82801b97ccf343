#include "content/FigureTapBox.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "content/FigureRig.h"
#include "platform/motion/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Figure.h"
#include "platform/scene/GameObject.h"

namespace content {

namespace {

// Past this turn of the whole figure he is lying, not leaning.
constexpr float kLyingDegrees = 45;
// Round every joint, so a finger on the edge of a limb still counts (figure heights).
constexpr float kMargin = 0.05f;

}  // namespace

void FigureTapBox::Start() {
  if (!box) return;
  standingCenter_ = box->center;
  standingSize_ = box->size;
}

void FigureTapBox::Update() {
  if (!box) return;
  const RigPose pose = RigPose::Read([this](std::string_view name) -> std::optional<float> {
    return anim ? anim->Sample(name) : std::nullopt;
  });
  const kg::Figure* figure = nullptr;
  for (kg::GameObject* o : figures)
    if (o && o->activeInHierarchy())
      if (auto* f = o->GetComponent<kg::Figure>()) {
        figure = f;
        break;
      }
  const kg::Camera* camera = kg::Camera::main();
  const bool lying = std::fabs(pose.root) > kLyingDegrees && figure && camera;
  if (!lying) {
    if (lying_) box->center = standingCenter_, box->size = standingSize_;
    lying_ = false;
    return;
  }
  lying_ = true;

  // The posed figure's extent in its own space (figure heights, x towards its facing, y up).
  FigureRig rig;
  rig.Pose(pose, figure->view == kg::FigureView::Side || pose.sideOn, figure->build);
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  auto grow = [&](kg::Vector2 p, float r) {
    x0 = std::min(x0, p.x - r), x1 = std::max(x1, p.x + r);
    y0 = std::min(y0, p.y - r), y1 = std::max(y1, p.y + r);
  };
  for (int j = FigureRig::Pelvis; j < FigureRig::kJointCount; ++j) {
    const auto joint = static_cast<FigureRig::Joint>(j);
    grow(rig.Pivot(joint), kMargin);
    grow(rig.Tip(joint), kMargin);
  }
  grow(rig.Tip(FigureRig::Head), FigureRig::kHeadRadius + kMargin);
  for (FigureRig::Joint hand : {FigureRig::HandR, FigureRig::HandL})
    grow(rig.Pivot(hand), FigureRig::kGloveRadius + kMargin);

  // The figure stands facing the camera at its feet, one height tall along the camera's up
  // (as the painter draws it): its corners into the trainee's own space.
  const kg::Transform& eye = *camera->transform();
  const kg::Vector3 right = eye.rotation() * kg::Vector3{1, 0, 0};
  const kg::Vector3 up = eye.rotation() * kg::Vector3{0, 1, 0};
  const kg::Transform& own = *box->transform();
  const kg::Transform& where = figure->gameObject()->transform();
  const float h = figure->height * std::fabs(where.lossyScale().y);
  const float facing = figure->facing < 0 ? -1.0f : 1.0f;
  const kg::Vector3 feet = where.position();
  kg::Vector3 corners[4];
  int n = 0;
  for (float x : {x0, x1})
    for (float y : {y0, y1})
      corners[n++] = own.InverseTransformPoint(feet + right * (x * facing * h) + up * (y * h));
  const kg::Vector3 middle = (corners[0] + corners[3]) * 0.5f;
  // The box keeps to its object's axes, which the exercise turns about y: it is made a flat
  // card through the figure's middle, in the upright plane nearest to facing the camera, and
  // as large as the figure seen from the eye (each corner carried along its ray onto it). A
  // box as deep as it is wide would reach far past his head and feet seen slanted; rays hit a
  // flat box all the same.
  const kg::Vector3 eyeAt = own.InverseTransformPoint(eye.position());
  const kg::Vector3 across = own.InverseTransformPoint(eye.position() + right) - eyeAt;
  const bool alongX = std::fabs(across.x) >= std::fabs(across.z);
  kg::Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const kg::Vector3& c : corners) {
    const float from = alongX ? eyeAt.z : eyeAt.x, to = alongX ? c.z : c.x;
    const float plane = alongX ? middle.z : middle.x;
    const float t = std::fabs(to - from) > 1e-6f ? (plane - from) / (to - from) : 1.0f;
    const kg::Vector3 q = eyeAt + (c - eyeAt) * t;
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
  }
  const kg::Vector3 center = (lo + hi) * 0.5f;
  kg::Vector3 size = hi - lo;
  (alongX ? size.z : size.x) = 0;
  box->center = center;
  box->size = size;
}

void FigureTapBox::Inspect(kg::FieldVisitor& v) {
  v.Field("box", box);
  v.Field("anim", anim);
  v.Field("figures", figures);
}

}  // namespace content
