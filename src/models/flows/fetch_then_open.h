// Fetches what a screen shows, then opens it; or, quietly, fetches and only tells. The requests leave as one batch, so
// the flow waits behind another feature's batch instead of being lost, and nothing but the flow itself remembers it.
//
//   FetchThenOpen(*this, quiet ? Showing::QUIET : Showing::OPEN)
//       .syncClock()
//       .fetch(request(*this, pb::CSSevenDayCmd_Fetch), [this](const FetchRsp& reply) { onFetch(reply); })
//       .lookUpDrops([this] { return dropsOnShow(); })
//       .onFailure([this](int result) { onFetchRefused(result); })
//       .then([] { sendNotification(NOTI_SEVEN_DAY_CHANGE, 0); })
//       .open([this] { return SEVEN_DAY_LAYER.with({day, page}); })
//       .start();
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "frame/request.h"
#include "frame/route.h"

namespace tarvo {

// OPEN shows the busy indicator and ends by opening the screen; QUIET does neither.
enum class Showing { OPEN, QUIET };

class FetchThenOpen {
 public:
  explicit FetchThenOpen(const Owner& owner, Showing showing = Showing::OPEN);

  bool isQuiet() const { return showing_ == Showing::QUIET; }

  // Asks for the server's time along with the rest.
  FetchThenOpen& syncClock();

  // The handler gets the reply, as with Request::send(), before anything of the ending runs.
  template <typename RequestBlock, typename ReplyBlock, typename Handler = detail::Ignore>
  FetchThenOpen& fetch(Request<RequestBlock, ReplyBlock> fetch, Handler on_reply = {}) {
    fetch.quietly(isQuiet()).onFailure([state = state_](int result) { state->refused(result); });
    fetch.addTo(batch_, std::move(on_reply));
    return *this;
  }

  // Once every reply has come: the drops whose contents the screen shows, looked up before the ending.
  FetchThenOpen& lookUpDrops(std::function<std::vector<int>()> drop_ids);

  // The first refusal or lost reply ends the flow before its ending, once; without a handler a refusal goes to the
  // shared error display.
  FetchThenOpen& onFailure(std::function<void(int)> handler);

  // The ending, in this order: what to tell, whether quiet or not, and then the screen to open, unless quiet. The view
  // is asked for when it is due, and may be none.
  FetchThenOpen& then(std::function<void()> done);
  FetchThenOpen& open(std::function<std::optional<ViewRequest>()> view);
  FetchThenOpen& open(ViewRequest view);

  // Sends the batch. False when the game connection is down; the failure path then runs in the next frame.
  bool start();

 private:
  struct State : std::enable_shared_from_this<State> {
    void refused(int result);
    void finish();
    void end();

    OwnerRef owner;
    bool quiet = false;
    bool over = false;
    std::optional<int> failure;
    std::function<std::vector<int>()> drop_ids;
    Callback<int> on_failure;
    Callback<> done;
    std::function<std::optional<ViewRequest>()> view;
  };

  const Owner& owner_;
  Showing showing_;
  std::shared_ptr<State> state_;
  Batch batch_;
};

}  // namespace tarvo
