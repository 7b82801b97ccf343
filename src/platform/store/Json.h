#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/JsonError.h"

namespace kg {

// A read-only view of one value of a parsed JSON text. Copies are cheap and share the parsed
// text, so a node taken from deep inside stays valid after the root node is gone.
//
// Reads never throw: an absent member, an index past the end or a value of the wrong kind reads
// as a null node, 0 or "". That is the balance tables' contract; whoever needs a member to exist
// checks IsNull() or validates the records built from it.
class JsonNode {
 public:
  JsonNode() = default;  // a null node

  // Throws JsonError naming the line and column of the first fault. Objects that repeat a member
  // name keep the last value, as most readers do.
  static JsonNode Parse(std::string_view text);

  JsonNode operator[](std::string_view member) const;  // absent, or not an object: a null node
  JsonNode operator[](std::size_t i) const { return At(i); }
  JsonNode At(std::size_t i) const;  // i-th element of an array, i-th member value of an object
  std::size_t Count() const;         // elements of an array, members of an object, else 0

  bool IsNull() const;  // also true for absent members
  bool IsArray() const;
  bool IsObject() const;
  bool IsNumber() const;
  bool IsString() const;
  bool IsBool() const;

  // The number's text as written, read as a 32-bit integer. A text with a fraction or an exponent
  // ("12.0", 1.2e1), a value outside the 32-bit range, a boolean, null or absent reads 0.
  // A string whose whole text is such an integer reads as it ("12" gives 12), as a reader of the
  // member's text would; any other string reads 0.
  int AsInt() const;
  // The number's text read as a decimal with a point, whatever the process locale; integers
  // read as themselves (3 gives 3.0). Strings holding a number read as that number. A value
  // that does not fit the type, and anything that is not a number, reads 0.
  float AsFloat() const;
  double AsDouble() const;
  // A string's content; a number or boolean as written in the text; "" for null, arrays, objects.
  std::string AsString() const;

  struct Value;  // the parsed tree's node; defined in Json.cpp, opaque to everyone else

 private:
  explicit JsonNode(std::shared_ptr<const Value> value) : value_(std::move(value)) {}

  // Points into the parsed tree and owns it (an aliasing pointer); null for a null node.
  std::shared_ptr<const Value> value_;
};

}  // namespace kg
