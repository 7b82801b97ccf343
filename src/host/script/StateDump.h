#pragma once
// The state dump and the object list: what tools and tests read of a running game.
#include <iosfwd>
#include <string>

namespace kg {
class Engine;
class Scene;
}  // namespace kg

namespace kg::host {

// The whole state as one JSON text (layout in the README's "State dump").
std::string DumpState(const Engine& engine);
// Writes the dump to FILE, or standard output for "-". Throws std::runtime_error naming the file
// when it cannot be written.
void WriteDump(const Engine& engine, const std::string& file);
// One line per object: PATH<TAB>Component,Component<TAB>onClick=Type.Operation (last column only
// for wired controls).
void ListObjects(const Scene& scene, std::ostream& out);

}  // namespace kg::host
