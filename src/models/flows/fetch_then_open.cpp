/*
 * Gathers requests into one batch and runs a single ending once they are settled: failure, or
 * drops, then the news, then the view. The builder only fills a shared State, and the callbacks
 * hold that State, so the flow goes on after the builder object is gone. Handlers and ending must
 * be set before start() sends the batch.
 */
#include "models/flows/fetch_then_open.h"

#include "frame/error_display.h"
#include "models/bag/drop_proxy.h"
#include "models/clock/msg_server_proxy.h"

namespace tarvo {

FetchThenOpen::FetchThenOpen(const Owner& owner, Showing showing)
    : owner_(owner), showing_(showing), state_(std::make_shared<State>()) {
  state_->owner = owner;
  state_->quiet = isQuiet();
}

FetchThenOpen& FetchThenOpen::syncClock() {
  retrieveMsgServerProxy().buildReqServerTime(batch_, isQuiet());
  return *this;
}

FetchThenOpen& FetchThenOpen::lookUpDrops(std::function<std::vector<int>()> drop_ids) {
  state_->drop_ids = std::move(drop_ids);
  return *this;
}

FetchThenOpen& FetchThenOpen::onFailure(std::function<void(int)> handler) {
  state_->on_failure = {owner_, std::move(handler)};
  return *this;
}

FetchThenOpen& FetchThenOpen::then(std::function<void()> done) {
  state_->done = {owner_, std::move(done)};
  return *this;
}

FetchThenOpen& FetchThenOpen::open(std::function<std::optional<ViewRequest>()> view) {
  state_->view = std::move(view);
  return *this;
}

FetchThenOpen& FetchThenOpen::open(ViewRequest view) {
  return open([view = std::move(view)]() -> std::optional<ViewRequest> { return view; });
}

bool FetchThenOpen::start() {
  // The owner holds the ending: once it has gone, the batch's completion does not run.
  const auto state = state_;
  return sendBatch(
      owner_, std::exchange(batch_, {}), [state] { state->finish(); }, [state] { state->refused(NO_REPLY); });
}

// The first failure is kept and later ones do not replace it. A refusal is merely recorded here
// and acted on in finish(), while a lost reply ends the flow at once.
void FetchThenOpen::State::refused(int result) {
  if (!failure) failure = result;
  // A lost link also fails the batch; its entries have told first.
  if (result == NO_REPLY) finish();
}

void FetchThenOpen::State::finish() {
  // A lost entry and the failed batch can both arrive here; the flag lets the first through.
  if (std::exchange(over, true)) return;
  if (failure) {
    if (on_failure) return on_failure(*failure);
    if (*failure != NO_REPLY) showErrorInfo(*failure);
    return;
  }
  if (!drop_ids) return end();
  DropBatch drops;
  for (const int id : drop_ids()) drops.add(id);
  DropIdProxy& lookup = retrieveDropProxy();
  // The callback belongs to the drop proxy, not to the flow's owner, which is why end() must ask
  // whether the owner still lives. Holding `self` keeps the State until then.
  lookup.fetch(std::move(drops), {lookup, [self = shared_from_this()] { self->end(); }});
}

void FetchThenOpen::State::end() {
  if (!owner.alive()) return;
  done();
  if (quiet || !view) return;
  if (const auto request = view()) openView(*request);
}

}  // namespace tarvo
