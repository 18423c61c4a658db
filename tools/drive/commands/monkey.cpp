// A player without a plan, on a network that cannot be trusted.
#include <algorithm>
#include <cctype>
#include <random>

#include "base/strings.h"
#include "battle/match/battle_view.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/widget.h"
#include "frame/feature_registry.h"
#include "models/fight/battle_proxy.h"
#include "models/home/routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "tools/drive/commands/views_without_opener.h"
#include "tools/drive/screen.h"
#include "ui/cards/deck_cell.h"
#include "ui/view_base.h"
#include "ui/view_registry.h"

namespace tarvo::drive {
namespace {

// Longer than any battle lasts, at the monkey's pace.
constexpr int MOST_MOVES_ON_ONE_SCREEN = 2500;
constexpr int TRIES_TO_FIND_A_WIDGET = 12;
constexpr double LONGEST_PAUSE = 0.5;
// A monkey that keeps to a feature goes back to it after so many moves elsewhere.
constexpr int MOST_MOVES_AWAY = 25;
// A battle outlasts a feature's share of a tour's moves, so it is ended after so many moves on it.
constexpr int MOVES_TO_PLAY_A_BATTLE_OUT = 300;

constexpr std::string_view TYPED[] = {"a",      "Brambleton", "12345678", "-1", " ", "<color=red>x</",
                                      "%s%n{}", "勇者",       "'\""};

template <typename Type>
void collectVisible(Node& node, std::vector<Type*>& found) {
  if (!node.isVisible()) return;
  if (auto* typed = dynamic_cast<Type*>(&node)) found.push_back(typed);
  for (const NodePtr& child : node.children()) collectVisible(*child, found);
}

template <typename Type>
std::vector<Type*> allVisible() {
  std::vector<Type*> found;
  collectVisible(director().root(), found);
  return found;
}

std::string openViews() {
  std::string names;
  for (const ViewBase* view : allVisible<ViewBase>()) {
    if (!view->path().empty()) names += " " + view->getShortName();
  }
  return names;
}

const ViewWithoutOpener* withoutOpener(std::string_view path) {
  const auto names = [path](const ViewWithoutOpener& view) {
    return view.path.ends_with('.') ? path.starts_with(view.path) : path == view.path;
  };
  const auto found = std::ranges::find_if(VIEWS_WITHOUT_OPENER, names);
  return found != std::end(VIEWS_WITHOUT_OPENER) ? &*found : nullptr;
}

// Which of the registered views that open by themselves a run reached, and which not, so that runs can be compared;
// those that no player can open are counted apart, with why.
void reportCoverage(const std::set<std::string, std::less<>>& reached) {
  for (const ViewWithoutOpener& view : VIEWS_WITHOUT_OPENER) {
    const auto named = [&view](const auto& entry) { return withoutOpener(entry.first) == &view; };
    if (std::ranges::none_of(viewRegistry().entries(), named)) {
      throw StepFailure(fmt::format("no view is registered as {}, which is listed as having no opener", view.path));
    }
  }
  std::vector<std::string_view> seen;
  std::vector<std::string_view> missed;
  std::vector<std::string> closed;
  for (const auto& [path, entry] : viewRegistry().entries()) {
    if (!entry.sample) continue;
    if (const ViewWithoutOpener* view = withoutOpener(path)) {
      closed.push_back(fmt::format("{}{} ({})", path, reached.contains(path) ? ", reached" : "", view->why));
    } else {
      (reached.contains(path) ? seen : missed).push_back(path);
    }
  }
  fmt::print("Views reached: {} of the {} that a player can open:", seen.size(), seen.size() + missed.size());
  for (const std::string_view path : seen) fmt::print(" {}", path);
  fmt::print("\nViews not reached:");
  for (const std::string_view path : missed) fmt::print(" {}", path);
  fmt::print("\nViews that no player opens: {}:", closed.size());
  for (const std::string& view : closed) fmt::print(" {};", view);
  fmt::print("\n");
}

// A built feature's opener as a report names it: the feature, where it sits and what is tapped there.
std::string openerName(const Feature& feature, const Opener& opener) {
  constexpr std::string_view ENTRIES[] = {"town", "landmark", "portal", "fight modes", "activity menu"};
  const std::string place = opener.place.empty() ? std::to_string(opener.card) : opener.place;
  return fmt::format("{} ({} {})", feature.name, ENTRIES[static_cast<size_t>(opener.entry)], place);
}

template <typename Each>
void eachBuiltOpener(Each each) {
  for (const Feature* feature : featureRegistry().all()) {
    if (!feature->built) continue;
    for (const Opener& opener : feature->declaration.openers) {
      if (opener.open) each(*feature, opener);
    }
  }
}

// Which of the built features' openers a run used, by a tap or a go-to, and which not.
void reportOpeners(const std::set<std::string, std::less<>>& used) {
  std::vector<std::string> missed;
  eachBuiltOpener([&](const Feature& feature, const Opener& opener) {
    if (std::string name = openerName(feature, opener); !used.contains(name)) missed.push_back(std::move(name));
  });
  fmt::print("Openers used: {} of {}:", used.size(), used.size() + missed.size());
  for (const std::string& name : used) fmt::print(" {};", name);
  fmt::print("\nOpeners not used:");
  for (const std::string& name : missed) fmt::print(" {};", name);
  fmt::print("\n");
}

// Whether a view belongs to a feature: its path holds the feature's name, in any case and with or without the
// underscores ("card_drafting" keeps to app.views.carddrafting, "red_envelope" to activity.RedEnvelopes), or it lies in
// the feature's folder where that has a shorter name.
bool belongsTo(std::string_view path, std::string_view feature) {
  constexpr std::pair<std::string_view, std::string_view> FOLDERS[] = {{"master_arena", "app.views.master."},
                                                                       {"hero_soul", "app.views.soul."}};
  for (const auto& [name, folder] : FOLDERS) {
    if (feature == name && path.starts_with(folder)) return true;
  }
  const auto squeezed = [](std::string_view text) {
    std::string kept;
    for (const char letter : text) {
      if (letter != '_') kept += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return kept;
  };
  return squeezed(path).find(squeezed(feature)) != std::string::npos;
}

// A feature to keep to, and which of its openers takes the monkey back to it.
struct Stop {
  std::string feature;
  size_t opener = 0;
};

// Every built feature's every opener, in the order of features.inc: the stops of a tour.
std::vector<Stop> tourStops() {
  std::vector<Stop> stops;
  eachBuiltOpener([&stops](const Feature& feature, const Opener& opener) {
    stops.push_back({feature.name, static_cast<size_t>(&opener - feature.declaration.openers.data())});
  });
  return stops;
}

// The first opener that opens something, as a go-to takes it.
Stop firstStop(std::string_view name) {
  const Feature* feature = featureRegistry().find(name);
  if (feature != nullptr && feature->built) {
    const auto& openers = feature->declaration.openers;
    const auto first = std::ranges::find_if(openers, [](const Opener& opener) { return bool(opener.open); });
    if (first != openers.end()) return {std::string(name), static_cast<size_t>(first - openers.begin())};
  }
  throw StepFailure(fmt::format("no built feature {} has an opener", name));
}

constexpr std::string_view TOUR = "tour";
// One stop of a tour for the whole run, which the seed picks, so that a range of seeds goes deep into each in turn.
constexpr std::string_view ANY = "any";

// Ranked matches and duels end as the fight server decides, replays as their records do.
bool decidedElsewhere(BattleMode mode) {
  constexpr BattleMode ELSEWHERE[] = {MODE_REALTIME, MODE_REPLAY, MODE_REALTIME_REPLAY};
  return std::ranges::find(ELSEWHERE, mode) != std::end(ELSEWHERE);
}

// A button that leads out of a screen, by a word of its name: a close or back button, a battle's pause and the pause's
// exit, a result's confirm, the login's. The back key itself only asks to leave the game.
bool leadsOut(std::string_view name) {
  constexpr std::string_view WAYS_OUT[] = {"close", "back", "exit", "return", "pause", "confirm", "login"};
  for (const std::string& word : split(name, '_')) {
    std::string lower;
    for (const char letter : word) {
      if (!std::isdigit(static_cast<unsigned char>(letter))) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
      }
    }
    if (std::ranges::find(WAYS_OUT, lower) != std::end(WAYS_OUT)) return true;
  }
  return false;
}

// A fighting mode's panel and a portal's card lie on the screens that the town's landmarks open, which a player
// passes on the way there and comes back to.
void openHubOf(const Opener& opener) {
  if (opener.entry == EntryPoint::FIGHT_MODE) openView(FIGHT_MODE_LAYER);
  if (opener.entry == EntryPoint::PORTAL) openView(PORTAL_LAYER);
}

class Monkey {
 public:
  // With a feature named, it keeps to that feature's screens, whose paths hold its name. On a tour it keeps to each
  // built feature's openers in turn, an equal share of the moves each; with any, to the seed's one of those stops.
  Monkey(Driver& driver, unsigned seed, std::string_view feature, int moves) : driver_(driver), random_(seed) {
    if (feature == TOUR) {
      tour_ = tourStops();
      share_ = std::max<size_t>(1, static_cast<size_t>(moves) / std::max<size_t>(1, tour_.size()));
    } else if (feature == ANY) {
      const std::vector<Stop> stops = tourStops();
      if (stops.empty()) throw StepFailure("no built feature has an opener");
      stop_ = stops[seed % stops.size()];
      arriving_ = true;
      note("keeps to {}, opener {}", stop_.feature, stop_.opener + 1);
    } else if (!feature.empty()) {
      stop_ = firstStop(feature);
    }
  }

  void move() {
    nextStop();
    if (oneIn(150)) troubleTheNetwork();
    act();
    // Often the next touch comes at once, into whatever this one has set moving.
    driver_.stepFrame();
    if (!oneIn(3)) driver_.advance(upTo(LONGEST_PAUSE));
    if (director().isQuitting()) {
      note("the game closed; it starts again");
      driver_.client().relaunch();
    }
    tally();
    endALongBattle();
    watchForDeadEnd();
    keepToFeature();
  }

  // A relaunch builds the registry anew, so what it has seen is gathered after each move, and before the first: a
  // result that the first tap closes was reached all the same.
  void tally() {
    for (const ViewBase* view : allVisible<ViewBase>()) {
      if (!view->path().empty()) views_reached_.insert(view->path());
    }
    eachBuiltOpener([this](const Feature& feature, const Opener& opener) {
      if (featureRegistry().wasUsed(opener)) openers_used_.insert(openerName(feature, opener));
    });
  }

  size_t screensSeen() const { return screens_seen_.size(); }
  // Of everything it did and saw, in order: two runs with the same trace went the same way.
  std::uint64_t trace() const { return trace_; }
  const std::set<std::string, std::less<>>& viewsReached() const { return views_reached_; }
  const std::set<std::string, std::less<>>& openersUsed() const { return openers_used_; }

 private:
  template <typename... Args>
  void note(fmt::format_string<Args...> format, Args&&... args) {
    const std::string line = fmt::format(format, std::forward<Args>(args)...);
    logDebug("[monkey] {}", line);
    constexpr std::uint64_t FNV_PRIME = 0x100000001b3;
    for (const char letter : line + '\n') trace_ = (trace_ ^ static_cast<unsigned char>(letter)) * FNV_PRIME;
  }

  void act() {
    if (headingBack() && oneIn(2)) return headBack();
    if (input().hasTextFocus() && !oneIn(3)) return type();
    if (oneIn(4) && playACard()) return;
    switch (below(20)) {
      case 0:
        return pressBack();
      case 1:
        return wheel();
      case 2:
      case 3:
      case 4:
      case 5:
        return dragAway(onAWidget());
      case 6:
      case 7:
      case 8:
        return tap(somewhere());
      default:
        return tap(onAWidget());
    }
  }

  void pressBack() {
    note("presses back");
    input().press(Key::BACK);
  }

  // Out of the screen by one of its ways out that a finger reaches, or by the back key where it sees none.
  void headBack() {
    std::vector<Vec2> ways;
    for (const Widget* widget : allVisible<Widget>()) {
      if (!widget->isTouchEnabled() || !leadsOut(widget->name())) continue;
      if (const Result<Vec2> point = touchPointOf(*widget)) ways.push_back(*point);
    }
    if (ways.empty() || oneIn(8)) return pressBack();
    note("heads back");
    tap(ways[below(ways.size())]);
  }

  void tap(Vec2 point) {
    note("taps {:.0f},{:.0f}", point.x, point.y);
    input().touch(TouchPhase::BEGAN, point);
    driver_.advance(oneIn(20) ? 1 : 0);
    input().touch(TouchPhase::ENDED, point);
  }

  void drag(Vec2 from, Vec2 to) {
    note("drags from {:.0f},{:.0f} to {:.0f},{:.0f}", from.x, from.y, to.x, to.y);
    const int steps = 2 + below(8);
    input().touch(TouchPhase::BEGAN, from);
    for (int step = 1; step <= steps; ++step) {
      driver_.stepFrame();
      input().touch(TouchPhase::MOVED, lerp(from, to, static_cast<double>(step) / steps));
    }
    input().touch(oneIn(10) ? TouchPhase::CANCELLED : TouchPhase::ENDED, to);
  }

  // The far end is drawn after the near one, whatever order a compiler gives a call's arguments.
  void dragAway(Vec2 from) {
    const Vec2 to = somewhere();
    drag(from, to);
  }

  // In a battle, a card of the hand that lights up goes somewhere on the screen, as a child plays: most such drags
  // land on the field, and some battles are won.
  bool playACard() {
    std::vector<Vec2> lit;
    for (const Node* node : select("Panel_CardList/Panel_Touch")) {
      const DeckCell* cell = node->ancestor<DeckCell>();
      if (const Result<Vec2> point = touchPointOf(*node); cell && cell->isLit() && point) lit.push_back(*point);
    }
    if (lit.empty()) return false;
    dragAway(lit[below(lit.size())]);
    return true;
  }

  void wheel() {
    const Vec2 point = somewhere();
    const double notches = upTo(10) - 5;
    note("wheels {:.1f} at {:.0f},{:.0f}", notches, point.x, point.y);
    input().wheel(point, {0, notches});
  }

  void type() {
    if (oneIn(4)) {
      const bool enter = oneIn(2);
      note("presses {}", enter ? "enter" : "backspace");
      return input().press(enter ? Key::ENTER : Key::BACKSPACE);
    }
    const std::string_view text = TYPED[below(std::size(TYPED))];
    note("types {}", text);
    input().type(text);
  }

  // A refused request most often; otherwise a link cut or silenced: the game's, the chat's or the fight relay's.
  void troubleTheNetwork() {
    constexpr std::string_view LINK_TROUBLES[] = {"server cut game", "server silence game", "server cut chat",
                                                  "server cut pvp"};
    const std::string_view trouble =
        !oneIn(4) ? std::string_view("server fail any 1000104") : LINK_TROUBLES[below(std::size(LINK_TROUBLES))];
    note("{}", trouble);
    if (driver_.client().standIn()) driver_.runCommand(split(trouble, ' '));
  }

  // While the tutorial holds the screen, only its circle takes a touch.
  Vec2 onAWidget() {
    if (const auto& circle = input().touchCircle(); circle && !oneIn(4)) return circle->center;
    std::vector<Widget*> widgets = allVisible<Widget>();
    // Where it means to stay, in a battle or on the feature it keeps to, it mostly leaves the ways out alone.
    const bool staying = !headingBack() && (retrieveBattleProxy().loadedFight() || onFeature()) && !oneIn(4);
    std::erase_if(widgets, [staying](const Widget* widget) {
      return !widget->isTouchEnabled() || (staying && leadsOut(widget->name()));
    });
    for (int tries = 0; tries < TRIES_TO_FIND_A_WIDGET && !widgets.empty(); ++tries) {
      const Widget* widget = widgets[below(widgets.size())];
      const Vec2 point = widget->toWorld({upTo(widget->width()), upTo(widget->height())});
      if (input().nodeAt(point) == widget) return point;
    }
    return somewhere();
  }

  // On the screen: the root reaches as far as its widest child, such as the town's ground.
  Vec2 somewhere() {
    const Size screen = director().visibleSize();
    return {upTo(screen.width), upTo(screen.height)};
  }

  // A battle that has gone on a while ends, a win or a loss, as one played out would, so that the screens that follow
  // battles are reached.
  void endALongBattle() {
    const FightPtr fight = retrieveBattleProxy().loadedFight();
    if (fight != fight_.lock()) {
      fight_ = fight;
      moves_in_fight_ = 0;
    }
    if (!fight || ++moves_in_fight_ < MOVES_TO_PLAY_A_BATTLE_OUT) return;
    const BattleView battle = fight->view();
    if (!battle.running() || battle.result() || decidedElsewhere(battle.mode())) return;
    const std::string_view end = oneIn(2) ? "end-fight win" : "end-fight lose";
    note("{}", end);
    driver_.runCommand(split(end, ' '));
  }

  // A battle fights in a scene of the battles' own, whichever feature started it: it is played out, not left. The
  // proxy keeps the last battle loaded after its scene has gone, so the scene must be on the screen too.
  static bool inBattle() {
    const FightPtr fight = retrieveBattleProxy().loadedFight();
    if (!fight || !fight->view().running()) return false;
    return std::ranges::any_of(allVisible<ViewBase>(),
                               [](const ViewBase* view) { return view->path().starts_with("app.views.fight."); });
  }

  // Due back at the feature, or at a tour's next stop, while the town is not the scene.
  bool headingBack() const { return !stop_.feature.empty() && moves_away_ >= MOST_MOVES_AWAY; }
  bool onFeature() const { return !stop_.feature.empty() && !arriving_ && moves_away_ == 0; }

  // On a tour, the next stop once this one has had its share of the moves; it is opened as soon as the town is the
  // scene.
  void nextStop() {
    if (tour_.empty()) return;
    const size_t stop = (moves_ / share_) % tour_.size();
    ++moves_;
    if (stop == tour_stop_ && !stop_.feature.empty()) return;
    tour_stop_ = stop;
    stop_ = tour_[stop];
    note("tours {}, opener {}", stop_.feature, stop_.opener + 1);
    arriving_ = true;
    moves_away_ = 0;
  }

  // Back by the stop's opener, through the feature's gate as a tap on it would go, once it has been away a while and
  // the town is the scene.
  void keepToFeature() {
    if (stop_.feature.empty()) return;
    const auto here = [this](const ViewBase* view) { return belongsTo(view->path(), stop_.feature); };
    if (!arriving_ && (inBattle() || std::ranges::any_of(allVisible<ViewBase>(), here))) {
      moves_away_ = 0;
      return;
    }
    ++moves_away_;
    // Elsewhere than the town, it heads back there: act() presses back now and then.
    if ((!arriving_ && moves_away_ < MOST_MOVES_AWAY) || !retrieveUIManagerProxy().isCurHomeScene()) return;
    // A relaunch builds the registry anew: the feature is looked up each time.
    const Feature* feature = featureRegistry().find(stop_.feature);
    if (feature == nullptr || stop_.opener >= feature->declaration.openers.size()) {
      throw StepFailure(fmt::format("no built feature {} has an opener", stop_.feature));
    }
    const Opener& opener = feature->declaration.openers[stop_.opener];
    moves_away_ = 0;
    arriving_ = false;
    // One that the town hides, such as the developers' panel without its switch, is no way for a player.
    if (opener.shown && !opener.shown()) return note("finds {} hidden", stop_.feature);
    note("goes back to {}", stop_.feature);
    openHubOf(opener);
    featureRegistry().open({feature, &opener});
  }

  void watchForDeadEnd() {
    std::string screen = openViews();
    if (screen != screen_) {
      note("sees{}", screen);
      screens_seen_.insert(screen);
      screen_ = std::move(screen);
      moves_on_screen_ = 0;
    }
    if (++moves_on_screen_ > MOST_MOVES_ON_ONE_SCREEN) {
      throw StepFailure(screen_.empty() ? "there is no way out of a screen that shows no view"
                                        : "there is no way out of" + screen_);
    }
  }

  // The standard distributions differ from one library to the next, and a seed should not.
  int below(size_t bound) { return static_cast<int>(random_() % bound); }
  bool oneIn(int count) { return below(count) == 0; }
  double upTo(double most) { return most * static_cast<double>(random_()) / std::mt19937::max(); }

  Driver& driver_;
  std::mt19937 random_;
  Stop stop_;
  std::vector<Stop> tour_;
  size_t share_ = 1;
  size_t tour_stop_ = 0;
  size_t moves_ = 0;
  bool arriving_ = false;  // a tour's new stop, opened as soon as the town is the scene
  int moves_away_ = 0;
  std::weak_ptr<Fight> fight_;
  int moves_in_fight_ = 0;
  std::string screen_;
  int moves_on_screen_ = 0;
  std::set<std::string> screens_seen_;
  std::set<std::string, std::less<>> views_reached_;
  std::set<std::string, std::less<>> openers_used_;
  std::uint64_t trace_ = 0xcbf29ce484222325;
};

void letLoose(Driver& driver, Words words) {
  const int moves = static_cast<int>(numberIn(words[0]));
  const auto seed = static_cast<unsigned>(numberIn(words[1]));
  Monkey monkey(driver, seed, words.size() > 2 ? std::string_view(words[2]) : std::string_view(), moves);
  monkey.tally();
  for (int move = 1; move <= moves; ++move) {
    try {
      monkey.move();
    } catch (const std::exception& failure) {
      throw StepFailure(fmt::format("at tap {} of seed {}: {}", move, seed, failure.what()));
    }
  }
  fmt::print("Seed {}: {} taps over {} different screens, trace {:016x}\n", seed, moves, monkey.screensSeen(),
             monkey.trace());
  reportCoverage(monkey.viewsReached());
  reportOpeners(monkey.openersUsed());
}

const Commands COMMANDS{{"monkey", "TAPS SEED [FEATURE]", letLoose}};

}  // namespace
}  // namespace tarvo::drive
