// What each feature declares of itself, in its own folder, so that the town, the portal, the fight-mode hub, the
// activity menu, the login, the developers' panel and the guide find it without naming it:
//
//   void registerViews(ViewRegistry& views) {
//     views.add<ArenaLayer>(ARENA_LAYER);
//     declareFeature("arena", {
//         .gate = levelGate(ARENA_OPEN_PARAM, "ARENA_LEVEL_NOT_ENOUGH"),
//         .openers = {{.entry = EntryPoint::FIGHT_MODE, .place = "Button_arena",
//                      .open = [] { retrieveArenaProxy().reqOpenArenaLayer(); }}},
//         .red_dots = {{.sprite = "spr_glory_red", .lit = [] { return retrieveArenaProxy().hasAttemptsLeft(); },
//                       .changed_by = {changedBy(NOTI_ARENA_CHANGED)}}},
//         .town_fetch = [] { retrieveArenaProxy().tryFetchData(); },
//         .login_batch = [](Batch& batch) { retrieveArenaProxy().buildFetchDeck(batch); },
//     });
//   }
//
// A feature of features.inc that is planned, not built, reads as closed: its openers float "Not open yet".
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frame/facade.h"
#include "frame/request.h"
#include "frame/verdict.h"

namespace tarvo {

class Node;

// Where the player can open a feature from.
enum class EntryPoint {
  TOWN,           // a button of the town, by its node's name
  LANDMARK,       // a landmark of the town, by its layout node's name
  PORTAL,         // a card of the transfer portal, by its mode's number in the portal's table
  FIGHT_MODE,     // a panel of the fighting modes' hub that the glory landmark opens, by its node's name
  ACTIVITY_MENU,  // a button of the town's activity menu, by its node's name, with the entry laid out around it
};

// Why a feature is closed, or ALLOWED. None: always open.
using Gate = std::function<Verdict()>;

// A refresh's subscription to a notification, whatever its body.
struct Subscription {
  const void* notification;
  std::function<void(Mediator&, std::function<void()>)> subscribe;
};

template <typename... Body>
Subscription changedBy(const Notification<Body...>& notification) {
  return {&notification, [&notification](Mediator& mediator, std::function<void()> refresh) {
            mediator.on(notification, [refresh = std::move(refresh)](const Body&...) { refresh(); });
          }};
}

// Subscribes the refresh once to each notification among them: a mediator hears a notification once.
void subscribeOnce(Mediator& mediator, const std::vector<Subscription>& subscriptions,
                   const std::function<void()>& refresh);

// What an entry of the portal or the fight-mode hub shows of the feature, such as the attempts left: "3/5".
struct Counter {
  enum class Tone { PLAIN, GOOD, BAD };
  std::string text;
  Tone tone = Tone::PLAIN;
  bool red = false;       // the entry's own red dot
  std::string open_time;  // shown in place of a count: when the mode opens
};

struct Opener {
  EntryPoint entry = EntryPoint::TOWN;
  std::string place;                          // the node that is tapped
  int card = 0;                               // for the portal: the mode's number; in the activity menu, an activity's
  std::string holder = {};                    // in the activity menu: the entry that is laid out and hidden with it
  int order = 0;                              // in the activity menu: its place in the rows, from the right
  bool with_effect = false;                   // a town button that plays its tap effect before it opens
  bool guarded = false;                       // in the activity menu: waits while another button plays its effect
  std::function<bool()> shown = {};           // while it is shown; none: always
  std::function<std::string()> picture = {};  // in the activity menu: the button's frame now; none, or a frame that
                                              // is not there: the layout's
  std::function<void(Node& holder, bool shown)> on_layout = {};  // in the activity menu: each time the menu is laid
                                                                 // out, such as to light the button behind it
  std::function<void()> open = {};                               // runs only once the gate allows it
  std::function<int()> level = {};            // the level that unlocks it, which a locked entry shows
  std::function<Counter()> counter = {};      // on the portal and the fight-mode hub
  std::function<std::string()> name = {};     // a landmark's name plate now, as markup; none or "": the town's
  std::vector<Subscription> changed_by = {};  // after which the entry is shown, laid out and counted again
  std::vector<Subscription> closes_hub = {};  // after which the hub that holds the entry closes: its screen is up
};

// A mark that tells the player something waits in the feature.
struct RedDot {
  EntryPoint entry = EntryPoint::TOWN;
  std::string sprite;  // the mark's node; for the portal, on the card of `card`
  int card = 0;
  std::function<bool()> lit;
  std::function<bool()> fresh = {};           // a mark that can also say "new", which it says first
  std::string_view tips = {};                 // a tip bubble's layout, played under the node `sprite` while lit, in
                                              // place of a mark that is shown or hidden
  std::vector<Subscription> changed_by = {};  // what makes it look again, beside the player's level and the town
};

// What the developers' panel changed: its request's type and sub-type, and the thing's id if it named one.
struct GmChange {
  int type = 0;
  int sec_type = 0;
  int id = 0;
};

struct GmPart {
  std::vector<int> types;  // the panel's change types after which the feature fetches again
  std::function<void(const GmChange&)> refetch;
};

// What changed of the player, for the features that follow it. It comes after the player's own notifications.
struct PlayerStateChange {
  enum class Kind {
    FIELDS,    // a change of the player's state, of which the flags below say what
    LEVEL_UP,  // the level rose
    POWER,     // the combat power was counted again
    IDENTITY,  // name, head or level, which others keep a copy of
    UNION,     // the union's id became another
  };
  Kind kind = Kind::FIELDS;
  bool vip = false;                   // the VIP level was among the changes
  std::optional<int> diamond_change;  // new less old, even 0, when the diamonds were among the changes
  bool union_contribution = false;
};

struct FeatureDeclaration {
  Gate gate;
  std::vector<Opener> openers;
  std::vector<RedDot> red_dots;
  std::function<void()> town_fetch;         // quietly, each time the town is entered
  std::function<void()> activity_fetch;     // quietly, each time the activities' opening times come
  std::function<bool()> town_notice;        // may open a notice while the town stands idle; true when it did
  std::function<void()> session_opened;     // as the server takes a new session, whether or not a role is chosen
  std::function<void()> login_request;      // sent alone as that batch is made, ahead of it
  std::function<void(Batch&)> login_batch;  // its requests in the batch that fills the session at login
  std::function<void()> after_login;        // once that batch has come back and the server's clock is known
  std::function<void(const PlayerStateChange&)> player_changed;  // after the player's state changed and was announced
  std::function<void()> logout;                                  // as the session ends, before the models go
  std::vector<std::string_view> kept_proxies;  // its models that a logout spares: they serve the device, not the player
  std::function<void(Node& panel)> town_panel;  // puts its own part on the town's fixed panel, such as a chat strip
  std::function<void(Node& panel)> map_panel;   // the same in the holder of the campaign map's chat strip
  GmPart gm;
  std::string awaits;  // for a planned feature: what it is to wire in once built
};

// A declared feature: its name in features.inc, whether it is built, and what it declared.
struct Feature {
  std::string name;
  bool built = false;
  FeatureDeclaration declaration;
};

class FeatureRegistry {
 public:
  // The lines of features.inc. Planned features take their declaration from plannedFeatures().
  void listBuilt(std::string_view name);
  void listPlanned(std::string_view name, FeatureDeclaration declaration = {});

  // A built feature's own declaration; a feature that is not listed as built, or declares twice, is an error.
  void declare(std::string_view name, FeatureDeclaration declaration);

  bool isBuilt(std::string_view name) const;
  bool isListed(std::string_view name) const { return features_.contains(name); }
  const Feature* find(std::string_view name) const;
  // Closed, with "Not open yet", for a planned or unknown feature.
  Verdict gate(std::string_view name) const;

  struct Placed {
    const Feature* feature;
    const Opener* opener;
  };
  // The openers of that entry point. Where a built feature and a planned one claim one place, the built one holds.
  std::vector<Placed> openers(EntryPoint entry) const;
  const Opener* opener(EntryPoint entry, std::string_view place) const;
  const Opener* portalOpener(int card) const;
  std::optional<Placed> placed(EntryPoint entry, std::string_view place, int card = 0) const;
  // Checks the feature's gate, floats a refusal, and opens it when it is open.
  void open(const Placed& placed) const;
  // The same at a place; false when no feature is there.
  bool openAt(EntryPoint entry, std::string_view place, int card = 0) const;
  // Opens the feature by its first opener, as a go-to does, through its gate; false when it stayed closed.
  bool openFeature(std::string_view name) const;

  struct PlacedDot {
    const Feature* feature;
    const RedDot* dot;
  };
  std::vector<PlacedDot> redDots(EntryPoint entry) const;
  // Lit only while its feature is open and its test says so.
  bool isLit(const PlacedDot& placed) const;
  // Whether any feature lights that mark of the entry point: several may share one, such as the glory landmark's.
  bool isLit(EntryPoint entry, std::string_view sprite, int card = 0) const;
  bool isFresh(EntryPoint entry, std::string_view sprite, int card = 0) const;
  // True when the place opens only a feature that is not built: the guide does not lead there.
  bool leadsNowhere(std::string_view place) const;

  // What the town, the login and the developers' panel run of every built feature, in the order of features.inc.
  void fetchOnEnteringTown() const;
  void fetchOnActivityTimes() const;
  // The first notice that a feature opens; false when none did.
  bool openTownNotice() const;
  void openedSession() const;
  void sendLoginRequests() const;
  void buildLoginBatch(Batch& batch) const;
  void afterLogin() const;
  void afterPlayerChange(const PlayerStateChange& change) const;
  void beforeLogout() const;
  // The proxies that the built features keep across a logout.
  std::vector<std::string_view> keptProxies() const;
  void afterGmChange(const GmChange& change) const;

  // In the order of features.inc.
  std::vector<const Feature*> all() const;

  // The openers that have opened their feature since this runtime began, so that a run of random taps can tell how
  // much of the game it saw.
  bool wasUsed(const Opener& opener) const { return used_.contains(&opener); }

 private:
  mutable std::set<const Opener*> used_;
  std::map<std::string, Feature, std::less<>> features_;
  std::vector<std::string> order_;
  std::map<std::string, bool, std::less<>> declared_;
};

FeatureRegistry& featureRegistry();

// featureRegistry().declare(name, declaration).
void declareFeature(std::string_view name, FeatureDeclaration declaration);

}  // namespace tarvo
