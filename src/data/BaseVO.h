#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/store/Json.h"

// Base of the seven table readers. A text is one JSON object whose "data" member is the array of
// rows; row i becomes record i. Other members of the root are ignored.
class BaseVO {
 public:
  virtual ~BaseVO() = default;

  // After a parse, the row array; a null node when the text has no "data" (that is no rows).
  kg::JsonNode data;

  // Parses the text into `data` without building records.
  // Throws kg::JsonError for text that is not JSON, kg::TableError for a "data" that is not an
  // array of row objects.
  void LoadData(std::string_view dataJson);

  // The text resource at PathData, looked up among the tables built into the program by its last
  // name ("Data/Stage" is assets/tables/Stage.json). Nothing is read from disk, so no path can
  // reach outside the tables. Throws kg::TableError when there is no such table.
  void ReadData(const std::string& PathData);

 protected:
  // How messages name this reader's table: "idle table", "tournament table", ...
  virtual std::string_view TableName() const = 0;

  // The builder every reader shares: parse, keep the rows in `data`, and fill one record per
  // row, in array order, with readRow(row, record).
  //
  // The game scene hands the same built-in texts to the same readers at every load, and the
  // parse is most of a reload's cost, so the records of the last text built are kept and a text
  // equal to it byte for byte is served from them. Any other text is parsed and checked afresh;
  // one that fails leaves the kept records as they were.
  template <class Record, class ReadRow>
  std::vector<Record> BuildRecords(std::string_view dataJson, ReadRow readRow) {
    if (built_.records && built_.type == &typeid(Record) && built_.text == dataJson) {
      data = built_.rows;
      return *static_cast<const std::vector<Record>*>(built_.records.get());
    }
    LoadData(dataJson);
    auto records = std::make_shared<std::vector<Record>>(data.Count());
    for (std::size_t i = 0; i < records->size(); ++i) readRow(data.At(i), (*records)[i]);
    Keep(dataJson, &typeid(Record), records);
    return *records;
  }

 private:
  void KeepRows(std::string_view text, std::string_view source);
  void Keep(std::string_view text, const std::type_info* type, std::shared_ptr<const void> records);

  struct Built {
    std::string text;
    const std::type_info* type = nullptr;
    kg::JsonNode rows;
    std::shared_ptr<const void> records;  // a std::vector<*type>
  };
  Built built_;
};
