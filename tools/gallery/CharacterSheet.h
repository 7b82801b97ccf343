#pragma once
// The character sheet of the gallery (CharacterSheet.cpp lists its rows).
#include <string>

#include "host/sdl/Screenshot.h"

namespace gallery {

// The sheet as a picture (ARGB8888).
kg::host::SurfacePtr DrawCharacterSheet();
// Draws it into a PNG file. Throws std::runtime_error naming the file or the SDL call that
// failed, std::invalid_argument when a clip the sheet shows is missing.
void WriteCharacterSheet(const std::string& file);

}  // namespace gallery
