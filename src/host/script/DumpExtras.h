#pragma once
// The parts of the dump that come from the service stand-ins (events, ads, audio).
#include <nlohmann/json.hpp>

namespace kg::host {

void AddServiceState(nlohmann::json& dump);

}  // namespace kg::host
