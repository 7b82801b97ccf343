/*
 * Copies the recorded analytics events, ad events and audio plays into the dump, in the order
 * their services hold them.
 */
#include "host/script/DumpExtras.h"

#include "platform/audio/AudioListener.h"
#include "platform/sdk/Services.h"

namespace kg::host {

void AddServiceState(nlohmann::json& dump) {
  using nlohmann::json;
  json events = json::array();
  // JsonLine gives text, so it is parsed back; otherwise each event would appear in the dump as
  // one quoted string instead of an object. A line that is not valid JSON makes parse throw.
  for (const auto& e : Services::Analytics().events())
    events.push_back(json::parse(Analytics::JsonLine(e)));
  dump["events"] = std::move(events);
  // The memory keeps the latest events only: how many older ones the dump cannot show.
  dump["eventsDropped"] = Services::Analytics().dropped();

  json ads = json::array();
  for (const auto& r : Services::Ads().record())
    ads.push_back({{"t", r.t}, {"unit", r.unit}, {"kind", r.kind}, {"event", r.event}});
  dump["ads"] = std::move(ads);

  json plays = json::array();
  for (const auto& p : AudioListener::Plays())
    plays.push_back({{"clip", p.clip},
                     {"source", p.source},
                     {"t", p.time},
                     {"oneShot", p.oneShot},
                     {"volume", p.volume}});
  dump["audio"] = {{"listenerVolume", AudioListener::volume()}, {"plays", std::move(plays)}};
}

}  // namespace kg::host
