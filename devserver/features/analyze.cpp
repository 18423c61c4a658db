// What the client reports of a player's way to the recharge store. The stand-in keeps the steps it is told of and
// answers; nothing else reads them.
#include "proto/analyze.h"

#include <algorithm>

#include "devserver/feature.h"
#include "devserver/results.h"

namespace tarvo::devserver {
namespace {

constexpr const char* KNOWN_STEPS[] = {"CSAnalyzeType_OpenRecharge", "CSAnalyzeType_ClickRecharge"};

}  // namespace

void installAnalyze(DevServer& server) {
  server.on(pb::CSAnalyzeCmd_Push, [](Call&, const pb::analyze::PushReq& push, pb::Pad0&) {
    require(std::ranges::count(KNOWN_STEPS, push.type()) > 0, ERR_ILLEGAL_REQ);
  });
}

}  // namespace tarvo::devserver
