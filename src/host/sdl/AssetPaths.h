#pragma once
// Where the window host finds the game's sprites, sounds and display font at run time.
#include <filesystem>
#include <string>
#include <vector>

namespace kg::host {

// What the search starts from: the running binary, the working directory, $KG_ASSETS, and the
// folders the build knows (the install prefix's share folder, the source tree).
struct AssetSearchInputs {
  std::filesystem::path executable;  // may be empty when /proc is not there
  std::filesystem::path workingDirectory;
  std::string environment;  // $KG_ASSETS; when set it is the only place looked at
  std::vector<std::filesystem::path> builtIn;
};

struct AssetSearch {
  std::filesystem::path root;                 // empty: nothing found
  std::vector<std::filesystem::path> looked;  // every candidate, in the order tried
};

// The first candidate that holds `sprites`: $KG_ASSETS alone when set; else `assets` beside the
// binary and up to two levels above it, `../share/knockout-gym/assets` from the binary's folder
// (an installed or relocated game), the working directory and its parents, then the built-in
// folders.
AssetSearch FindAssets(const AssetSearchInputs& inputs);

// The search for this process, made once.
const AssetSearch& ThisGamesAssets();
// The `assets` directory found for this process (empty when none was found).
const std::filesystem::path& AssetRoot();
// Empty when the assets were found; else one message saying where the game looked and how to
// point it at them, for the host to print before it refuses to start.
std::string MissingAssetsMessage();
// For tests and tools that know better than the search.
void SetAssetRoot(std::filesystem::path root);

}  // namespace kg::host
