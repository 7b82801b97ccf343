#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"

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
  template <class Record, class ReadRow>
  std::vector<Record> BuildRecords(std::string_view dataJson, ReadRow readRow) {
    LoadData(dataJson);
    std::vector<Record> records(data.Count());
    for (std::size_t i = 0; i < records.size(); ++i) readRow(data.At(i), records[i]);
    return records;
  }

 private:
  void KeepRows(std::string_view text, std::string_view source);
};
