#pragma once
// A fake of the page's half of the browser's drawing (web/library.js, host/web/PageCanvas.h) for
// the browser host's tests: each call the host makes is written down, one line a call.
#include <string>
#include <vector>

namespace kg::test {

std::vector<std::string>& PageCalls();
// The `smooth` of each turned picture asked for (the calls' "image affine").
std::vector<int>& PageAffineSmoothing();
// The page's canvas, in pixels (1242 x 2208 unless a test sets it).
int& PageWidth();
int& PageHeight();

}  // namespace kg::test
