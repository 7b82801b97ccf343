// The browser's sprite cache keeps its own copy of the looks the interface draws in code (it
// cannot link the window host's SDL code); a look added to one and not the other would show
// in the browser as a flat panel. The two tables must read the same.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The text of `const Drawn kDrawn[] = { ... };` in FILE, without its spaces and line breaks.
std::string DrawnTable(const std::string& file) {
  std::ifstream in(std::string(KG_SOURCE_DIR) + "/" + file);
  std::stringstream s;
  s << in.rdbuf();
  const std::string text = s.str();
  const size_t begin = text.find("const Drawn kDrawn[] = {");
  const size_t end = begin == std::string::npos ? begin : text.find("};", begin);
  if (end == std::string::npos) return "(no kDrawn table in " + file + ")";
  std::string table;
  for (char c : text.substr(begin, end - begin))
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') table += c;
  return table;
}

TEST(WebDrawnLooks, TheBrowsersTableIsTheWindowHostsTable) {
  const std::string window = DrawnTable("src/host/sdl/SpriteCache.cpp");
  EXPECT_NE(window.find("\"panel\""), std::string::npos) << window;
  EXPECT_EQ(DrawnTable("src/host/web/SpriteCache.cpp"), window)
      << "copy the window host's kDrawn table into src/host/web/SpriteCache.cpp";
}

}  // namespace
