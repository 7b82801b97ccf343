#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/input/MouseHandler.h"
#include "platform/input/PointerEvents.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace kg {

namespace {

EventSystem* gCurrent = nullptr;

Rect ScreenRect() {
  return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Every query sees a root canvas laid out for the screen as it is now, so a canvas switched on
// after a change of size is never drawn or hit as it was before.
void KeepLaidOut(const GameObject* root) {
  const auto* rt = root ? root->GetComponent<RectTransform>() : nullptr;
  if (rt && !(rt->laidOutFor == ScreenGrowth())) LayOut(const_cast<GameObject*>(root));
}

bool HasCanvas(const GameObject* o) {
  return o->GetComponent<Canvas>() != nullptr;
}

// The topmost ancestor-or-self carrying a canvas: the canvas the element is drawn with.
const GameObject* RootCanvasOf(const GameObject* o) {
  const GameObject* root = nullptr;
  for (; o; o = o->parent())
    if (HasCanvas(o)) root = o;
  return root;
}

std::optional<Rect> ElementRect(const GameObject* o, const GameObject* canvas) {
  if (o == canvas) return ScreenRect();
  const auto* rt = o->GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  const Vector3 offset = o->transform().position() - canvas->transform().position();
  const Vector3 scale = o->transform().lossyScale();
  const Vector2 size{std::fabs(rt->sizeDelta.x * scale.x), std::fabs(rt->sizeDelta.y * scale.y)};
  return Rect::FromCenter(ScreenRect().Center() + Vector2{offset.x, offset.y}, size);
}

bool CatchesPointer(const GameObject* o) {
  for (auto& c : o->components())
    if (auto* g = ComponentCast<const Graphic>(c.get()))
      if (!c->destroyPending() && g->enabled() && g->raycastTarget) return true;
  return false;
}

bool IsAncestorOrSelf(const GameObject* a, const GameObject* of) {
  for (; of; of = of->parent())
    if (of == a) return true;
  return false;
}

// The first object from `from` up its parents with an active, enabled component implementing
// H; the walk stops before `stopAt` and everything above it (null: no stop).
template <class H>
GameObject* HandlerObject(GameObject* from, const GameObject* stopAt = nullptr) {
  for (GameObject* o = from; o && o != stopAt; o = o->parent())
    for (auto& c : o->components())
      if (c->isActiveAndEnabled() && ComponentCast<H>(c.get())) return o;
  return nullptr;
}

// Calls `f` on each handler H of `target`. The handlers are gathered first: a handler may add
// components to the object, and one may switch off the next, which is then skipped.
template <class H, class F>
void Notify(GameObject* target, F&& f) {
  if (!target) return;
  std::vector<std::pair<Component*, H*>> list;
  for (auto& c : target->components())
    if (auto* h = ComponentCast<H>(c.get())) list.emplace_back(c.get(), h);
  for (auto& [c, h] : list)
    if (c->isActiveAndEnabled()) f(*h);
}

// The lowest object that is an ancestor-or-self of both (null when they share none).
const GameObject* CommonAncestor(const GameObject* a, const GameObject* b) {
  for (; a; a = a->parent())
    if (IsAncestorOrSelf(a, b)) return a;
  return nullptr;
}

// Root canvases, bottom first, into `out` (cleared first; its capacity is reused). Equal
// sorting orders keep the order of creation: open scenes in load order, the persistent scene
// last, and within a scene objects and then components in creation order.
void RootCanvases(const Engine& engine, std::vector<const Canvas*>& out) {
  out.clear();
  for (const Canvas* c : Canvas::Enabled()) {
    const GameObject* o = c->gameObject();
    if (!o || c->destroyPending() || !c->enabled() || !o->activeInHierarchy()) continue;
    if (RootCanvasOf(o) != o) continue;
    KeepLaidOut(o);
    out.push_back(c);
  }
  if (out.size() < 2) return;
  auto sceneRank = [&engine](const GameObject* o) { return engine.SceneRank(o->scene()); };
  std::sort(out.begin(), out.end(), [&](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    const size_t ra = sceneRank(a->gameObject()), rb = sceneRank(b->gameObject());
    if (ra != rb) return ra < rb;
    if (a->gameObject() != b->gameObject())
      return a->gameObject()->sequence() < b->gameObject()->sequence();
    return a->sequence() < b->sequence();
  });
}

void Walk(GameObject* o, const GameObject* canvas, Rect clip, std::vector<DrawItem>& out) {
  if (!o->activeSelf() || o->destroyPending()) return;
  if (o != canvas)
    if (auto* cv = o->GetComponent<Canvas>(); cv && !cv->enabled()) return;
  const std::optional<Rect> rect = ElementRect(o, canvas);
  if (rect && !rect->Intersect(clip).empty()) out.push_back({o, *rect, clip});
  const Rect childClip = rect && o->GetComponent<ScrollRect>() ? clip.Intersect(*rect) : clip;
  for (GameObject* child : o->children()) Walk(child, canvas, childClip, out);
}

// The topmost element under `point` that catches it, below `o`: the draw order walked
// backwards (later siblings and their subtrees first, each object after its children), stopping
// at the first hit, with the same rects and clips the draw list gives.
GameObject* HitBelow(GameObject* o, const GameObject* canvas, Rect clip, Vector2 point) {
  if (!o->activeSelf() || o->destroyPending()) return nullptr;
  if (o != canvas)
    if (auto* cv = o->GetComponent<Canvas>(); cv && !cv->enabled()) return nullptr;
  const std::optional<Rect> rect = ElementRect(o, canvas);
  const Rect childClip = rect && o->GetComponent<ScrollRect>() ? clip.Intersect(*rect) : clip;
  const auto& children = o->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* hit = HitBelow(*it, canvas, childClip, point)) return hit;
  if (rect && rect->Intersect(clip).Contains(point) && CatchesPointer(o)) return o;
  return nullptr;
}

// The draw list is rebuilt on every query, since handlers change the interface mid-frame; the
// buffers are kept so a steady frame allocates nothing.
void DrawList(const Engine& engine, std::vector<const Canvas*>& canvases,
              std::vector<DrawItem>& out) {
  RootCanvases(engine, canvases);
  out.clear();
  for (const Canvas* canvas : canvases)
    Walk(canvas->gameObject(), canvas->gameObject(), ScreenRect(), out);
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine), generation_(Engine::Generation()) {
  if (gCurrent)
    throw std::logic_error("an EventSystem already exists; destroy it before making another");
  engine_.AddStep(StepPhase::Input, this);
  gCurrent = this;
}

EventSystem::~EventSystem() {
  // The engine may already be gone (a host that tears down in the wrong order): then there is
  // no step list left to leave.
  if (Engine::CurrentOrNull() == &engine_ && Engine::Generation() == generation_)
    engine_.RemoveStep(this);
  if (gCurrent == this) gCurrent = nullptr;
}

EventSystem* EventSystem::Current() {
  return gCurrent;
}

void EventSystem::ForEachDrawn(const std::function<void(const DrawItem&)>& visit) const {
  DrawList(engine_, canvasBuffer_, drawBuffer_);
  // A copy: the visitor may query the event system, which refills the buffer.
  const std::vector<DrawItem> list = drawBuffer_;
  for (const DrawItem& item : list) visit(item);
}

GameObject* EventSystem::TopmostAt(Vector2 screen) const {
  // Asked at least once a frame and by game code between: searched from the top down rather
  // than by building the whole draw list.
  RootCanvases(engine_, canvasBuffer_);
  for (auto it = canvasBuffer_.rbegin(); it != canvasBuffer_.rend(); ++it) {
    GameObject* root = (*it)->gameObject();
    if (GameObject* hit = HitBelow(root, root, ScreenRect(), screen)) return hit;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
  return TopmostAt(Input::mousePosition()) != nullptr;
}

std::optional<Rect> EventSystem::ScreenRectOf(const GameObject* element) const {
  if (!element) return std::nullopt;
  const GameObject* canvas = RootCanvasOf(element);
  if (!canvas) return std::nullopt;
  KeepLaidOut(canvas);
  return ElementRect(element, canvas);
}

bool EventSystem::IsShown(const GameObject* element) const {
  if (!element || element->destroyPending() || !element->activeInHierarchy()) return false;
  const GameObject* canvas = RootCanvasOf(element);
  if (!canvas) return false;
  KeepLaidOut(canvas);
  const std::optional<Rect> rect = ElementRect(element, canvas);
  if (!rect) return false;
  Rect clip = ScreenRect();
  for (const GameObject* o = element; o; o = o->parent()) {
    if (auto* cv = o->GetComponent<Canvas>(); cv && !cv->enabled()) return false;
    if (o != element && o->GetComponent<ScrollRect>())
      if (auto r = ElementRect(o, canvas)) clip = clip.Intersect(*r);
    if (o == canvas) break;
  }
  return !rect->Intersect(clip).empty();
}

// ---------------------------------------------------------------------------------------------

void EventSystem::Step() {
  const Vector2 pointer = Input::mousePosition();
  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  // Interface first: a world handler asking IsPointerOverGameObject() then sees what the
  // interface handlers made of this press.
  InterfaceEvents(pointer, down, up);
  WorldEvents(pointer, down, up);
}

void EventSystem::InterfaceEvents(Vector2 pointer, bool down, bool up) {
  GameObject* hit = TopmostAt(pointer);
  if (hit != hovered_) {
    GameObject* old = hovered_;
    hovered_ = hit;
    PointerEventData e{pointer, pressed_, hit};
    // An object the pointer moves within (an ancestor of both) is neither left nor entered.
    const GameObject* shared = old && hit ? CommonAncestor(old, hit) : nullptr;
    Notify<IPointerExitHandler>(HandlerObject<IPointerExitHandler>(old, shared),
                                [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    Notify<IPointerEnterHandler>(HandlerObject<IPointerEnterHandler>(hit, shared),
                                 [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
  }
  if (down) {
    // A press with no release in between (a host that lost one): end the old one first.
    if (pressed_) ReleaseInterface(pointer, false);
    pressed_ = hit;
    pressClickTarget_ = HandlerObject<IPointerClickHandler>(hit);
    PointerEventData e{pointer, hit, hovered_};
    Notify<IPointerDownHandler>(HandlerObject<IPointerDownHandler>(hit),
                                [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  }
  if (up && pressed_) {
    // Where the release lands now: a down handler of this very frame may have covered it.
    GameObject* at = down ? TopmostAt(pointer) : hit;
    const bool same =
        pressClickTarget_ && HandlerObject<IPointerClickHandler>(at) == pressClickTarget_;
    ReleaseInterface(pointer, same);
  }
}

void EventSystem::ReleaseInterface(Vector2 pointer, bool overSameElement) {
  GameObject* pressed = pressed_;
  GameObject* clickTarget = pressClickTarget_;
  pressed_ = nullptr;
  pressClickTarget_ = nullptr;
  PointerEventData e{pointer, pressed, hovered_};
  Notify<IPointerUpHandler>(HandlerObject<IPointerUpHandler>(pressed),
                            [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  if (overSameElement)
    Notify<IPointerClickHandler>(clickTarget,
                                 [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

Collider* EventSystem::WorldHit(Vector2 screen) {
  Camera* cam = Camera::main();
  if (!cam) {
    if (!warnedNoCamera_ && !Collider::Active().empty()) {
      warnedNoCamera_ = true;
      Log::Warning(
          "pointer press: the scene has colliders but no main camera (set isMain on an enabled "
          "Camera), so world objects cannot be pressed");
    }
    return nullptr;
  }
  RaycastHit hit;
  return Physics::Raycast(cam->ScreenPointToRay(screen), hit) ? hit.collider : nullptr;
}

void EventSystem::WorldEvents(Vector2 pointer, bool down, bool up) {
  auto send = [](GameObject* target, void (IMouseHandler::*op)()) {
    Notify<IMouseHandler>(target, [op](IMouseHandler& h) { (h.*op)(); });
  };
  if (down) {
    if (mouseCollider_) {
      GameObject* old = mouseTarget_;
      mouseTarget_ = nullptr;
      mouseCollider_ = 0;
      send(old, &IMouseHandler::OnMouseUp);
    }
    if (Collider* c = WorldHit(pointer)) {
      mouseTarget_ = c->gameObject();
      mouseCollider_ = c->sequence();
      send(mouseTarget_, &IMouseHandler::OnMouseDown);
    }
  } else if (mouseCollider_ && !up && Input::GetMouseButton(0)) {
    send(mouseTarget_, &IMouseHandler::OnMouseDrag);
  }
  if (up && mouseCollider_) {
    // Compared by sequence: the pressed collider may have been destroyed since.
    const Collider* c = WorldHit(pointer);
    const bool same = c && c->sequence() == mouseCollider_;
    GameObject* target = mouseTarget_;
    mouseTarget_ = nullptr;
    mouseCollider_ = 0;
    send(target, &IMouseHandler::OnMouseUp);
    if (same) send(target, &IMouseHandler::OnMouseUpAsButton);
  }
}

void EventSystem::OnObjectDestroyed(GameObject* go) {
  if (hovered_ == go) hovered_ = nullptr;
  if (pressed_ == go) pressed_ = nullptr;
  if (pressClickTarget_ == go) pressClickTarget_ = nullptr;
  if (mouseTarget_ == go) mouseTarget_ = nullptr;
}

}  // namespace kg
