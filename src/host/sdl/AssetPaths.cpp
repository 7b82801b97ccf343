/*
 * Resolves the asset directory once and serves it from one process-wide slot. AssetRoot fills the
 * slot by searching on first use, while SetAssetRoot overwrites it, before or after that search.
 */
#include "host/sdl/AssetPaths.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

namespace kg::host {

namespace {

std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> root;
  return root;
}

bool HasSprites(const std::filesystem::path& dir) {
  // The error_code form makes an unreadable candidate count as missing instead of throwing.
  std::error_code ec;
  return std::filesystem::is_directory(dir / "sprites", ec);
}

std::filesystem::path Search() {
  // An explicit setting wins without the check for sprites.
  if (const char* env = std::getenv("KG_ASSETS"); env && *env) return env;
  std::vector<std::filesystem::path> candidates;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path dir = exe.parent_path();
    for (int i = 0; i < 3 && !dir.empty(); ++i, dir = dir.parent_path())
      candidates.push_back(dir / "assets");
  }
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  for (int i = 0; !ec && i < 5 && !cwd.empty(); ++i) {
    candidates.push_back(cwd / "assets");
    // A root directory is its own parent, so climbing further would repeat it.
    if (cwd == cwd.parent_path()) break;
    cwd = cwd.parent_path();
  }
#ifdef KG_ASSET_DIR
  candidates.emplace_back(KG_ASSET_DIR);
#endif
#ifdef KG_SOURCE_DIR
  candidates.push_back(std::filesystem::path(KG_SOURCE_DIR) / "assets");
#endif
  for (const auto& c : candidates)
    if (HasSprites(c)) return c;
  return {};
}

}  // namespace

const std::filesystem::path& AssetRoot() {
  // An empty result fills the slot too, so a failed search is not repeated.
  if (!Override()) Override() = Search();
  return *Override();
}

void SetAssetRoot(std::filesystem::path root) {
  Override() = std::move(root);
}

}  // namespace kg::host
