// The battle's own event bus. It keeps the rules of the game's pools (base/event_pool.h): handlers run in the order in
// which they were registered, inside the call that fires; a firing calls the handlers that were there when it began,
// as long as their owner is still there; an owner hears an event once. Beside that, a listener may be filed under the
// unit that the event is about, so that the events about other units pass it by, and withdrawing an owner's handlers
// costs what that owner has registered, not what the whole battle has.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "base/event_pool.h"
#include "base/lifetime.h"
#include "battle/core/battle_fwd.h"
#include "battle/core/growing_map.h"
#include "battle/core/pooled.h"
#include "battle/core/short_list.h"

namespace tarvo {

// What an event is about: a unit, by its entity id, in one of its roles there, or a camp.
struct EventSubject {
  enum class Role : std::uint8_t { UNIT, VICTIM, ATTACKER, CAMP };

  int unit = 0;  // 0 for none, which no unit's id is
  Role role = Role::UNIT;
  int camp = 0;  // of the CAMP role

  static EventSubject ofCamp(int camp) { return {.role = Role::CAMP, .camp = camp}; }
  bool operator==(const EventSubject&) const = default;
};

// A unit's entity id; defined with the unit.
int entityIdOf(const BattleUnit& unit);

inline EventSubject aboutUnit(const BattleUnit& unit, EventSubject::Role role = EventSubject::Role::UNIT) {
  return {entityIdOf(unit), role};
}

// The subjects of an event's data, for the listeners filed under one. battle_events.h gives those of its events.
template <typename... Data>
struct EventSubjects {
  static std::array<EventSubject, 0> of(const std::type_identity_t<Data>&...) { return {}; }
};

// The events fired in every hit or tick have a fixed slot in the pool, so that a firing finds on one line of the pool,
// without a search, whether anyone may hear it. battle_events.h gives the slots.
inline constexpr int EVENT_SLOTS = 14;

template <typename... Data>
struct SlottedEvent : Event<Data...> {
  constexpr SlottedEvent(std::string_view event_name, int event_slot) : Event<Data...>(event_name), slot(event_slot) {
    if (event_slot < 0 || event_slot >= EVENT_SLOTS) throw "an event's slot is out of range";  // at compile time
  }

  int slot;
};

class BattleEventPool {
 public:
  BattleEventPool();
  ~BattleEventPool();
  BattleEventPool(const BattleEventPool&) = delete;
  BattleEventPool& operator=(const BattleEventPool&) = delete;

  // The handler takes the event's data, or nothing. Refused, with a trace, if the owner already hears the event.
  template <typename... Data, typename Function>
  bool registerEvent(const Event<Data...>& event, const Owner& owner, Function function) {
    return add(event, owner, std::nullopt, makeHandler<Data...>(std::move(function)));
  }

  // The same, for the events about that subject only: of those, it hears just what registerEvent would have.
  template <typename... Data, typename Function>
  bool registerEventAbout(const Event<Data...>& event, EventSubject subject, const Owner& owner, Function function) {
    return add(event, owner, subject, makeHandler<Data...>(std::move(function)));
  }

  // Files the owner's handler for the event under another camp, in the same place among the others: for a listener
  // filed by camp whose unit has changed camp. Inside a firing, the firings of that event reach the handlers of every
  // camp, as if none were filed by camp, until the last firing ends and the handler has moved.
  void refileUnderCamp(const EventId& event, const Owner& owner, int camp);

  // Withdraws all of an owner's handlers, or its handler for one event.
  void unRegisterEvent(const Owner& owner);
  void unRegisterEvent(const EventId& event, const Owner& owner);

  // Most firings, of hits, heals and changes of health, reach no handler: those end here, in the caller, where the
  // event's place in the table is known when it is built, and only what may reach a handler is called.
  template <typename... Data>
  [[gnu::always_inline]] void fireEvent(const Event<Data...>& event, const std::type_identity_t<Data>&... data) {
    Lists* lists = lists_.find(&event);
    if (!lists) return;
    if (lists->every.entries.empty() && lists->unsettled == 0 &&
        !mayBeHeard(lists->heard_bit, EventSubjects<Data...>::of(data...))) {
      return;
    }
    fireOn<Data...>(*lists, data...);
  }

  // The same for an event in a fixed slot: its gate tells whether anyone may hear it, and the event's lists are found
  // from the slot.
  template <typename... Data>
  [[gnu::always_inline]] void fireEvent(const SlottedEvent<Data...>& event, const std::type_identity_t<Data>&... data) {
    const auto slot = static_cast<std::size_t>(event.slot);
    const Gate& gate = gates_[slot];
    const bool own = gate.event == &event;
    if (own && gate.open == 0 && !mayBeHeard(gate.heard_bit, EventSubjects<Data...>::of(data...))) return;
    if (Lists* lists = own ? slotted_[slot] : bindSlot(event, slot)) fireOn<Data...>(*lists, data...);
  }

  // Logs each event with the ids of its handlers.
  void debug() const;

 private:
  struct Handler {
    virtual ~Handler() = default;
  };
  template <typename... Data>
  struct Typed : Handler {
    virtual void call(const std::type_identity_t<Data>&... data) const = 0;
  };
  template <typename Function, typename... Data>
  struct Holding final : Typed<Data...> {
    explicit Holding(Function held) : function(std::move(held)) {}
    void call(const std::type_identity_t<Data>&... data) const override {
      if constexpr (std::is_invocable_v<Function&, const std::type_identity_t<Data>&...>) {
        function(data...);
      } else {
        function();
      }
    }
    mutable Function function;
  };

  static constexpr std::uint64_t STILL_THERE = std::numeric_limits<std::uint64_t>::max();

  // Entries are kept in the order of `born`, and stay, marked `gone`, until no firing can still reach them.
  struct Entry {
    std::uint64_t born;
    std::uint64_t gone = STILL_THERE;
    int id;  // the owner's
    OwnerRef owner;
    Pooled<const Handler> handler;
  };
  struct List {
    std::vector<Entry> entries;
    std::size_t dropped = 0;  // entries gone, or whose owner was seen gone
    bool pending = false;     // in sweeps_
    std::int8_t slot = -1;    // of the event's list for every subject, when the event holds a slot's gate
  };
  // By the unit's id, never its address, so that the table's probes are the same in every build.
  struct SubjectHash {
    std::uint64_t operator()(const EventSubject& subject) const {
      return static_cast<std::uint32_t>(subject.unit) | static_cast<std::uint64_t>(subject.role) << 32 |
             static_cast<std::uint64_t>(static_cast<std::uint32_t>(subject.camp)) << 40;
    }
  };
  // By the name's length and its last eight letters, not by the address, so that the table's probes are the same in
  // every build: the battle's events share their beginnings, not their ends.
  struct EventHash {
    std::uint64_t operator()(const EventId* event) const {
      const std::string_view name = event->name;
      std::uint64_t tail = 0;
      if (name.size() >= sizeof tail) {
        std::memcpy(&tail, name.data() + name.size() - sizeof tail, sizeof tail);
      } else {
        std::memcpy(&tail, name.data(), name.size());
      }
      return tail ^ name.size();
    }
  };
  struct Lists {
    const EventId* event;
    std::uint8_t heard_bit = 0;  // its bit in the subjects' words, from its first list filed under a subject
    List every;
    GrowingMap<EventSubject, List, SubjectHash> about;
    int unsettled = 0;  // handlers waiting to move to another camp's list
  };
  struct Move {
    const Owner* owner;
    const EventId* event;
    std::uint64_t born;
    int camp;
  };
  struct Registration {
    const EventId* event;
    std::optional<EventSubject> subject;
    std::uint64_t born;
  };
  struct OwnerFile {
    int id;
    OwnerRef owner;
    ShortList<Registration, 4> registrations;
  };

  // The lists with entries that a firing reaches: the event's own list, then those of its subjects in their order.
  struct Reach {
    std::array<List*, 4> lists;
    std::size_t count = 0;
  };
  template <std::size_t N>
  static void reachAbout(Lists& lists, const std::array<EventSubject, N>& subjects, Reach& reach) {
    static_assert(N < 4);
    for (const EventSubject& subject : subjects) {
      List* found = lists.about.find(subject);
      if (found && !found->entries.empty()) reach.lists[reach.count++] = found;
    }
  }

  // The events with a list filed under the subject, by their bits: more, never fewer. A byte a unit, placed by its id
  // as long as ids stay small, keeps a crowd's on a few lines; the first seven events so filed have a bit each, and the
  // others share the last. A camp, or an id out of that range, shares one byte with all others.
  static constexpr std::size_t HEARD_UNITS = std::size_t{1} << 16;
  std::uint8_t heardAbout(const EventSubject& subject) const {
    const auto place = static_cast<std::size_t>(static_cast<std::uint32_t>(subject.unit));
    if (subject.role != EventSubject::Role::CAMP && place < heard_about_units_.size()) return heard_about_units_[place];
    return heard_elsewhere_;
  }
  template <std::size_t N>
  bool mayBeHeard(std::uint8_t heard_bit, const std::array<EventSubject, N>& subjects) const {
    if constexpr (N == 0) {
      return false;
    } else {
      std::uint8_t heard = 0;
      for (const EventSubject& subject : subjects) heard |= heardAbout(subject);
      return (heard & heard_bit) != 0;
    }
  }
  void noteHeard(Lists& lists, const EventSubject& subject);

  template <typename... Data>
  [[gnu::noinline]] void fireOn(Lists& lists, const std::type_identity_t<Data>&... data) {
    Reach reach;
    if (!lists.every.entries.empty()) reach.lists[reach.count++] = &lists.every;
    if (!lists.about.empty()) reachAbout(lists, EventSubjects<Data...>::of(data...), reach);
    if (reach.count == 0 && lists.unsettled == 0) return;
    Firing firing(*this, lists, reach);
    while (const Handler* handler = firing.next()) static_cast<const Typed<Data...>&>(*handler).call(data...);
  }

  // Walks the lists that an event reaches, merged in the order of registration.
  class Firing {
   public:
    Firing(BattleEventPool& pool, Lists& lists, const Reach& reach);
    // The last firing to end settles the moves and sweeps that waited for the firings.
    ~Firing() {
      if (counted_ && --pool_.firings_ == 0) settleAfterFirings();
    }
    Firing(const Firing&) = delete;
    Firing& operator=(const Firing&) = delete;

    // Whether it may call a handler: one of its lists has an entry, or a handler is on its way to another camp.
    bool reachesAny() const { return count_ > 0 || lists_.unsettled > 0; }

    // The next handler to call, or null at the end. A firing that reaches one list, as most do, walks it straight on
    // here, inside the firing's loop; several lists, or a handler on its way to another camp, take the merge.
    const Handler* next() {
      if (count_ != 1 || lists_.unsettled > 0) return nextMerged();
      Cursor& cursor = cursors_[0];
      while (cursor.place < cursor.list->entries.size()) {
        const Entry& entry = cursor.list->entries[cursor.place++];
        if (entry.born >= began_) return nullptr;
        passed_ = entry.born + 1;
        if (entry.gone < began_) continue;
        if (entry.owner.alive()) return entry.handler.get();
        dropFrom(*cursor.list);
      }
      return nullptr;
    }

   private:
    struct Cursor {
      List* list;
      std::size_t place;
    };
    void begin(List& list, std::size_t place = 0) {
      if (place >= list.entries.size()) return;
      if (count_ == cursors_.size()) return reachesTooMany();
      cursors_[count_++] = {&list, place};
    }
    [[gnu::cold]] static void reachesTooMany();
    void settleAfterFirings();
    void reachEveryCamp();
    const Handler* nextMerged();
    // An entry whose owner was seen gone.
    void dropFrom(List& list);

    BattleEventPool& pool_;
    Lists& lists_;
    const std::uint64_t began_;
    std::uint64_t passed_ = 0;  // after the registration of the last entry walked past
    bool every_camp_ = false;
    bool counted_ = false;  // among the pool's firings
    // Only the first `count_` are set: a firing is started for every hit and heal, and clearing all eight would cost
    // more than most firings walk.
    std::array<Cursor, 8> cursors_;
    std::size_t count_ = 0;
  };

  template <typename... Data, typename Function>
  Pooled<const Handler> makeHandler(Function function) {
    return makePooled<const Holding<Function, Data...>>(pool_, std::move(function));
  }

  // A slot's gate: what the test before a firing reads of its event's lists. Its event is the first one fired from the
  // slot; another event given the same slot looks its lists up in the table, as an event without a slot.
  enum GateBits : std::uint8_t {
    LISTENED = 1,  // the list for every subject has entries
    UNSETTLED = 2,
  };
  struct Gate {
    const EventId* event = nullptr;
    std::uint8_t open = 0;  // none of the bits: only those filed under a subject can hear it
    std::uint8_t heard_bit = 0;
  };
  Lists* bindSlot(const EventId& event, std::size_t slot);
  void keepGate(const List& list);
  void keepGate(const Lists& lists);

  bool add(const EventId& event, const Owner& owner, std::optional<EventSubject> subject,
           Pooled<const Handler> handler);
  Lists* listsOf(const EventId& event);
  List* listOf(const Registration& registration);
  void withdraw(const Registration& registration);
  void sweepLater(List& list);
  void sweep(List& list);
  void sweepPending();
  void move(const Move& move);
  void settle();

  // What the test before a firing reads, from the pool's first line on: the subjects' heard bytes, then the gates, the
  // busiest first.
  alignas(64) std::vector<std::uint8_t> heard_about_units_;  // by unit id
  std::uint8_t heard_elsewhere_ = 0;
  std::array<Gate, EVENT_SLOTS> gates_{};

  // Handlers and owners' files come and go with skills and units: they take the room of those gone. Before what it
  // holds, which it outlives.
  ObjectPool pool_;
  GrowingMap<const EventId*, Lists, EventHash> lists_;
  std::pmr::unordered_map<const Owner*, OwnerFile> owners_{&pool_};
  std::vector<List*> sweeps_;                  // waiting for the firings to end
  std::vector<Move> moves_;                    // the same
  std::array<Lists*, EVENT_SLOTS> slotted_{};  // the lists of the event that holds each gate
  int heard_events_ = 0;                       // with a bit
  std::uint64_t clock_ = 0;                    // counts registrations and withdrawals
  int firings_ = 0;                            // running now, one inside another
  int handler_id_cursor_ = 0;
};

}  // namespace tarvo
