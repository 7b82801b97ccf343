/*
 * Checks values taken from the store against their key's rule and substitutes a usable one when a
 * check fails. The Read overloads fetch the raw value through kg::Prefs::Stored, test its type
 * first and its range or text after, and send each replacement through Report, which logs it and
 * posts a notice. The Write overloads hand values to kg::Prefs unchecked. kEntries lists the rules
 * for callers that walk them with begin and end; reading and writing do not consult it.
 */
#include "frame/SaveKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <variant>

#include "platform/base/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/StoreNotices.h"

namespace {

using Entry = SaveKeys::Entry;

// Nine significant digits tell any two floats apart, so the text identifies the stored value
// exactly.
std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// A stored string as a log line can show it: at most 40 bytes, anything that is not printable
// ASCII as \xHH, so invalid UTF-8 or a control byte never reaches the log as it is.
std::string Shown(std::string_view text) {
  std::string shown = "\"";
  for (std::size_t i = 0; i < text.size() && i < 40; ++i) {
    // Without the cast, a byte above 0x7F could widen to a negative int where char is signed, and
    // %02X would print it with leading FFs.
    const auto c = static_cast<unsigned char>(text[i]);
    // The quote and the backslash are escaped too, so a quote inside the value (shown as \x22)
    // cannot be taken for the closing one.
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    }
  }
  // The limit counts stored bytes, not printed ones: 40 escaped bytes take 160 characters. A
  // 50-byte value ends in "... (50 bytes)" after its first 40.
  shown += text.size() > 40 ? "\"... (" + std::to_string(text.size()) + " bytes)" : "\"";
  return shown;
}

std::string ShownValue(const kg::PrefValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return "the int " + std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) return "the float " + Number(*f);
  // std::get throws for any alternative but a string, so a further type in PrefValue needs its own
  // test above this line.
  return "the string " + Shown(std::get<std::string>(value));
}

// One line per key and stored value in a run's log: the game reads some keys every frame.
void Report(std::string_view key, const std::string& held, const std::string& used) {
  // The whole line serves as the duplicate check: the same key with another bad value is reported
  // again, while a repeat returns before both the warning and the notice.
  const std::string line =
      "save: \"" + std::string(key) + "\" " + held + "; using " + used + " instead";
  // The log puts its level in front of each line.
  for (const std::string& logged : kg::Log::Lines())
    if (logged.ends_with(line)) return;
  kg::Log::Warning(line);
  kg::StoreNotices::Post(kg::StoreNotices::Kind::Repaired,
                         std::string(key) + ": " + held + "; now " + used);
}

// The lead byte gives the number of continuation bytes and the first bits of the code point; each
// continuation byte adds six more. For E2 82 AC, code goes from 2 to 0x82 to 0x20AC, which passes
// the three-byte minimum of 0x800. Empty text is valid.
bool ValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    std::uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1Fu;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0Fu;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07u;
    } else {
      // A continuation byte (0x80 to 0xBF) cannot start a sequence, nor can 0xF8 and above.
      return false;
    }
    // Rejects a sequence cut off by the end of the text before the loop below would read past it.
    if (i + extra >= text.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8 either.
    const std::uint32_t least = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    // For example, C0 80 decodes to 0, below the two-byte minimum of 0x80, and is refused.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// A missing key yields the default silently; only a stored value that breaks the rule is reported.
// The name is passed apart from the key because a family member's name differs from key.name.
std::int32_t ReadInt(const SaveKeys::Int& key, std::string_view name) {
  const std::optional<kg::PrefValue> stored = kg::Prefs::Stored(name);
  if (!stored) return key.def;
  const auto* value = std::get_if<std::int32_t>(&*stored);
  if (!value) {
    Report(name, "holds " + ShownValue(*stored) + ", not an int",
           "the default " + std::to_string(key.def));
    return key.def;
  }
  if (*value >= key.min && *value <= key.max) return *value;
  // A stored 7 for numPartUnlock (0 to 3, Clamp) becomes 3, while 9000 for offlinePendingSeconds
  // (0 to 7200, Default) becomes 0, not 7200.
  const std::int32_t used =
      key.replace == SaveKeys::Replace::Default ? key.def : std::clamp(*value, key.min, key.max);
  Report(name,
         std::to_string(*value) + " is outside " + std::to_string(key.min) + ".." +
             std::to_string(key.max),
         std::to_string(used));
  return used;
}

std::string ReadString(const SaveKeys::String& key, std::string_view name) {
  const std::optional<kg::PrefValue> stored = kg::Prefs::Stored(name);
  if (!stored) return std::string(key.def);
  const auto* value = std::get_if<std::string>(&*stored);
  const std::string def = "the default " + Shown(key.def);
  if (!value) {
    Report(name, "holds " + ShownValue(*stored) + ", not a string", def);
    return std::string(key.def);
  }
  // Only the first failing test is named, in the order length, encoding, digits. A value of
  // exactly maxBytes passes. The digits test checks for empty text itself, since all_of is true
  // for an empty range.
  std::string problem;
  if (value->size() > key.maxBytes) {
    problem = "longer than " + std::to_string(key.maxBytes) + " bytes";
  } else if (!ValidUtf8(*value)) {
    problem = "not UTF-8 text";
  } else if (key.digitsOnly &&
             (value->empty() || !std::all_of(value->begin(), value->end(),
                                             [](char c) { return c >= '0' && c <= '9'; }))) {
    problem = "not a decimal number";
  }
  if (problem.empty()) return *value;
  Report(name, "holds " + ShownValue(*stored) + ", " + problem, def);
  return std::string(key.def);
}

std::string Named(std::string_view prefix, int suffix) {
  return std::string(prefix) + std::to_string(suffix);
}

// The entry keeps the rule's address as a void pointer, so the rule must outlive the table and the
// kind must match its type, or a reader would cast it wrongly.
constexpr Entry IntEntry(const SaveKeys::Int& key, bool family = false) {
  return {Entry::Kind::Int, &key, family};
}
constexpr Entry FloatEntry(const SaveKeys::Float& key) {
  return {Entry::Kind::Float, &key, false};
}
constexpr Entry StringEntry(const SaveKeys::String& key, bool family = false) {
  return {Entry::Kind::String, &key, family};
}

using K = SaveKeys;
// Kept by hand: a key added to SaveKeys needs a row here too, or walks over begin and end miss it.
const Entry kEntries[] = {
    FloatEntry(K::energyCurrent),
    StringEntry(K::energyCurrentExact),
    IntEntry(K::levelArmSpeed),
    IntEntry(K::levelArmWeight),
    IntEntry(K::levelArmExercise),
    IntEntry(K::levelLegSpeed),
    IntEntry(K::levelLegWeight),
    IntEntry(K::levelLegExercise),
    IntEntry(K::levelBodySpeed),
    IntEntry(K::levelBodyWeight),
    IntEntry(K::levelBodyExercise),
    // The same level keys with a client number, as the panels read them.
    IntEntry(K::levelArmSpeed, true),
    IntEntry(K::levelArmWeight, true),
    IntEntry(K::levelArmExercise, true),
    IntEntry(K::levelLegSpeed, true),
    IntEntry(K::levelLegWeight, true),
    IntEntry(K::levelLegExercise, true),
    IntEntry(K::levelBodySpeed, true),
    IntEntry(K::levelBodyWeight, true),
    IntEntry(K::levelBodyExercise, true),
    IntEntry(K::currentLevelSpeed),
    IntEntry(K::currentLevelWeight),
    IntEntry(K::numPartUnlock),
    IntEntry(K::numPartOpening),
    FloatEntry(K::exerciseArmProgress),
    FloatEntry(K::exerciseLegProgress),
    FloatEntry(K::exerciseBodyProgress),
    IntEntry(K::totalDiamond),
    IntEntry(K::isLevelUp),
    FloatEntry(K::muscleBapChan),
    FloatEntry(K::muscleDui),
    FloatEntry(K::muscleBaptay),
    FloatEntry(K::muscleVai),
    FloatEntry(K::muscleLung),
    FloatEntry(K::muscleNguc),
    FloatEntry(K::partTay),
    FloatEntry(K::partChan),
    FloatEntry(K::partNguc),
    StringEntry(K::dateTimeExit),
    StringEntry(K::dateTimeExitUtc),
    IntEntry(K::offlinePendingSeconds),
    IntEntry(K::musicStatus),
    IntEntry(K::soundStatus),
    IntEntry(K::vibrationStatus),
    IntEntry(K::notiStatus),
    IntEntry(K::feedbackStatus),
    IntEntry(K::musicState),
    IntEntry(K::soundState),
    IntEntry(K::tutorialStep),
    FloatEntry(K::playerExp),
    IntEntry(K::playerLevel),
    IntEntry(K::playerPower),
    IntEntry(K::firstTimePlayer),
    IntEntry(K::playerSize),
    IntEntry(K::lastClientID),
    IntEntry(K::lastUnlockedClient),
    IntEntry(K::lastUnlockedMatch),
    IntEntry(K::newCustomerBoard),
    IntEntry(K::justNew),
    IntEntry(K::FirstNewClientTutorial),
    IntEntry(K::notificationAlert, true),
    StringEntry(K::LastClaim, true),
    IntEntry(K::lastSelectedExercise),
    IntEntry(K::exercise, true),
};

}  // namespace

// The upper bound is held at or above the lower one, because std::clamp requires ordered bounds.
// For lastUnlockedClient (0 to 1000, default 0), Within(5, 20) gives 5 to 20 with default 5, and
// Within(0, -1) gives 0 to 0.
SaveIntKey SaveIntKey::Within(std::int32_t lo, std::int32_t hi) const {
  SaveIntKey tighter = *this;
  tighter.min = std::max(min, lo);
  tighter.max = std::max(tighter.min, std::min(max, hi));
  tighter.def = std::clamp(def, tighter.min, tighter.max);
  return tighter;
}

std::int32_t SaveKeys::Read(const Int& key) {
  return ReadInt(key, key.name);
}
// The full name goes along, so a report names the exact member, such as exercise3.
std::int32_t SaveKeys::Read(const Int& key, int suffix) {
  return ReadInt(key, Named(key.name, suffix));
}

float SaveKeys::Read(const Float& key) {
  const std::optional<kg::PrefValue> stored = kg::Prefs::Stored(key.name);
  if (!stored) return key.def;
  // The type must match exactly: an int 5 stored under playerExp is not converted but reported and
  // read as the default 0.
  const auto* value = std::get_if<float>(&*stored);
  const std::string def = "the default " + Number(key.def);
  if (!value) {
    Report(key.name, "holds " + ShownValue(*stored) + ", not a float", def);
    return key.def;
  }
  // Must come before the range handling: a NaN fails both comparisons and std::clamp would hand it
  // back, and an infinity would become a bound.
  if (!std::isfinite(*value)) {
    Report(key.name, Number(*value) + " is not a finite number", def);
    return key.def;
  }
  if (*value >= key.min && *value <= key.max) return *value;
  const float used =
      key.replace == Replace::Default ? key.def : std::clamp(*value, key.min, key.max);
  Report(key.name, Number(*value) + " is outside " + Number(key.min) + ".." + Number(key.max),
         Number(used));
  return used;
}

std::string SaveKeys::Read(const String& key) {
  return ReadString(key, key.name);
}
std::string SaveKeys::Read(const String& key, int suffix) {
  return ReadString(key, Named(key.name, suffix));
}

// Keeping within key.min and key.max is up to the caller: a 5 stored for numPartOpening reads back
// as 0.
void SaveKeys::Write(const Int& key, std::int32_t value) {
  kg::Prefs::SetInt(key.name, value);
}
void SaveKeys::Write(const Int& key, int suffix, std::int32_t value) {
  kg::Prefs::SetInt(Named(key.name, suffix), value);
}
void SaveKeys::Write(const Float& key, float value) {
  kg::Prefs::SetFloat(key.name, value);
}
void SaveKeys::Write(const String& key, std::string_view value) {
  kg::Prefs::SetString(key.name, value);
}
void SaveKeys::Write(const String& key, int suffix, std::string_view value) {
  kg::Prefs::SetString(Named(key.name, suffix), value);
}

// The match is on the whole name, so a client number must not be included; it belongs in the
// suffix given to Read. The reference is to a static member and stays valid for the whole run.
const SaveKeys::Int& SaveKeys::Level(std::string_view name) {
  for (const Int* key :
       {&levelArmSpeed, &levelArmWeight, &levelArmExercise, &levelLegSpeed, &levelLegWeight,
        &levelLegExercise, &levelBodySpeed, &levelBodyWeight, &levelBodyExercise}) {
    if (key->name == name) return *key;
  }
  throw std::logic_error("SaveKeys::Level: \"" + std::string(name) + "\" is not a level key");
}

const SaveKeys::Entry* SaveKeys::begin() {
  return std::begin(kEntries);
}
const SaveKeys::Entry* SaveKeys::end() {
  return std::end(kEntries);
}
