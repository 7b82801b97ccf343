#pragma once

// Resource paths of the tables. BaseVO::ReadData resolves a path by its last name ("Stage").
class DataConfig {
 public:
  static constexpr const char* PathStage = "Data/Stage";
};
