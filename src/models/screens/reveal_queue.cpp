/*
 * Plays queued reveals one at a time, whether the push comes from a new entry, a scope that opens
 * or closes, or a reveal that goes away. next() is the loop behind these: it hands entries to the
 * shower of their kind until something is on screen, the queue is empty or reveals are held. A
 * shower's layer has to be made known through markShown(), or the loop would not wait for it, and
 * onRevealGone() sets the queue going again.
 */
#include "models/screens/reveal_queue.h"

#include <algorithm>

#include "base/log.h"

namespace tarvo {

void RevealQueue::setShower(Reveal kind, const Owner& owner, Shower shower) {
  showers_[kind] = {owner, std::move(shower)};
}

void RevealQueue::push(Reveal kind, int id, int count) {
  for (int copy = 0; copy < std::min(count, MOST_COPIES); ++copy) entries_.push_back({kind, id});
  if (runs()) next();
}

bool RevealQueue::remove(Reveal kind, int id) {
  const auto found =
      std::ranges::find_if(entries_, [&](const Entry& each) { return each.kind == kind && each.id == id; });
  if (found == entries_.end()) return false;
  entries_.erase(found);
  return true;
}

bool RevealQueue::contains(Reveal kind, int id) const {
  return std::ranges::any_of(entries_, [&](const Entry& each) { return each.kind == kind && each.id == id; });
}

std::vector<int> RevealQueue::queued(Reveal kind) const {
  std::vector<int> ids;
  for (const Entry& each : entries_) {
    if (each.kind == kind) ids.push_back(each.id);
  }
  return ids;
}

void RevealQueue::clear(Reveal kind) {
  std::erase_if(entries_, [kind](const Entry& each) { return each.kind == kind; });
}

void RevealQueue::onRevealGone() {
  on_screen_.reset();
  if (runs()) next();
}

void RevealQueue::showAll() {
  showing_all_ = true;
  next();
}

void RevealQueue::showNext() {
  // Works under HOLD as well. stepping_ keeps a scope opened by the shower from running the rest
  // of the queue.
  if (stepping_ || isShowing() || entries_.empty()) return;
  stepping_ = true;
  show(entries_.front());
  stepping_ = false;
}

bool RevealQueue::runs() const { return showing_all_ || (!scopes_.empty() && scopes_.back().second); }

// A shower may open a layer that at once opens a scope, or closes; the loop, not the recursion, goes on.
void RevealQueue::next() {
  if (stepping_) return;
  stepping_ = true;
  while (runs() && !isShowing() && !entries_.empty()) show(entries_.front());
  // Stays set while a reveal is on screen with others behind it, so that onRevealGone() carries on
  // to the end.
  if (entries_.empty()) showing_all_ = false;
  stepping_ = false;
}

// Taken by value, because pop_front() destroys the entry the caller passed.
void RevealQueue::show(Entry entry) {
  entries_.pop_front();
  const auto shower = showers_.find(entry.kind);
  if (shower == showers_.end() || !shower->second) {
    return logWarn("nothing shows a reveal of kind {}", static_cast<int>(entry.kind));
  }
  shower->second(entry.id);
}

int RevealQueue::openScope(bool shows) {
  scopes_.emplace_back(++last_scope_, shows);
  if (shows) next();
  return last_scope_;
}

void RevealQueue::closeScope(int id) {
  // Removed by id, since scopes need not end in the reverse order of their opening.
  std::erase_if(scopes_, [id](const auto& scope) { return scope.first == id; });
  if (runs()) next();
}

RevealScope::RevealScope(Mode mode)
    : queue_(retrieveRevealQueue()), alive_(queue_), id_(queue_.openScope(mode == SHOW)) {}

RevealScope::~RevealScope() {
  if (alive_.alive()) queue_.closeScope(id_);
}

}  // namespace tarvo
