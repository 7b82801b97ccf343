/*
 * Moves x by half the change in width since placedFor, so repeated calls add nothing: growth from
 * 0 to 100 shifts x by -50, and back to 0 by +50.
 */
#include "ui/LeftEdge.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

void LeftEdge::Apply() {
  const float wider = kg::Screen::growth().x;
  if (wider == placedFor) return;
  kg::Vector3 p = transform()->localPosition();
  p.x -= (wider - placedFor) / 2;
  transform()->SetLocalPosition(p);
  placedFor = wider;
}
