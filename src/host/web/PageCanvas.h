#pragma once
// The page's side of drawing (web/library.js): Canvas 2D calls on the game's canvas, in canvas
// pixels (y down). Pictures (sprites, texts) are offscreen canvases the page keeps by number;
// 0 is never a picture. Shape colours come packed as 0xRRGGBBAA, so the page matches
// the colour of the last fill with one comparison.
#include <cstdint>

extern "C" {
// The canvas's size in device pixels.
int kg_canvas_width();
int kg_canvas_height();
void kg_canvas_begin(float r, float g, float b, int clear);
void kg_canvas_end();
// The bottom layer (Canvas::BeginLayer), an offscreen canvas of the page's size: record starts
// drawing into it (cleared as the frame began), end goes back to the page's canvas and puts the
// layer there; put draws the kept layer on the page's canvas in one copy.
void kg_canvas_layer_record();
void kg_canvas_layer_end();
void kg_canvas_layer_put();
void kg_canvas_clip(float x, float y, float w, float h);
void kg_canvas_unclip();
void kg_canvas_rect(float x, float y, float w, float h, uint32_t rgba);
void kg_canvas_round_rect(float x, float y, float w, float h, float radius, uint32_t rgba);
void kg_canvas_ellipse(float cx, float cy, float rx, float ry, uint32_t rgba);
// `xy`: count points, x then y.
void kg_canvas_polygon(const float* xy, int count, uint32_t rgba);
void kg_canvas_capsule(float ax, float ay, float bx, float by, float radius, uint32_t rgba);
// The part (sx, sy, sw, sh) of picture `id` over the rect, at `alpha`.
void kg_canvas_image(int id, float sx, float sy, float sw, float sh, float x, float y, float w,
                     float h, float alpha);
// Picture `id` through the affine map sending its corners top-left, top-right, bottom-left to
// the given points; `smooth` 0 samples its nearest pixel instead of filtering.
void kg_canvas_image_affine(int id, float x0, float y0, float x1, float y1, float x3, float y3,
                            float alpha, int smooth);
// Picture `id` over the rect, only inside the polygon.
void kg_canvas_image_polygon(int id, float x, float y, float w, float h, const float* xy, int count,
                             float alpha);

// Sprite `name` (loaded by the page before the game starts) rasterised at w x h and multiplied
// by the colour; 0 when there is no such sprite.
int kg_sprite_make(const char* name, int w, int h, float r, float g, float b);
// `name` multiplied by the colour with `overlay` (none when empty) drawn over it as it is, one
// picture; 0 when either is missing.
int kg_sprite_make_layered(const char* name, const char* overlay, int w, int h, float r, float g,
                           float b);
int kg_sprite_known(const char* name);
// Texts: the page measures and sets; the game's text-fitting rule lays them out (WebFonts).
// The width of one line at `px` (bold or not), and the height of a line.
int kg_text_width(const char* text, int px, int bold);
int kg_text_line_height(int px, int bold);
// The lines of `text` (split at its line breaks) set at `px` in the colour, each centred on the
// widest unless `alignLeft`; writes the picture's size.
int kg_text_draw(const char* text, int px, int bold, int alignLeft, float r, float g, float b,
                 int* width, int* height);
void kg_picture_free(int id);
}
