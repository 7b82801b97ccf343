#include "platform/store/Json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>
#include "platform/base/CharConv.h"

namespace kg {

struct JsonNode::Value {
  enum class Kind : std::uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

  Kind kind = Kind::Null;
  bool boolean = false;
  std::int64_t integer = 0;        // Kind::Integer (nlohmann's reading of a negative whole number)
  std::uint64_t natural = 0;       // Kind::Unsigned (a non-negative whole number)
  std::string text;                // Kind::String: the content; Kind::Float: the number as written
  std::vector<Value> elements;     // Array elements, or Object member values
  std::vector<std::string> names;  // Object member names, parallel to elements
};

namespace {

using Value = JsonNode::Value;
using Kind = Value::Kind;

// Past this the recursive destruction of the tree could exhaust the stack; no table comes near.
constexpr int kMaxDepth = 512;

std::string Position(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t line =
      1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t column = lineStart == std::string_view::npos ? offset : offset - lineStart - 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 1,
// column 7: "; we report the position ourselves so every kind of error carries one.
std::string Reason(const char* what) {
  std::string_view reason = what;
  if (const std::size_t tag = reason.find("] "); reason.starts_with('[') && tag != reason.npos)
    reason.remove_prefix(tag + 2);
  if (reason.starts_with("parse error"))
    if (const std::size_t colon = reason.find(": "); colon != reason.npos)
      reason.remove_prefix(colon + 2);
  return std::string(reason);
}

template <class Number>
bool ParseWhole(std::string_view text, Number& out) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  if constexpr (std::is_floating_point_v<Number>)
    if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace

// Builds our own tree from nlohmann's SAX events: unlike its DOM, the events give the text of
// every number written with a fraction or exponent, which is what the table reads work from.
class JsonBuilder : public nlohmann::json::json_sax_t {
 public:
  explicit JsonBuilder(std::string_view text) : text_(text), root_(std::make_shared<Value>()) {}

  std::shared_ptr<const Value> Root() const { return root_; }

  bool null() override { return Add(Value{}); }

  bool boolean(bool b) override {
    Value v;
    v.kind = Kind::Bool;
    v.boolean = b;
    return Add(std::move(v));
  }

  bool number_integer(number_integer_t n) override {
    Value v;
    v.kind = Kind::Integer;
    v.integer = n;
    return Add(std::move(v));
  }

  bool number_unsigned(number_unsigned_t n) override {
    Value v;
    v.kind = Kind::Unsigned;
    v.natural = n;
    return Add(std::move(v));
  }

  bool number_float(number_float_t, const string_t& written) override {
    Value v;
    v.kind = Kind::Float;
    v.text = written;
    // nlohmann writes the locale's decimal point into the token so strtod can read it; a JSON
    // number holds no other character besides digits, signs and exponent marks.
    for (char& c : v.text)
      if (!(c >= '0' && c <= '9') && c != '-' && c != '+' && c != 'e' && c != 'E') c = '.';
    return Add(std::move(v));
  }

  bool string(string_t& s) override {
    Value v;
    v.kind = Kind::String;
    v.text = std::move(s);
    return Add(std::move(v));
  }

  bool binary(binary_t&) override { return Add(Value{}); }  // not produced by the JSON syntax

  bool start_object(std::size_t) override { return Open(Kind::Object); }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Kind::Array); }
  bool end_array() override { return Close(); }

  bool key(string_t& name) override {
    Value& object = *open_.back();
    // Linear: table rows hold a handful of members. A repeated name replaces the earlier value.
    for (std::size_t i = 0; i < object.names.size(); ++i)
      if (object.names[i] == name) {
        replace_ = i;
        return true;
      }
    object.names.push_back(std::move(name));
    replace_ = kAppend;
    return true;
  }

  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& error) override {
    throw JsonError("JSON text is not valid at " + Position(text_, position) + ": " +
                    Reason(error.what()));
  }

 private:
  static constexpr std::size_t kAppend = static_cast<std::size_t>(-1);

  Value* Place(Value&& v) {
    if (open_.empty()) {
      *root_ = std::move(v);
      return root_.get();
    }
    Value& parent = *open_.back();
    if (parent.kind == Kind::Object && replace_ != kAppend) {
      const std::size_t i = std::exchange(replace_, kAppend);
      parent.elements[i] = std::move(v);
      return &parent.elements[i];
    }
    parent.elements.push_back(std::move(v));
    return &parent.elements.back();
  }

  bool Add(Value&& v) {
    Place(std::move(v));
    return true;
  }

  // Pointers on open_ stay valid: a container only grows while it is the innermost open one,
  // and then none of its own elements is open.
  bool Open(Kind kind) {
    if (open_.size() >= kMaxDepth)
      throw JsonError("JSON text nests arrays and objects deeper than " +
                      std::to_string(kMaxDepth) + " levels");
    Value v;
    v.kind = kind;
    open_.push_back(Place(std::move(v)));
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  std::string_view text_;
  std::shared_ptr<Value> root_;
  std::vector<Value*> open_;
  std::size_t replace_ = kAppend;
};

JsonNode JsonNode::Parse(std::string_view text) {
  JsonBuilder builder(text);
  nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  return JsonNode(builder.Root());
}

JsonNode JsonNode::operator[](std::string_view member) const {
  if (!IsObject()) return {};
  for (std::size_t i = 0; i < value_->names.size(); ++i)
    if (value_->names[i] == member)
      return JsonNode(std::shared_ptr<const Value>(value_, &value_->elements[i]));
  return {};
}

JsonNode JsonNode::At(std::size_t i) const {
  if (!value_ || i >= value_->elements.size()) return {};
  return JsonNode(std::shared_ptr<const Value>(value_, &value_->elements[i]));
}

std::size_t JsonNode::Count() const {
  return value_ ? value_->elements.size() : 0;
}

bool JsonNode::IsNull() const {
  return !value_ || value_->kind == Kind::Null;
}
bool JsonNode::IsArray() const {
  return value_ && value_->kind == Kind::Array;
}
bool JsonNode::IsObject() const {
  return value_ && value_->kind == Kind::Object;
}
bool JsonNode::IsString() const {
  return value_ && value_->kind == Kind::String;
}
bool JsonNode::IsBool() const {
  return value_ && value_->kind == Kind::Bool;
}

bool JsonNode::IsNumber() const {
  return value_ && (value_->kind == Kind::Integer || value_->kind == Kind::Unsigned ||
                    value_->kind == Kind::Float);
}

int JsonNode::AsInt() const {
  if (!value_) return 0;
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  switch (value_->kind) {
    case Kind::Integer:
      return value_->integer >= lo && value_->integer <= hi ? static_cast<int>(value_->integer) : 0;
    case Kind::Unsigned:
      return value_->natural <= static_cast<std::uint64_t>(hi) ? static_cast<int>(value_->natural)
                                                               : 0;
    case Kind::String: {
      int n = 0;
      return ParseWhole(value_->text, n) ? n : 0;
    }
    default:
      return 0;  // fractions, exponents, booleans, containers
  }
}

namespace {

template <class Real>
Real ReadReal(const Value* v) {
  if (!v) return 0;
  switch (v->kind) {
    case Kind::Integer:
      return static_cast<Real>(v->integer);
    case Kind::Unsigned:
      return static_cast<Real>(v->natural);
    case Kind::Float:
    case Kind::String: {
      // from_chars rounds the decimal text straight to Real, never through double first.
      Real r = 0;
      return ParseWhole(v->text, r) ? r : 0;
    }
    default:
      return 0;
  }
}

}  // namespace

float JsonNode::AsFloat() const {
  return ReadReal<float>(value_.get());
}
double JsonNode::AsDouble() const {
  return ReadReal<double>(value_.get());
}

std::string JsonNode::AsString() const {
  if (!value_) return {};
  switch (value_->kind) {
    case Kind::Bool:
      return value_->boolean ? "true" : "false";
    case Kind::Integer:
      return std::to_string(value_->integer);
    case Kind::Unsigned:
      return std::to_string(value_->natural);
    case Kind::Float:
    case Kind::String:
      return value_->text;
    default:
      return {};
  }
}

}  // namespace kg
