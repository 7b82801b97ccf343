/*
 * Turns a table's text into checked rows and holds the last result for reuse. LoadData and
 * ReadData differ only in where the text comes from and in the name that errors carry; both end in
 * KeepRows, which parses and validates. BuildRecords in the header calls LoadData, then hands its
 * records to Keep.
 */
#include "data/BaseVO.h"

#include "data/KeyConfig.h"
#include "data/TableError.h"

namespace kg::embedded {
std::string_view Table(std::string_view name);
}

namespace {

std::string KindOf(const kg::JsonNode& node) {
  if (node.IsArray()) return "an array";
  if (node.IsObject()) return "an object";
  if (node.IsString()) return "a string";
  if (node.IsNumber()) return "a number";
  if (node.IsBool()) return "a boolean";
  return "null";
}

}  // namespace

void BaseVO::LoadData(std::string_view dataJson) {
  KeepRows(dataJson, TableName());
}

void BaseVO::ReadData(const std::string& PathData) {
  std::string_view name = PathData;
  // "Data/Stage.json" becomes "Stage": the folders go first, then the extension. A dot in first
  // place is kept, or the name would be empty.
  if (const std::size_t slash = name.find_last_of('/'); slash != name.npos)
    name.remove_prefix(slash + 1);
  if (const std::size_t dot = name.rfind('.'); dot != name.npos && dot > 0)
    name = name.substr(0, dot);
  const std::string_view text = kg::embedded::Table(name);
  if (text.empty())
    throw kg::TableError("text resource \"" + PathData + "\": no table named \"" +
                         std::string(name) + "\" is built in; add assets/tables/" +
                         std::string(name) + ".json and rebuild");
  KeepRows(text, PathData);
}

void BaseVO::Keep(std::string_view text, const std::type_info* type,
                  std::shared_ptr<const void> records) {
  built_.text.assign(text);
  built_.type = type;
  // Takes the rows from the member, so KeepRows must have run on this same text just before.
  built_.rows = data;
  built_.records = std::move(records);
}

void BaseVO::KeepRows(std::string_view text, std::string_view source) {
  const std::string where(source);
  kg::JsonNode root;
  try {
    root = kg::JsonNode::Parse(text);
  } catch (const kg::JsonError& e) {
    throw kg::JsonError(where + ": " + e.what());
  }
  kg::JsonNode rows = root[KeyConfig::data];
  if (!rows.IsNull() && !rows.IsArray())
    throw kg::TableError(where + ": member \"data\" must be an array of rows, found " +
                         KindOf(rows));
  for (std::size_t i = 0; i < rows.Count(); ++i)
    if (!rows.At(i).IsObject())
      throw kg::TableError(where + ": row " + std::to_string(i) +
                           " must be an object of members, found " + KindOf(rows.At(i)) +
                           "; each element of \"data\" is one {...} row");
  // Assigned last, once every row has passed, so a text that throws leaves the earlier rows in
  // place.
  data = std::move(rows);
}
