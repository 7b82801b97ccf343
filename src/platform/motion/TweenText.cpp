/*
 * Counts the units of a text and cuts it after a given number of them. Both functions walk the
 * bytes with the same tag and code point helpers, so a count from one is a valid cut for the
 * other; a change to what makes a unit belongs in those helpers.
 */
#include "platform/motion/TweenText.h"

#include <vector>

namespace kg {

namespace {

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Bytes of the code point at `i`: the lead byte's length, cut short where the sequence breaks.
size_t CodePointBytes(std::string_view s, size_t i) {
  // Unsigned, since a plain char may be negative for bytes from 0x80 up and would then pass as
  // ASCII.
  const auto lead = static_cast<unsigned char>(s[i]);
  size_t n = lead < 0x80           ? 1
             : (lead >> 5) == 0x6  ? 2
             : (lead >> 4) == 0xE  ? 3
             : (lead >> 3) == 0x1E ? 4
                                   : 1;
  for (size_t k = 1; k < n; ++k)
    if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return k;
  return n;
}

// Length of the rich tag at `i`, or 0 when none starts there.
size_t TagBytes(std::string_view s, size_t i) {
  if (s[i] != '<') return 0;
  size_t j = i + 1;
  if (j < s.size() && s[j] == '/') ++j;
  if (j >= s.size() || !IsLetter(s[j])) return 0;
  for (; j < s.size(); ++j) {
    if (s[j] == '>') return j - i + 1;
    // A second '<' before any '>' makes the first one plain text: in "<b <i>", three units are
    // counted and only <i> is a tag.
    if (s[j] == '<') return 0;
  }
  return 0;
}

// Expects a tag accepted by TagBytes, so tag[1] exists. Both <color=#ff0000> and </color> give
// "color", which lets them be paired.
std::string_view TagName(std::string_view tag) {
  size_t b = tag[1] == '/' ? 2 : 1;
  size_t e = b;
  while (e < tag.size() && tag[e] != '=' && tag[e] != '>' && tag[e] != ' ') ++e;
  return tag.substr(b, e - b);
}

}  // namespace

size_t CountRevealUnits(std::string_view text, bool richText) {
  size_t units = 0;
  for (size_t i = 0; i < text.size();) {
    if (const size_t tag = richText ? TagBytes(text, i) : 0) {
      i += tag;
      continue;
    }
    i += CodePointBytes(text, i);
    ++units;
  }
  return units;
}

std::string RevealPrefix(std::string_view text, size_t units, bool richText) {
  std::string out;
  if (units == 0) return out;
  std::vector<std::string_view> open;
  size_t shown = 0;
  for (size_t i = 0; i < text.size();) {
    if (const size_t tag = richText ? TagBytes(text, i) : 0) {
      const std::string_view t = text.substr(i, tag);
      if (t[1] != '/') {
        open.push_back(TagName(t));
      } else if (!open.empty() && open.back() == TagName(t)) {
        // Only a closing tag that matches the innermost open one removes it; any other is copied
        // without touching the list.
        open.pop_back();
      }
      out += t;
      i += tag;
      continue;
    }
    // Tested after the tag branch, so tags directly behind the last unit are still copied: 2 units
    // of "<b>Hi</b>!" give "<b>Hi</b>" through the text's own closing tag.
    if (shown == units) break;
    const size_t n = CodePointBytes(text, i);
    out.append(text.substr(i, n));
    i += n;
    ++shown;
  }
  // Innermost first, so the added closing tags nest properly.
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    out += "</";
    out += *it;
    out += '>';
  }
  return out;
}

}  // namespace kg
