#include "battle/core/battle_event_pool.h"

#include <algorithm>
#include <string>

#include "base/log.h"
#include "base/mdebug.h"

namespace tarvo {

BattleEventPool::BattleEventPool() = default;
BattleEventPool::~BattleEventPool() = default;

bool BattleEventPool::add(const EventId& event, const Owner& owner, std::optional<EventSubject> subject,
                          Pooled<const Handler> handler) {
  OwnerFile& file = owners_[&owner];
  // An owner that has heard nothing here yet, or one that has since gone and left its place to another.
  if (file.registrations.empty() || !file.owner.is(owner)) file = {++handler_id_cursor_, OwnerRef(owner), {}};
  if (std::ranges::count(file.registrations, &event, &Registration::event) > 0) {
    mdebug::dumpTrace(fmt::format("event {} handler id {} is not null!", event.name, file.id));
    return false;
  }
  Lists* lists = lists_.find(&event);
  if (!lists) lists = &lists_.tryEmplace(&event, Lists{.event = &event});
  if (subject) {
    noteHeard(*lists, *subject);
    keepGate(*lists);
  }
  List& list = subject ? lists->about[*subject] : lists->every;
  const std::uint64_t born = clock_++;
  list.entries.push_back({.born = born, .id = file.id, .owner = file.owner, .handler = std::move(handler)});
  keepGate(list);
  file.registrations.push_back({&event, subject, born});
  return true;
}

void BattleEventPool::noteHeard(Lists& lists, const EventSubject& subject) {
  if (lists.heard_bit == 0) lists.heard_bit = static_cast<std::uint8_t>(1U << std::min(heard_events_++, 7));
  const std::uint8_t bit = lists.heard_bit;
  const auto place = static_cast<std::size_t>(static_cast<std::uint32_t>(subject.unit));
  if (subject.role == EventSubject::Role::CAMP || place >= HEARD_UNITS) {
    heard_elsewhere_ |= bit;
    return;
  }
  if (place >= heard_about_units_.size()) heard_about_units_.resize(place + 1);
  heard_about_units_[place] |= bit;
}

// The first firing of a slotted event binds the slot's gate to its lists, made here if nobody has listened yet. The
// firings of another event given the same slot find their lists in the table.
BattleEventPool::Lists* BattleEventPool::bindSlot(const EventId& event, std::size_t slot) {
  Gate& gate = gates_[slot];
  if (gate.event) return lists_.find(&event);
  Lists& lists = lists_.tryEmplace(&event, Lists{.event = &event});
  gate.event = &event;
  slotted_[slot] = &lists;
  lists.every.slot = static_cast<std::int8_t>(slot);
  keepGate(lists);
  return &lists;
}

void BattleEventPool::keepGate(const List& list) {
  if (list.slot < 0) return;
  Gate& gate = gates_[static_cast<std::size_t>(list.slot)];
  gate.open = static_cast<std::uint8_t>(list.entries.empty() ? gate.open & ~LISTENED : gate.open | LISTENED);
}

void BattleEventPool::keepGate(const Lists& lists) {
  keepGate(lists.every);
  if (lists.every.slot < 0) return;
  Gate& gate = gates_[static_cast<std::size_t>(lists.every.slot)];
  gate.open = static_cast<std::uint8_t>(lists.unsettled == 0 ? gate.open & ~UNSETTLED : gate.open | UNSETTLED);
  gate.heard_bit = lists.heard_bit;
}

void BattleEventPool::unRegisterEvent(const Owner& owner) {
  const auto found = owners_.find(&owner);
  if (found == owners_.end()) return;
  if (found->second.owner.is(owner)) {
    for (const Registration& registration : found->second.registrations) withdraw(registration);
  }
  owners_.erase(found);
  ++clock_;
}

void BattleEventPool::unRegisterEvent(const EventId& event, const Owner& owner) {
  const auto found = owners_.find(&owner);
  if (found == owners_.end() || !found->second.owner.is(owner)) return;
  ShortList<Registration, 4>& registrations = found->second.registrations;
  const auto heard = std::ranges::find(registrations, &event, &Registration::event);
  if (heard == registrations.end()) return;
  withdraw(*heard);
  registrations.erase(heard);
  if (registrations.empty()) owners_.erase(found);
  ++clock_;
}

void BattleEventPool::refileUnderCamp(const EventId& event, const Owner& owner, int camp) {
  const auto found = owners_.find(&owner);
  if (found == owners_.end() || !found->second.owner.is(owner)) return;
  const ShortList<Registration, 4>& registrations = found->second.registrations;
  const auto heard = std::ranges::find(registrations, &event, &Registration::event);
  if (heard == registrations.end()) return;
  const Move moving{&owner, &event, heard->born, camp};
  if (firings_ == 0) return move(moving);
  moves_.push_back(moving);
  Lists& lists = *listsOf(event);
  ++lists.unsettled;
  keepGate(lists);
}

// Moves a handler between camps' lists, where it takes its place by the order of registration. Only while no firing
// runs, which could be walking either list.
void BattleEventPool::move(const Move& moving) {
  const auto found = owners_.find(moving.owner);
  if (found == owners_.end()) return;
  ShortList<Registration, 4>& registrations = found->second.registrations;
  const auto heard = std::ranges::find_if(registrations, [&](const Registration& registration) {
    return registration.event == moving.event && registration.born == moving.born;
  });
  const EventSubject subject = EventSubject::ofCamp(moving.camp);
  if (heard == registrations.end() || heard->subject == subject) return;
  List* from = listOf(*heard);
  if (!from) return;
  const auto entry = std::ranges::lower_bound(from->entries, moving.born, {}, &Entry::born);
  if (entry == from->entries.end() || entry->born != moving.born || entry->gone != STILL_THERE) return;
  Entry moved = std::move(*entry);
  from->entries.erase(entry);
  Lists& lists = *listsOf(*moving.event);
  noteHeard(lists, subject);
  std::vector<Entry>& to = lists.about[subject].entries;
  to.insert(std::ranges::upper_bound(to, moving.born, {}, &Entry::born), std::move(moved));
  heard->subject = subject;
  keepGate(lists);
}

void BattleEventPool::settle() {
  for (const Move& moving : std::exchange(moves_, {})) {
    move(moving);
    Lists& lists = *listsOf(*moving.event);
    lists.unsettled = 0;
    keepGate(lists);
  }
}

BattleEventPool::Lists* BattleEventPool::listsOf(const EventId& event) { return lists_.find(&event); }

BattleEventPool::List* BattleEventPool::listOf(const Registration& registration) {
  Lists* lists = listsOf(*registration.event);
  if (!lists) return nullptr;
  return registration.subject ? lists->about.find(*registration.subject) : &lists->every;
}

// Marks the entry as gone from now on; a firing that has already begun still reaches it.
void BattleEventPool::withdraw(const Registration& registration) {
  List* list = listOf(registration);
  if (!list) return;
  const auto entry = std::ranges::lower_bound(list->entries, registration.born, {}, &Entry::born);
  if (entry == list->entries.end() || entry->born != registration.born || entry->gone != STILL_THERE) return;
  entry->gone = clock_;
  ++list->dropped;
  sweepLater(*list);
}

// Sweeps a list once a quarter of it is gone, so that withdrawing costs a constant share of a sweep, and firings walk
// past few of the gone.
void BattleEventPool::sweepLater(List& list) {
  if (list.dropped * 4 <= list.entries.size()) return;
  if (firings_ == 0) return sweep(list);
  if (!std::exchange(list.pending, true)) sweeps_.push_back(&list);
}

void BattleEventPool::sweep(List& list) {
  std::erase_if(list.entries, [](const Entry& entry) { return entry.gone != STILL_THERE || !entry.owner.alive(); });
  list.dropped = 0;
  list.pending = false;
  keepGate(list);
}

void BattleEventPool::sweepPending() {
  for (List* list : std::exchange(sweeps_, {})) sweep(*list);
}

// Firings.

BattleEventPool::Firing::Firing(BattleEventPool& pool, Lists& lists, const Reach& reach)
    : pool_(pool), lists_(lists), began_(pool.clock_) {
  for (std::size_t each = 0; each < reach.count; ++each) begin(*reach.lists[each]);
  // One that reaches no handler is not counted: it can call nothing, nor put off a withdrawal or a move, and it is not
  // the end of a firing that has.
  counted_ = reachesAny();
  if (counted_) ++pool_.firings_;
}

void BattleEventPool::Firing::settleAfterFirings() {
  if (!pool_.moves_.empty()) pool_.settle();
  if (!pool_.sweeps_.empty()) pool_.sweepPending();
}

void BattleEventPool::Firing::reachesTooMany() { logError("[BattleEventPool] a firing reaches too many lists"); }

// A handler filed by camp is waiting to move: from here on the firing reaches the handlers of every camp, whose own
// tests then tell, as if none were filed by camp.
void BattleEventPool::Firing::reachEveryCamp() {
  every_camp_ = true;
  for (auto& [subject, list] : lists_.about) {
    if (subject.role != EventSubject::Role::CAMP) continue;
    const auto cursor_of = [&list](const Cursor& cursor) { return cursor.list == &list; };
    if (std::any_of(cursors_.begin(), cursors_.begin() + static_cast<std::ptrdiff_t>(count_), cursor_of)) continue;
    const auto after = std::ranges::lower_bound(list.entries, passed_, {}, &Entry::born);
    begin(list, static_cast<std::size_t>(after - list.entries.begin()));
  }
}

// Entries registered since the firing began stand after its end in each list, so a walk stops there. Several lists
// are merged by the order of registration.
const BattleEventPool::Handler* BattleEventPool::Firing::nextMerged() {
  if (lists_.unsettled > 0 && !every_camp_) reachEveryCamp();
  while (true) {
    Cursor* earliest = count_ == 1 ? &cursors_[0] : nullptr;
    if (!earliest) {
      std::uint64_t earliest_born = began_;
      for (std::size_t each = 0; each < count_; ++each) {
        Cursor& cursor = cursors_[each];
        const std::vector<Entry>& entries = cursor.list->entries;
        if (cursor.place < entries.size() && entries[cursor.place].born < earliest_born) {
          earliest = &cursor;
          earliest_born = entries[cursor.place].born;
        }
      }
      if (!earliest) return nullptr;
    }
    const std::vector<Entry>& entries = earliest->list->entries;
    if (earliest->place >= entries.size()) return nullptr;
    const Entry& entry = entries[earliest->place++];
    if (entry.born >= began_) return nullptr;
    passed_ = entry.born + 1;
    if (entry.gone < began_) continue;
    if (entry.owner.alive()) return entry.handler.get();
    dropFrom(*earliest->list);
  }
}

void BattleEventPool::Firing::dropFrom(List& list) {
  ++list.dropped;
  pool_.sweepLater(list);
}

void BattleEventPool::debug() const {
  logInfo("event pool begin -----------------");
  std::vector<const Lists*> events;
  for (const auto& [event, lists] : lists_) events.push_back(&lists);
  std::ranges::sort(events, {}, [](const Lists* lists) { return lists->event->name; });
  for (const Lists* lists : events) {
    std::vector<const Entry*> entries;
    const auto gather = [&](const List& list) {
      for (const Entry& entry : list.entries) {
        if (entry.gone == STILL_THERE && entry.owner.alive()) entries.push_back(&entry);
      }
    };
    gather(lists->every);
    for (const auto& [subject, list] : lists->about) gather(list);
    std::ranges::sort(entries, {}, &Entry::born);
    std::string ids;
    for (const Entry* entry : entries) ids += fmt::format("{} ", entry->id);
    if (!ids.empty()) logInfo("[event {}] {}", lists->event->name, ids);
  }
  logInfo("event pool end -----------------");
}

}  // namespace tarvo
