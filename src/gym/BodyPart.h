#pragma once
// The three upgrade panels, and the open-page number DataManager.numPartOpening.
enum class BodyPart { Arm = 0, Leg = 1, Body = 2 };
