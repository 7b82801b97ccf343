/*
 * Finds the assets folder by trying an ordered list of candidates and taking the first with a
 * sprites folder inside. ThisProcess gathers the inputs, Candidates turns them into paths without
 * touching the disk, and FindAssets tests them. The result is kept in Current, so later changes of
 * directory or environment do not move the root; SetAssetRoot replaces it.
 */
#include "host/sdl/AssetPaths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace kg::host {

namespace {

// The error_code overload makes a missing or unreadable folder count as false instead of throwing.
bool HasSprites(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_directory(dir / "sprites", ec);
}

std::vector<std::filesystem::path> Candidates(const AssetSearchInputs& in) {
  if (!in.environment.empty()) return {std::filesystem::path(in.environment)};
  std::vector<std::filesystem::path> out;
  if (!in.executable.empty()) {
    const std::filesystem::path bin = in.executable.parent_path();
    std::filesystem::path dir = bin;
    // For /opt/game/bin/run this tries /opt/game/bin/assets, /opt/game/assets and /opt/assets.
    for (int i = 0; i < 3 && !dir.empty(); ++i, dir = dir.parent_path()) {
      out.push_back(dir / "assets");
      // The root directory is its own parent, so without this stop it would be listed again.
      if (dir == dir.parent_path()) break;
    }
    // Normalised as text only: /usr/bin gives /usr/share/knockout-gym/assets.
    out.push_back((bin / ".." / "share" / "knockout-gym" / "assets").lexically_normal());
  }
  std::filesystem::path cwd = in.workingDirectory;
  // At most five folders: the working directory and four parents.
  for (int i = 0; i < 5 && !cwd.empty(); ++i) {
    out.push_back(cwd / "assets");
    if (cwd == cwd.parent_path()) break;
    cwd = cwd.parent_path();
  }
  for (const auto& dir : in.builtIn) out.push_back(dir);
  return out;
}

AssetSearchInputs ThisProcess() {
  AssetSearchInputs in;
  std::error_code ec;
  in.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) in.executable.clear();
  in.workingDirectory = std::filesystem::current_path(ec);
  if (ec) in.workingDirectory.clear();
  // A variable set to nothing counts as unset, so the normal search still runs.
  if (const char* env = std::getenv("KG_ASSETS"); env && *env) in.environment = env;
#ifdef KG_INSTALLED_ASSET_DIR
  in.builtIn.emplace_back(KG_INSTALLED_ASSET_DIR);
#endif
#ifdef KG_ASSET_DIR
  in.builtIn.emplace_back(KG_ASSET_DIR);
#endif
  return in;
}

std::optional<AssetSearch>& Current() {
  static std::optional<AssetSearch> search;
  return search;
}

}  // namespace

AssetSearch FindAssets(const AssetSearchInputs& inputs) {
  AssetSearch search;
  for (auto& candidate : Candidates(inputs)) {
    // Recorded before the test, and copied, because a match is moved into root below.
    search.looked.push_back(candidate);
    if (HasSprites(candidate)) {
      search.root = std::move(candidate);
      break;
    }
  }
  return search;
}

const AssetSearch& ThisGamesAssets() {
  if (!Current()) Current() = FindAssets(ThisProcess());
  return *Current();
}

const std::filesystem::path& AssetRoot() {
  return ThisGamesAssets().root;
}

std::string MissingAssetsMessage() {
  const AssetSearch& search = ThisGamesAssets();
  if (!search.root.empty()) return {};
  if (const char* env = std::getenv("KG_ASSETS"); env && *env)
    return "KG_ASSETS is " + std::string(env) +
           ", which holds no sprites folder; point it at the game's assets folder or unset it";
  std::string message = "cannot find the game's assets (a folder holding sprites/); looked in:";
  for (const auto& dir : search.looked) message += "\n  " + dir.string();
  message += "\nset KG_ASSETS to the assets folder, or reinstall the game";
  return message;
}

// The folder is taken as given, without looking for sprites. Called before the first lookup, it
// also prevents the automatic search.
void SetAssetRoot(std::filesystem::path root) {
  AssetSearch search;
  search.looked.push_back(root);
  search.root = std::move(root);
  Current() = std::move(search);
}

}  // namespace kg::host
