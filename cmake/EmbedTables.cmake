# Writes every assets/tables/NAME.json into one C++ source as raw string literals, so the game
# carries its balance tables inside the binary. Looked up by file stem at run time.
file(GLOB tables "${DIR}/*.json")
list(SORT tables)
set(body "// Generated from assets/tables at build time. Do not edit.\n#include <string_view>\n#include <utility>\n\nnamespace kg::embedded {\n\nstatic const std::pair<std::string_view, std::string_view> kTables[] = {\n")
foreach(path ${tables})
  get_filename_component(stem "${path}" NAME_WE)
  file(READ "${path}" text)
  string(APPEND body "  {\"${stem}\", R\"kgtable(${text})kgtable\"},\n")
endforeach()
string(APPEND body "  {\"\", \"\"},  // keeps the array non-empty\n};\n\nstd::string_view Table(std::string_view name) {\n  for (const auto& [key, text] : kTables)\n    if (!key.empty() && key == name) return text;\n  return {};\n}\n\n}  // namespace kg::embedded\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
