#pragma once
// The exercise list's entries and the character's workout poses. ComingSoon is the list's
// placeholder: it has no panel of its own and poses the character as Arm1 does.
enum class Exercises {
  Arm1 = 0,
  Arm2 = 1,
  Arm3 = 2,
  Leg1 = 3,
  Leg2 = 4,
  Leg3 = 5,
  Body1 = 6,
  ComingSoon = 7
};
