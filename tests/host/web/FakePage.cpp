// The page's half of the browser's drawing, faked for the tests of the browser host: each call
// written down in PageCalls().
#include "host/web/FakePage.h"

#include <cstdint>
#include <cstdio>

#include "host/web/PageCanvas.h"

namespace kg::test {

// Supplies the page's drawing functions under their C names, so the host's canvas code can run in
// a test without a browser. Most drawing calls append a line of text to one shared list, which a
// test clears, fills by drawing and compares, order included. The list, the smoothing flags and
// the canvas size are function-local statics, made on first use, so references taken to them
// during start-up are valid in whatever order files are initialised.
std::vector<std::string>& PageCalls() {
  static std::vector<std::string> calls;
  return calls;
}
std::vector<int>& PageAffineSmoothing() {
  static std::vector<int> smooth;
  return smooth;
}
int& PageWidth() {
  static int width = 1242;
  return width;
}
int& PageHeight() {
  static int height = 2208;
  return height;
}

}  // namespace kg::test

namespace {

std::vector<std::string>& gCalls = kg::test::PageCalls();
std::vector<int>& gAffineSmooth = kg::test::PageAffineSmoothing();
// Counts up for the whole process and takes back no freed id, so a picture's id depends on the
// sprites made before it.
int nextPicture = 100;

}  // namespace

extern "C" {
int kg_canvas_width() {
  return kg::test::PageWidth();
}
int kg_canvas_height() {
  return kg::test::PageHeight();
}
// Leaves no line, like the end call, so expected lists hold only what comes between.
void kg_canvas_begin(float, float, float, int) {}
void kg_canvas_end() {}
void kg_canvas_layer_record() {
  gCalls.push_back("record");
}
void kg_canvas_layer_end() {
  gCalls.push_back("end");
}
void kg_canvas_layer_put() {
  gCalls.push_back("put");
}
// The casts drop fractions: 5.5 would be written as 5.
void kg_canvas_clip(float x, float y, float w, float h) {
  gCalls.push_back("clip " + std::to_string(static_cast<int>(x)) + ' ' +
                   std::to_string(static_cast<int>(y)) + ' ' + std::to_string(static_cast<int>(w)) +
                   ' ' + std::to_string(static_cast<int>(h)));
}
void kg_canvas_unclip() {
  gCalls.push_back("unclip");
}
// Only the colour is written, padded to eight hex digits; the position is not.
void kg_canvas_rect(float, float, float, float, uint32_t rgba) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "rect %08x", rgba);
  gCalls.push_back(hex);
}
void kg_canvas_round_rect(float, float, float, float, float, uint32_t) {
  gCalls.push_back("round rect");
}
void kg_canvas_ellipse(float, float, float, float, uint32_t) {
  gCalls.push_back("ellipse");
}
void kg_canvas_polygon(const float*, int, uint32_t) {
  gCalls.push_back("polygon");
}
void kg_canvas_capsule(float, float, float, float, float, uint32_t) {
  gCalls.push_back("capsule");
}
void kg_canvas_image(int, float sx, float sy, float sw, float sh, float x, float y, float w,
                     float h, float) {
  char line[128];
  std::snprintf(line, sizeof line, "image %g %g %g %g at %g %g %g %g", sx, sy, sw, sh, x, y, w, h);
  gCalls.push_back(line);
}
void kg_canvas_image_affine(int, float, float, float, float, float, float, float, int smooth) {
  gCalls.push_back("image affine");
  // Kept apart from the text, one entry for each "image affine" line.
  gAffineSmooth.push_back(smooth);
}
void kg_canvas_image_polygon(int, float, float, float, float, const float*, int, float) {}
int kg_sprite_make(const char* name, int w, int h, float, float, float) {
  gCalls.push_back(std::string("sprite ") + name + ' ' + std::to_string(w) + 'x' +
                   std::to_string(h));
  // The name "broken" yields 0 and uses up no id, though its line is still written.
  return std::string(name) == "broken" ? 0 : nextPicture++;
}
int kg_sprite_make_layered(const char* name, const char* overlay, int w, int h, float, float,
                           float) {
  gCalls.push_back(std::string("sprite ") + name + " under " + overlay + ' ' + std::to_string(w) +
                   'x' + std::to_string(h));
  return nextPicture++;
}
int kg_sprite_known(const char* name) {
  return std::string(name) != "unknown";
}
// Ids are not checked: freeing one twice writes two lines.
void kg_picture_free(int id) {
  gCalls.push_back("free " + std::to_string(id));
}
}
