#pragma once
// Letter-by-letter reveal of a UTF-8 text. A unit is one code point, never split; a sequence
// that is cut short or a stray continuation byte counts as one unit of its own, so bad text
// still reveals whole bytes in order and ends exactly as written. With rich text, a tag such
// as <b>, </b> or <color=#ff0000> (a letter right after '<' or '</', up to the next '>') counts
// for nothing and appears whole.
#include <cstddef>
#include <string>
#include <string_view>

namespace kg {

size_t CountRevealUnits(std::string_view text, bool richText);
// The first `units` units of `text`, with every tag met on the way. Rich tags still open at
// the cut are closed, so a half-revealed <b>…</b> stays bold and hides no tag text.
std::string RevealPrefix(std::string_view text, size_t units, bool richText);

}  // namespace kg
