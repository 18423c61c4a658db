// What the player has newly gained and is shown one reveal at a time, in the order it came: new cards, and spare cards
// that became pieces. Reveals wait unless the newest RevealScope alive lets them run, or showAll() empties the queue.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "frame/facade.h"

namespace tarvo {

enum class Reveal { NEW_CARD, PIECE };

class RevealQueue final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.RevealQueue";
  // Opens the reveal of an id; a reveal that opens nothing leaves the queue to go on at once.
  using Shower = std::function<void(int id)>;

  // The models whose things are revealed say how to show them.
  void setShower(Reveal kind, const Owner& owner, Shower shower);

  // A count from a server is shown this many times at most.
  static constexpr int MOST_COPIES = 30;

  // At the end of the queue, up to MOST_COPIES times; shown at once while reveals run.
  void push(Reveal kind, int id, int count = 1);
  // Takes the first such entry out, as when its thing was shown another way.
  bool remove(Reveal kind, int id);
  bool contains(Reveal kind, int id) const;
  std::vector<int> queued(Reveal kind) const;
  void clear(Reveal kind);

  // A reveal is on screen for as long as `on_screen` lives, or until onRevealGone(): the queue waits for it.
  void markShown(std::weak_ptr<const void> on_screen) { on_screen_ = std::move(on_screen); }
  bool isShowing() const { return !on_screen_.expired(); }
  // Called as a reveal's layer goes, by whoever opened it; the next one shows if reveals run.
  void onRevealGone();

  // Shows what waits now, one after another to the end of the queue, whatever the scopes say.
  void showAll();
  // Shows the first that waits, if nothing is on screen, and leaves the rest waiting.
  void showNext();
  // Whether reveals show as they come.
  bool runs() const;

 private:
  friend class RevealScope;
  struct Entry {
    Reveal kind;
    int id;
  };

  int openScope(bool shows);
  void closeScope(int id);
  void next();
  // Takes the entry, the first of the queue, out and shows it.
  void show(Entry entry);

  std::deque<Entry> entries_;
  std::map<Reveal, Callback<int>> showers_;
  std::vector<std::pair<int, bool>> scopes_;  // by age: the id, and whether reveals run under it
  int last_scope_ = 0;
  std::weak_ptr<const void> on_screen_;
  bool showing_all_ = false;
  bool stepping_ = false;
};

inline RevealQueue& retrieveRevealQueue() { return retrieveProxy<RevealQueue>(); }

// For as long as it lives, reveals run (SHOW) or wait (HOLD), unless a newer scope says otherwise. With no scope they
// wait. A screen keeps one as a member:
//   RevealScope reveals_{RevealScope::HOLD};  // the battle shows its own rewards first
// and a model that switches them from step to step an optional one, which it emplaces and resets.
class RevealScope {
 public:
  enum Mode { SHOW, HOLD };

  explicit RevealScope(Mode mode);
  ~RevealScope();
  RevealScope(const RevealScope&) = delete;
  RevealScope& operator=(const RevealScope&) = delete;

 private:
  RevealQueue& queue_;
  OwnerRef alive_;  // a relogin replaces the queue
  int id_;
};

}  // namespace tarvo
