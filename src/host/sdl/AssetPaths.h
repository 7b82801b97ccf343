#pragma once
// Where the window host finds the project's sprites and sounds at run time.
#include <filesystem>

namespace kg::host {

// The `assets` directory: $KG_ASSETS when set, else the first of these that holds `sprites`:
// beside the binary and up to two levels above it, the working directory and its parents, and
// the source tree the binary was built from. Empty when none is found (the host then draws
// sprites as flat shapes and logs it once).
const std::filesystem::path& AssetRoot();
// For tests and tools that know better than the search.
void SetAssetRoot(std::filesystem::path root);

}  // namespace kg::host
