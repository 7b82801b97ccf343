// [ClientLook] a client looks the same on his card as on his figure: the card's portrait is drawn
// from the same colours as the look table's row (shirt as his shorts, skin, hair, headband).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/Clients.h"

namespace kg::test {
namespace {

std::string HexOf(const kg::Color& c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  char out[8];
  std::snprintf(out, sizeof out, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return out;
}

// The portraits share one layout: the backdrop, the shirt, the face, the hair, then (for those
// who wear one) the headband as the only rect.
struct Portrait {
  std::vector<std::string> fills;  // in drawing order
  std::string headband;            // empty: none
};

Portrait ReadPortrait(int client) {
  const std::string path = std::string(KG_SOURCE_DIR) + "/assets/sprites/client_portrait" +
                           std::to_string(client) + ".svg";
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  Portrait p;
  auto fillAt = [&svg](size_t from) {
    const size_t at = svg.find("fill=", from);
    return at == std::string::npos ? std::string() : svg.substr(at + 6, 7);
  };
  for (size_t at = svg.find('<', 1); at != std::string::npos; at = svg.find('<', at + 1)) {
    if (svg.compare(at, 2, "</") == 0) continue;
    const std::string fill = fillAt(at);
    if (svg.compare(at, 5, "<rect") == 0)
      p.headband = fill;
    else
      p.fills.push_back(fill);
  }
  return p;
}

TEST(ClientLook, EveryClientsCardPortraitWearsHisFiguresColours) {
  for (int client = 0; client < 10; ++client) {
    SCOPED_TRACE("client " + std::to_string(client));
    const content::FighterLook& look = content::ClientLook(client);
    const Portrait p = ReadPortrait(client);
    ASSERT_GE(p.fills.size(), 4u);
    EXPECT_EQ(p.fills[1], HexOf(look.shorts)) << "shirt";
    EXPECT_EQ(p.fills[2], HexOf(look.skin)) << "skin";
    EXPECT_EQ(p.fills[3], HexOf(look.hair)) << "hair";
    EXPECT_EQ(p.headband, look.headband.a > 0 ? HexOf(look.headband) : "") << "headband";
  }
}

}  // namespace
}  // namespace kg::test
