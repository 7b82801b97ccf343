/*
 * Gives the dump its three service keys, each with an empty value.
 */
#include "host/headless/DumpExtras.h"

namespace kg::host {

void AddServiceState(nlohmann::json& dump) {
  dump["events"] = nlohmann::json::array();
  dump["ads"] = nlohmann::json::array();
  dump["audio"] = nlohmann::json::object();
}

}  // namespace kg::host
