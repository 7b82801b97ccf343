#include "platform/store/Json.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using kg::JsonError;
using kg::JsonNode;

JsonNode Member(const std::string& valueText) {
  return JsonNode::Parse("{\"m\": " + valueText + "}")["m"];
}

struct NumberCase {
  const char* written;  // the member's value as it stands in the text
  int asInt;
  float asFloat;
};

// How the balance tables read a member: integers from the text as written, floats as decimals.
const NumberCase kNumberCases[] = {
    {"12", 12, 12.0f},
    {"12.0", 0, 12.0f},   // a fraction is not an integer, even a zero one
    {"1.2e1", 0, 12.0f},  // nor is an exponent
    {"12e0", 0, 12.0f},
    {"3", 3, 3.0f},  // a float member written as an integer reads as that number
    {"-7", -7, -7.0f},
    {"-0", 0, 0.0f},
    {"0.1", 0, 0.1f},  // rounded from the text straight to float
    {"2147483647", INT_MAX, 2147483647.0f},
    {"2147483648", 0, 2147483648.0f},  // past the 32-bit range
    {"-2147483648", INT_MIN, -2147483648.0f},
    {"-2147483649", 0, -2147483649.0f},
    {"18446744073709551616", 0, 18446744073709551616.0f},  // past 64 bits: nlohmann's float path
    {"1e39", 0, 0.0f},                                     // does not fit a float
    {"\"12\"", 12, 12.0f},  // a string holding a number reads as the number's text would
    {"\"12.5\"", 0, 12.5f},
    {"\"1,5\"", 0, 0.0f},  // a comma is not a decimal point here
    {"\" 12\"", 0, 0.0f},
    {"\"inf\"", 0, 0.0f},
    {"\"\"", 0, 0.0f},
    {"true", 0, 0.0f},
    {"null", 0, 0.0f},
    {"[1]", 0, 0.0f},
    {"{\"a\": 1}", 0, 0.0f},
};

TEST(JsonNode, ReadsNumbersWithTheTableSemantics) {
  for (const NumberCase& c : kNumberCases) {
    SCOPED_TRACE(c.written);
    const JsonNode node = Member(c.written);
    EXPECT_EQ(node.AsInt(), c.asInt);
    EXPECT_EQ(node.AsFloat(), c.asFloat);
  }
}

TEST(JsonNode, AnAbsentMemberReadsAsNullZeroAndEmpty) {
  const JsonNode root = JsonNode::Parse(R"({"present": 5})");
  for (const JsonNode& absent : {root["missing"], root["present"]["deeper"], root.At(3),
                                 root["present"].At(0), JsonNode()}) {
    EXPECT_TRUE(absent.IsNull());
    EXPECT_FALSE(absent.IsNumber() || absent.IsString() || absent.IsArray() || absent.IsObject());
    EXPECT_EQ(absent.AsInt(), 0);
    EXPECT_EQ(absent.AsFloat(), 0.0f);
    EXPECT_EQ(absent.AsDouble(), 0.0);
    EXPECT_EQ(absent.AsString(), "");
    EXPECT_EQ(absent.Count(), 0u);
  }
}

TEST(JsonNode, DoublesKeepTheirPrecision) {
  EXPECT_EQ(Member("0.1").AsDouble(), 0.1);
  EXPECT_EQ(Member("9007199254740993").AsDouble(), 9007199254740992.0);
  EXPECT_EQ(Member("-1.5e300").AsDouble(), -1.5e300);
  EXPECT_EQ(Member("1e39").AsDouble(), 1e39);
}

TEST(JsonNode, ReadsTextAsWritten) {
  EXPECT_EQ(Member(R"("caf\u00e9 \"12\"")").AsString(), "caf\xc3\xa9 \"12\"");
  EXPECT_EQ(Member("1.50").AsString(), "1.50");
  EXPECT_EQ(Member("-3").AsString(), "-3");
  EXPECT_EQ(Member("true").AsString(), "true");
  EXPECT_EQ(Member("[1, 2]").AsString(), "");
}

TEST(JsonNode, WalksArraysAndObjectsInTextOrder) {
  const JsonNode root = JsonNode::Parse(R"({"b": [10, "x", {"k": 2.5}], "a": null, "c": {}})");
  ASSERT_TRUE(root.IsObject());
  EXPECT_EQ(root.Count(), 3u);
  EXPECT_TRUE(root.At(0).IsArray());  // members by position keep the text's order
  EXPECT_TRUE(root.At(1).IsNull());
  EXPECT_TRUE(root.At(2).IsObject());

  const JsonNode b = root["b"];
  ASSERT_EQ(b.Count(), 3u);
  EXPECT_TRUE(b[0].IsNumber());
  EXPECT_EQ(b[0].AsInt(), 10);
  EXPECT_TRUE(b.At(1).IsString());
  EXPECT_EQ(b[2]["k"].AsFloat(), 2.5f);
  EXPECT_TRUE(b[3].IsNull());
  EXPECT_TRUE(b["k"].IsNull());  // a name on an array finds nothing
  EXPECT_EQ(root["c"].Count(), 0u);
}

TEST(JsonNode, ARepeatedMemberKeepsTheLastValue) {
  const JsonNode root = JsonNode::Parse(R"({"speed": 1, "level": 4, "speed": {"x": [2]}})");
  EXPECT_EQ(root.Count(), 2u);
  EXPECT_EQ(root["speed"]["x"][0].AsInt(), 2);
  EXPECT_EQ(root["level"].AsInt(), 4);
}

TEST(JsonNode, ANodeOutlivesTheRootItCameFrom) {
  JsonNode row;
  {
    const JsonNode root = JsonNode::Parse(R"({"data": [{"speed": 1.25, "name": "first"}]})");
    row = root["data"][0];
  }
  EXPECT_EQ(row["speed"].AsFloat(), 1.25f);
  EXPECT_EQ(row["name"].AsString(), "first");
}

TEST(JsonNode, ReadsPointDecimalsWhateverTheLocale) {
  // Only runs where a comma-decimal locale is installed; the C locale cannot show the fault.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  bool switched = false;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name)) {
      switched = true;
      break;
    }
  if (!switched) GTEST_SKIP() << "no comma-decimal locale installed";
  const JsonNode node = Member("1.5");
  const float f = node.AsFloat();
  const std::string text = node.AsString();
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(text, "1.5");
}

struct BadText {
  const char* text;
  const char* where;   // expected position in the message
  const char* reason;  // a part of the expected reason
};

TEST(JsonNode, InvalidTextFailsWithItsPosition) {
  const BadText cases[] = {
      {"", "line 1, column 0", "unexpected end of input"},
      {"{\"data\": [1, 2,]}", "line 1, column 16", "unexpected ']'"},
      {"{\n  \"data\": [\n    {\"speed\": 1.}\n  ]\n}", "line 3, column 17",
       "expected digit after '.'"},
      {"{\"a\": 1} trailing", "line 1, column 12", "expected end of input"},
      {"{\"a\": 1e400}", "line 1, column 11", "number overflow"},
      {"{'a': 1}", "line 1, column 2", "invalid literal"},
  };
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      JsonNode::Parse(c.text);
      ADD_FAILURE() << "parsed without error";
    } catch (const JsonError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.where), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
      EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
    }
  }
}

TEST(JsonNode, RefusesNestingDeeperThanItCanUnwind) {
  EXPECT_NO_THROW(JsonNode::Parse(std::string(500, '[') + std::string(500, ']')));
  EXPECT_THROW(JsonNode::Parse(std::string(100000, '[') + std::string(100000, ']')), JsonError);
}

}  // namespace
