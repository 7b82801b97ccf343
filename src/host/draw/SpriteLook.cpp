/*
 * Looks a sprite name up in one constant table and returns a pointer to the look kept there, or
 * nullptr when no row has that name. The table lives as long as the program, so a caller may keep
 * the pointer and must not free it.
 */
#include "host/draw/SpriteLook.h"

namespace kg::host {

namespace {

// The name is a view, not a copy: the string literals below outlive the table, a string built at
// run time might not.
struct Drawn {
  std::string_view name;
  SpriteLook look;
};

constexpr Color kWhite{1, 1, 1, 1};
// A white base leaves the element's colour as it is; another base is multiplied in, alpha
// included. Corners follow the sprite's size: a "panel" of 200 x 100 gets a radius of 0.16 x 100 =
// 16.
const Drawn kDrawn[] = {
    {"panel", {SpriteKind::Rounded, kWhite, 0.16f}},
    {"panel_rounded", {SpriteKind::Rounded, kWhite, 0.3f}},
    {"popup_panel", {SpriteKind::Rounded, kWhite, 0.09f}},
    {"button", {SpriteKind::Button, kWhite, 0.3f}},
    {"button_unlocked", {SpriteKind::Button, {0.42f, 0.86f, 0.5f, 1}, 0.3f}},
    {"button_locked", {SpriteKind::Button, {0.68f, 0.7f, 0.78f, 1}, 0.3f}},
    {"tab_selected", {SpriteKind::Button, kWhite, 0.35f}},
    {"tab_unselected", {SpriteKind::Button, {0.62f, 0.64f, 0.72f, 1}, 0.35f}},
    {"exercise_button", {SpriteKind::Rounded, kWhite, 0.14f}},
    {"exercise_button_selected", {SpriteKind::Rounded, {1, 0.84f, 0.3f, 1}, 0.14f}},
    {"exercise_progress", {SpriteKind::Rounded, {1, 1, 1, 0.55f}, 0.12f}},
    {"exercise_progress_selected", {SpriteKind::Rounded, {0.55f, 0.92f, 0.55f, 0.9f}, 0.12f}},
    {"bar", {SpriteKind::Pill, kWhite, 0.5f}},
    {"bar_background", {SpriteKind::Pill, kWhite, 0.5f}},
    {"bar_fill", {SpriteKind::Pill, kWhite, 0.5f}},
    {"circle", {SpriteKind::Circle, kWhite, 0.5f}},
    {"speech_box", {SpriteKind::Rounded, kWhite, 0.22f}},
    {"switch_track", {SpriteKind::Pill, kWhite, 0.5f}},
    {"switch_track_on", {SpriteKind::Pill, {0.36f, 0.82f, 0.46f, 1}, 0.5f}},
    {"switch_track_off", {SpriteKind::Pill, {0.62f, 0.64f, 0.7f, 1}, 0.5f}},
    {"switch_knob", {SpriteKind::Circle, kWhite, 0.5f}},
    {"switch_knob_on", {SpriteKind::Circle, kWhite, 0.5f}},
    {"switch_knob_off", {SpriteKind::Circle, {0.94f, 0.94f, 0.96f, 1}, 0.5f}},
    // A dark band across the screen: dark even when its image is tinted plain white.
    {"band", {SpriteKind::Plain, {0.13f, 0.16f, 0.32f, 0.8f}, 0}},
};

}  // namespace

const SpriteLook* DrawnLook(std::string_view name) {
  // The whole name must match, case included; the first matching row wins.
  for (const Drawn& d : kDrawn)
    if (d.name == name) return &d.look;
  return nullptr;
}

}  // namespace kg::host
