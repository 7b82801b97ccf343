#include "host/draw/LayoutCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "host/draw/Geometry.h"
#include "host/draw/TextMetrics.h"
#include "host/draw/Viewport.h"
#include "host/draw/WorldPainter.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/AdService.h"
#include "platform/sdk/Services.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "ui/PressFeedback.h"

namespace kg::host {

namespace {

// The canvas as the host laid it out for the screen checked.
Rect CanvasRect() {
  return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
// Rounding in scaled layouts: a unit either way is not a cut.
constexpr float kSlack = 2;
// Below this opacity a graphic is a tint or a glow, not something that hides what is under it.
constexpr float kOpaque = 0.3f;

bool Under(const std::string& path, const std::vector<std::string>& roots) {
  for (const auto& r : roots)
    if (path == r ||
        (path.size() > r.size() && path.compare(0, r.size(), r) == 0 && path[r.size()] == '/'))
      return true;
  return false;
}

bool IsAncestorOrSelf(const GameObject* a, const GameObject* of) {
  for (; of; of = of->parent())
    if (of == a) return true;
  return false;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
         inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

float Area(const Rect& r) {
  return r.empty() ? 0 : r.width * r.height;
}

std::string Describe(const Rect& r) {
  std::ostringstream s;
  s << "(" << std::lround(r.xMin()) << ".." << std::lround(r.xMax()) << " x "
    << std::lround(r.yMin()) << ".." << std::lround(r.yMax()) << ")";
  return s.str();
}

// What one shown element puts on the screen.
struct Shown {
  const GameObject* object = nullptr;
  std::string path;
  Rect rect;  // the element's rect
  Rect clip;
  Rect ink;  // where its pixels go: the image's rect, or the set text's box
  const Text* text = nullptr;
  const Image* image = nullptr;
  bool opaque = false;   // hides what is below it
  bool control = false;  // a button or switch a player can press
  bool layer = false;    // full canvas and dims or takes the pointer
  bool popup = false;    // a layer that dims and takes the pointer: a popup's backdrop
};

Rect InkOf(const Text& t, const Rect& rect, Vector2 ink) {
  return AnchoredRect(rect, t.alignment, ink);
}

bool IsControl(const GameObject* o) {
  if (auto* b = o->GetComponent<Button>(); b && b->enabled() && b->interactable) return true;
  if (auto* t = o->GetComponent<Toggle>(); t && t->enabled() && t->interactable) return true;
  return false;
}

float TextSize(const Text& t) {
  return static_cast<float>(t.fontSize) * std::fabs(t.gameObject()->transform().lossyScale().y);
}

// Every element of the frame with a visible image or text, in draw order.
std::vector<Shown> Collect(const EventSystem& events, TextMetrics& metrics) {
  std::vector<Shown> out;
  events.ForEachDrawn([&](const DrawItem& item) {
    const GameObject* o = item.element;
    Shown s;
    s.object = o;
    s.rect = item.rect;
    s.clip = item.clip;
    for (const auto& c : o->components()) {
      if (c->destroyPending() || !c->enabled()) continue;
      if (auto* img = dynamic_cast<const Image*>(c.get()); img && img->color.a > 0.002f)
        s.image = img;
      else if (auto* txt = dynamic_cast<const Text*>(c.get());
               txt && !txt->text.empty() && txt->color.a > 0.002f)
        s.text = txt;
    }
    const bool catches = s.image && s.image->raycastTarget;
    if (!s.image && !s.text) return;
    s.path = o->Path();
    if (s.text && !s.image) {
      const Vector2 box{item.rect.width, item.rect.height};
      const TextFit fit = metrics.Fit(s.text->fittedText(), TextSize(*s.text), s.text->bold, box);
      s.ink = InkOf(*s.text, item.rect, fit.ink);
      s.opaque = s.text->color.a >= kOpaque;
    } else {
      s.ink = item.rect;
      s.opaque = s.image->color.a >= kOpaque;
    }
    s.control = catches && IsControl(o);
    s.layer = Inside(CanvasRect(), item.rect) && (s.opaque || catches);
    s.popup = s.layer && s.image && catches && s.opaque && s.image->color.a < 0.97f;
    out.push_back(std::move(s));
  });
  return out;
}

// Shown elements beyond the canvas edge, including those wholly off it (the draw list leaves
// those out, so the engine's objects are walked).
void OffCanvas(const Engine& engine, const EventSystem& events, const LayoutRules& rules,
               TextMetrics& metrics, std::vector<LayoutProblem>& out) {
  engine.ForEachComponent([&](Component* c) {
    auto* g = dynamic_cast<const Graphic*>(c);
    if (!g || c->destroyPending() || !c->enabled() || !(g->color.a > 0.002f)) return;
    const GameObject* o = c->gameObject();
    if (!o->activeInHierarchy()) return;
    auto* txt = dynamic_cast<const Text*>(c);
    if (txt && txt->text.empty()) return;
    // Scroll lists move their content past their own edge on purpose.
    for (const GameObject* p = o->parent(); p; p = p->parent()) {
      if (p->GetComponent<ScrollRect>()) return;
      if (auto* cv = p->GetComponent<kg::Canvas>(); cv && !cv->enabled()) return;
    }
    if (auto* cv = o->GetComponent<kg::Canvas>(); cv && !cv->enabled()) return;
    const std::optional<Rect> rect = events.ScreenRectOf(o);
    if (!rect || rect->empty()) return;
    Rect ink = *rect;
    if (txt) {
      const TextFit fit =
          metrics.Fit(txt->fittedText(), TextSize(*txt), txt->bold, {rect->width, rect->height});
      ink = InkOf(*txt, *rect, fit.ink);
    }
    if (Inside(ink, CanvasRect())) return;
    const std::string path = o->Path();
    if (Under(path, rules.offCanvas)) return;
    for (const auto& p : out)
      if (p.element == path) return;
    const bool gone = ink.Intersect(CanvasRect()).empty();
    out.push_back(
        {path, std::string(gone ? "lies wholly off the canvas " : "is cut by the canvas edge ") +
                   Describe(ink)});
  });
}

// The highest ancestor-or-self of `o` that is not an ancestor-or-self of `of`: the subtree
// `o` belongs to beside `of` (or `of` itself when `o` lies below it).
const GameObject* BranchBeside(const GameObject* o, const GameObject* of) {
  if (IsAncestorOrSelf(of, o)) return of;
  const GameObject* branch = o;
  for (const GameObject* p = o->parent(); p && !IsAncestorOrSelf(p, of); p = p->parent())
    branch = p;
  return branch;
}

Color PixelColor(uint32_t argb) {
  return {static_cast<float>((argb >> 16) & 0xff) / 255.0f,
          static_cast<float>((argb >> 8) & 0xff) / 255.0f, static_cast<float>(argb & 0xff) / 255.0f,
          1};
}

Color Over(Color top, Color below) {
  const float a = std::clamp(top.a, 0.0f, 1.0f);
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a),
          top.b * a + below.b * (1 - a), 1};
}

// The median contrast of the text's colour against the pixels of a thin ring just outside the
// box of its letters: what is behind the text, where the letters themselves draw nothing. Only
// the ring within the text's clip counts: past a scroll list's edge lies what the list does not
// draw on. Negative when the ring lies outside the picture.
float ContrastAround(const Shown& s, const Rect& ink, const FramePixels& px) {
  const Viewport v = Viewport::Fit(px.width, px.height);
  const PointPx a = v.ToPixel({ink.xMin(), ink.yMax()});
  const PointPx b = v.ToPixel({ink.xMax(), ink.yMin()});
  const PointPx clipA = v.ToPixel({s.clip.xMin(), s.clip.yMax()});
  const PointPx clipB = v.ToPixel({s.clip.xMax(), s.clip.yMin()});
  constexpr int kGap = 2;
  const int x0 = static_cast<int>(std::floor(a.x)) - kGap,
            x1 = static_cast<int>(std::ceil(b.x)) + kGap;
  const int y0 = static_cast<int>(std::floor(a.y)) - kGap,
            y1 = static_cast<int>(std::ceil(b.y)) + kGap;
  std::vector<float> ratios;
  auto sample = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= px.width || y >= px.height) return;
    const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
    if (fx < clipA.x - 1 || fx > clipB.x + 1 || fy < clipA.y - 1 || fy > clipB.y + 1) return;
    const Color behind = PixelColor(
        px.argb[static_cast<size_t>(y) * static_cast<size_t>(px.pitch) + static_cast<size_t>(x)]);
    ratios.push_back(ContrastRatio(Over(s.text->color, behind), behind));
  };
  for (int x = x0; x <= x1; ++x) {
    sample(x, y0);
    sample(x, y1);
  }
  for (int y = y0 + 1; y < y1; ++y) {
    sample(x0, y);
    sample(x1, y);
  }
  if (ratios.empty()) return -1;
  std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2),
                   ratios.end());
  return ratios[ratios.size() / 2];
}

}  // namespace

LayoutRules LayoutRules::Parse(const std::string& text, const std::string& fileName) {
  LayoutRules rules;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string kind, path, extra;
    if (!(words >> kind)) continue;
    if (!(words >> path) || (words >> extra))
      throw std::runtime_error(fileName + ":" + std::to_string(n) + ": expected '" + kind +
                               " PATH'");
    if (kind == "offcanvas")
      rules.offCanvas.push_back(path);
    else if (kind == "overlay")
      rules.overlays.push_back(path);
    else
      throw std::runtime_error(fileName + ":" + std::to_string(n) + ": unknown rule '" + kind +
                               "' (offcanvas or overlay)");
  }
  return rules;
}

std::vector<LayoutProblem> BareBands(const FramePixels& px, float limit) {
  std::vector<LayoutProblem> out;
  if (!px.argb || px.width <= 0 || px.height <= 0) return out;
  auto packed = [](Color c) {
    const Rgba8 v = ToRgba8(c);
    return std::array<int, 3>{v.r, v.g, v.b};
  };
  const std::array<std::array<int, 3>, 2> bare{packed(WorldPainter::kBackdrop), packed(kLetterbox)};
  // A step or two either way is the renderer's rounding, not something drawn.
  auto isBare = [&](uint32_t argb) {
    const int r = static_cast<int>((argb >> 16) & 0xff), g = static_cast<int>((argb >> 8) & 0xff),
              b = static_cast<int>(argb & 0xff);
    for (const auto& c : bare)
      if (std::abs(r - c[0]) <= 2 && std::abs(g - c[1]) <= 2 && std::abs(b - c[2]) <= 2)
        return true;
    return false;
  };
  auto at = [&](int x, int y) {
    return px.argb[static_cast<size_t>(y) * static_cast<size_t>(px.pitch) + static_cast<size_t>(x)];
  };
  // Whole rows (a band across the screen), then whole columns (a bar down its side).
  for (const bool rows : {true, false}) {
    const int lines = rows ? px.height : px.width, length = rows ? px.width : px.height;
    auto bareLine = [&](int i) {
      for (int j = 0; j < length; ++j)
        if (!isBare(rows ? at(j, i) : at(i, j))) return false;
      return true;
    };
    const int most = static_cast<int>(std::floor(limit * static_cast<float>(lines)));
    auto report = [&](int from, int to) {  // lines [from, to)
      if (to - from <= most) return;
      std::ostringstream m;
      m.precision(3);
      m << "a band of bare background " << to - from << " px " << (rows ? "tall" : "wide") << " ("
        << (rows ? "rows " : "columns ") << from << ".." << to - 1 << ", "
        << 100.0f * static_cast<float>(to - from) / static_cast<float>(lines)
        << " % of the screen, more than " << 100 * limit << " %): the layout leaves it unused";
      out.push_back({"screen", m.str()});
    };
    int start = -1;
    for (int i = 0; i < lines; ++i) {
      if (bareLine(i)) {
        if (start < 0) start = i;
      } else if (start >= 0) {
        report(start, i);
        start = -1;
      }
    }
    if (start >= 0) report(start, lines);
  }
  return out;
}

float ContrastRatio(Color a, Color b) {
  auto linear = [](float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  auto luminance = [&](Color c) {
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
  };
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float NeededContrast(float sizeUnits, bool bold) {
  return bold && sizeUnits >= 24 ? 3.0f : 4.5f;
}

std::vector<LayoutProblem> CheckLayout(const EventSystem& events, TextMetrics& metrics,
                                       const LayoutRules& rules, const FramePixels* pixels) {
  std::vector<LayoutProblem> out;
  // A shown ad covers the whole game (the host draws it over everything).
  if (Services::Ads().IsShowing()) return out;
  OffCanvas(Engine::Current(), events, rules, metrics, out);

  const std::vector<Shown> shown = Collect(events, metrics);
  size_t firstJudged = 0;
  for (size_t i = 0; i < shown.size(); ++i)
    if (shown[i].layer) firstJudged = i;

  // The top popup owns the screen: whatever draws after its backdrop belongs to it.
  if (!shown.empty() && shown[firstJudged].popup) {
    const GameObject* backdrop = shown[firstJudged].object;
    const GameObject* popup = nullptr;
    // A bare backdrop laid first on a screen of its own (a canvas root): the screen is the
    // popup, its other elements lie beside the backdrop.
    const GameObject* screen = backdrop->parent();
    const bool bare = firstJudged + 1 >= shown.size() ||
                      !IsAncestorOrSelf(backdrop, shown[firstJudged + 1].object);
    if (bare && screen && !screen->parent() && screen->GetComponent<kg::Canvas>() &&
        (firstJudged == 0 || !IsAncestorOrSelf(screen, shown[firstJudged - 1].object)))
      popup = screen;
    for (size_t i = firstJudged + 1; i < shown.size(); ++i) {
      const GameObject* branch = BranchBeside(shown[i].object, backdrop);
      if (!popup) popup = branch;
      if (IsAncestorOrSelf(popup, shown[i].object)) continue;
      const std::string name = branch->Path();
      bool told = false;
      for (const auto& p : out) told = told || p.element == name;
      if (!told)
        out.push_back({name, "is drawn above the popup " + (popup ? popup->Path() : "") +
                                 ": the popup's dimming must lie over it"});
    }
  }

  for (size_t i = firstJudged; i < shown.size(); ++i) {
    const Shown& s = shown[i];
    if (s.text && !s.image) {
      const float size = TextSize(*s.text);
      const TextFit fit =
          metrics.Fit(s.text->fittedText(), size, s.text->bold, {s.rect.width, s.rect.height});
      if (fit.scale < 0.8f)
        out.push_back({s.path, "\"" + s.text->fittedText() + "\" does not fit its rect " +
                                   Describe(s.rect) + ": set at " +
                                   std::to_string(std::lround(fit.scale * 100)) + " % of size " +
                                   std::to_string(std::lround(size))});
      else if (size * fit.scale < kSmallestText - 0.5f)
        out.push_back({s.path, "\"" + s.text->text + "\" is set at " +
                                   std::to_string(std::lround(size * fit.scale)) +
                                   " units, below the smallest readable size " +
                                   std::to_string(std::lround(kSmallestText))});

      // Something drawn over the text.
      const Rect ink = s.ink.Intersect(s.clip);
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const Shown& g = shown[j];
        if (!g.opaque || g.layer || IsAncestorOrSelf(s.object, g.object) ||
            Under(g.path, rules.overlays))
          continue;
        const Rect over = g.ink.Intersect(g.clip).Intersect(ink);
        if (Area(over) > 0.05f * Area(ink)) {
          out.push_back({s.path, "\"" + s.text->text + "\" is covered by " + g.path});
          break;
        }
      }
      // A picture beneath the text that it runs off, with no backing of the text's own above it.
      // An overlay text (a badge across two cards) may.
      for (size_t j = i; !Under(s.path, rules.overlays) && j-- > firstJudged;) {
        const Shown& g = shown[j];
        if (IsAncestorOrSelf(g.object, s.object) && g.image && g.opaque &&
            Inside(ink, g.ink.Intersect(g.clip)))
          break;  // its own backing: nothing below it matters
        if (!g.image || !g.opaque || g.layer || IsAncestorOrSelf(g.object, s.object)) continue;
        const Rect area = g.ink.Intersect(g.clip);
        const Rect over = area.Intersect(ink);
        if (Area(over) > 0.05f * Area(ink) && !Inside(ink, area)) {
          out.push_back({s.path, "\"" + s.text->text + "\" runs across the edge of " + g.path});
          break;
        }
      }
    }
    if (s.text && !s.image && pixels && pixels->argb && s.text->color.a >= 0.5f) {
      const float size = TextSize(*s.text);
      float ratio = ContrastAround(s, s.ink.Intersect(s.clip), *pixels);
      if (const Outline* rim = s.object->GetComponent<Outline>();
          rim && rim->enabled() && rim->effectColor.a >= 0.5f)
        ratio = std::max(ratio, ContrastRatio(s.text->color, rim->effectColor));
      const float needed = NeededContrast(size, s.text->bold);
      if (ratio >= 0 && ratio < needed) {
        std::ostringstream m;
        m.precision(3);
        m << "\"" << s.text->text << "\" reads at " << ratio << ":1 against what is behind it, "
          << "below " << needed << ":1";
        out.push_back({s.path, m.str()});
      }
    }
    if (s.control && !s.layer) {
      const PressFeedback* presses = PressFeedback::Instance;
      if (!presses || PressFeedback::HeldPose().AtRest())
        out.push_back({s.path,
                       "the control looks the same pressed as idle: nothing answers the "
                       "finger"});
    }
    if (s.control) {
      const Vector2 centre = s.rect.Intersect(s.clip).Center();
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const Shown& g = shown[j];
        if (g.layer || IsAncestorOrSelf(s.object, g.object) || Under(g.path, rules.overlays))
          continue;
        const bool catches = g.image && g.image->raycastTarget;
        if ((g.opaque || catches) && g.ink.Intersect(g.clip).Contains(centre)) {
          out.push_back({s.path, "the control is covered at its centre by " + g.path});
          break;
        }
      }
    }
  }
  if (pixels) {
    const std::vector<LayoutProblem> bands = BareBands(*pixels);
    out.insert(out.end(), bands.begin(), bands.end());
  }
  return out;
}

}  // namespace kg::host
