/*
 * Names the dialogue speakers as compile-time strings; a value outside the four cases, such as
 * Person(7), gives "?".
 */
#pragma once
// The speakers of the intro dialogue.
#include <string_view>

enum class Person { Client = 0, Trainer = 1, Champion = 2, None = 3 };

constexpr std::string_view PersonName(Person p) {
  switch (p) {
    case Person::Client:
      return "Client";
    case Person::Trainer:
      return "Trainer";
    case Person::Champion:
      return "Champion";
    case Person::None:
      return "None";
  }
  return "?";
}
