/*
 * Declares a feature whose parts meet in one flag on the client: the town fetch sets it when its
 * reply comes, and the mark reads it. The server side keeps a count of the requests it handled.
 */
#include "tests/support/views/throwaway/throwaway_feature.h"

#include "base/runtime.h"
#include "devserver/feature.h"
#include "frame/feature_registry.h"
#include "frame/request.h"
#include "models/player/player_proxy.h"
#include "proto/card.h"

namespace tarvo::throwaway {
namespace {

// What the feature keeps on the client, as a model would.
struct Kept : Owner {
  bool fetched = false;
};

// The stand-in's count lives beside the server, which a test builds once.
int answer_count = 0;

// A player of level 2 is refused with the needed level, 3, passed along; level 3 itself is enough.
Verdict gate() {
  if (retrievePlayerProxy().playerLevel() >= OPEN_LEVEL) return ALLOWED;
  return refuse("HOME_COMING_SYS_LEVEL", OPEN_LEVEL);
}

}  // namespace

bool fetched() { return service<Kept>().fetched; }
int answered() { return answer_count; }

void registerFeature(ViewRegistry&) {
  featureRegistry().listBuilt(NAME);
  declareFeature(NAME, {
                           .gate = gate,
                           .openers = {{.place = std::string(OPENER), .open = [] { openView(THROWAWAY_LAYER); }}},
                           .red_dots = {{.sprite = std::string(MARK), .lit = [] { return service<Kept>().fetched; }}},
                           .town_fetch =
                               [] {
                                 // Sending alone changes nothing: the mark stays dark until the
                                 // reply runs this callback.
                                 request(service<Kept>(), pb::CSCardCmd_GetMoreCardInfo).send([] {
                                   service<Kept>().fetched = true;
                                 });
                               },
                       });
}

void installThrowaway(devserver::DevServer& server) {
  // The count is a global that outlives each server, so installing the handler starts it from
  // zero.
  answer_count = 0;
  server.on(pb::CSCardCmd_GetMoreCardInfo, [](devserver::Call&, const auto&, auto&) { ++answer_count; });
}

}  // namespace tarvo::throwaway
