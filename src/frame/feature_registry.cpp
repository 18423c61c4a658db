/*
 * Holds the list of features and lets the rest of the game reach them through their declarations.
 * A feature is listed first, as built or planned, and a built one then declares itself; declaring
 * before listing is an error. Lookups by entry point return pointers into the stored features, and
 * opening one passes its gate first. The hooks for town, login, logout and player changes walk the
 * same ordered list and run the callbacks that built features have set.
 */
#include "frame/feature_registry.h"

#include <algorithm>

#include "base/log.h"
#include "base/runtime.h"

namespace tarvo {
namespace {

constexpr std::string_view NOT_OPEN_YET = "VIEW_NOT_OPEN_YET";

// Planned features are skipped even when their declaration sets the callback, so wiring one up
// early has no effect until it is listed as built.
template <typename Action>
void eachBuilt(const std::vector<const Feature*>& features, Action action) {
  for (const Feature* feature : features) {
    if (feature->built) action(feature->declaration);
  }
}

}  // namespace

FeatureRegistry& featureRegistry() { return service<FeatureRegistry>(); }

void subscribeOnce(Mediator& mediator, const std::vector<Subscription>& subscriptions,
                   const std::function<void()>& refresh) {
  std::vector<const void*> done;
  for (const Subscription& subscription : subscriptions) {
    // Notifications are told apart by address. Two red dots that name the same one in changed_by
    // lead to a single subscription. The list lasts for this call only, so a second call with the
    // same mediator does not know what the first one subscribed.
    if (std::ranges::find(done, subscription.notification) != done.end()) continue;
    done.push_back(subscription.notification);
    subscription.subscribe(mediator, refresh);
  }
}

void declareFeature(std::string_view name, FeatureDeclaration declaration) {
  featureRegistry().declare(name, std::move(declaration));
}

// A feature that has come may still have its planned line beside its built one, until somebody removes it.
void FeatureRegistry::listBuilt(std::string_view name) {
  const auto [feature, added] = features_.emplace(name, Feature{.name = std::string(name), .built = true});
  if (added) {
    order_.emplace_back(name);
    return;
  }
  if (feature->second.built) return logError("features.inc lists {} twice", name);
  // The planned declaration goes, gate and openers included, and declare() fills the empty one.
  // order_ is left alone, so the feature keeps the position of its first line.
  feature->second = Feature{.name = std::string(name), .built = true};
}

void FeatureRegistry::listPlanned(std::string_view name, FeatureDeclaration declaration) {
  const auto [feature, added] =
      features_.emplace(name, Feature{.name = std::string(name), .declaration = std::move(declaration)});
  if (added) {
    order_.emplace_back(name);
    return;
  }
  // Beside a built line the planned one is dropped without a word. Of two planned lines the first
  // keeps its declaration.
  if (!feature->second.built) logError("features.inc lists {} twice", name);
}

void FeatureRegistry::declare(std::string_view name, FeatureDeclaration declaration) {
  const auto feature = features_.find(name);
  if (feature == features_.end() || !feature->second.built) {
    return logError("{} declares itself but features.inc does not list it as built", name);
  }
  // The first call finds no entry, which operator[] makes as false, and goes on. A second call
  // finds true and leaves the first declaration in place.
  if (std::exchange(declared_[feature->first], true)) return logError("{} declares itself twice", name);
  feature->second.declaration = std::move(declaration);
}

bool FeatureRegistry::isBuilt(std::string_view name) const {
  const Feature* feature = find(name);
  return feature && feature->built;
}

const Feature* FeatureRegistry::find(std::string_view name) const {
  const auto feature = features_.find(name);
  return feature == features_.end() ? nullptr : &feature->second;
}

Verdict FeatureRegistry::gate(std::string_view name) const {
  const Feature* feature = find(name);
  if (!feature) return refuse(std::string(NOT_OPEN_YET));
  // A planned feature may keep the gate it will have, so that a player below its level is told that first.
  const Verdict own = feature->declaration.gate ? feature->declaration.gate() : ALLOWED;
  if (!own || feature->built) return own;
  // Reached only by a planned feature whose own gate is absent or would let the player in.
  return refuse(std::string(NOT_OPEN_YET));
}

std::vector<const Feature*> FeatureRegistry::all() const {
  std::vector<const Feature*> features;
  // The lookup needs no check: a name enters order_ only after it entered features_, and nothing
  // erases either. Map nodes do not move, so the pointers outlast later listings.
  for (const std::string& name : order_) features.push_back(&features_.find(name)->second);
  return features;
}

std::vector<FeatureRegistry::Placed> FeatureRegistry::openers(EntryPoint entry) const {
  std::vector<Placed> placed;
  // A place is claimed by its name and card together. Portal openers with an empty place and the
  // cards 3 and 4 both stay, while a planned opener on a built one's place and card is left out.
  // Between two built features, the one listed first wins.
  const auto claimed = [&placed](const Opener& opener) {
    return std::ranges::any_of(placed, [&opener](const Placed& other) {
      return other.opener->place == opener.place && other.opener->card == opener.card;
    });
  };
  // Built features first, so that a planned one never hides the feature that has come.
  for (const bool built : {true, false}) {
    for (const Feature* feature : all()) {
      if (feature->built != built) continue;
      for (const Opener& opener : feature->declaration.openers) {
        if (opener.entry == entry && !claimed(opener)) placed.push_back({feature, &opener});
      }
    }
  }
  return placed;
}

std::optional<FeatureRegistry::Placed> FeatureRegistry::placed(EntryPoint entry, std::string_view place,
                                                               int card) const {
  for (const Placed& placed : openers(entry)) {
    if (placed.opener->place == place && placed.opener->card == card) return placed;
  }
  return std::nullopt;
}

const Opener* FeatureRegistry::opener(EntryPoint entry, std::string_view place) const {
  // Asks with card 0, so an opener that sets another card is not found here.
  const auto found = placed(entry, place);
  return found ? found->opener : nullptr;
}

const Opener* FeatureRegistry::portalOpener(int card) const {
  // Matches openers that leave their place empty, since a portal entry is known by its card alone.
  const auto found = placed(EntryPoint::PORTAL, "", card);
  return found ? found->opener : nullptr;
}

bool FeatureRegistry::openAt(EntryPoint entry, std::string_view place, int card) const {
  const auto found = placed(entry, place, card);
  if (found) open(*found);
  // True means that a feature is placed there, even when its gate has just refused the player.
  // openFeature() differs: it returns false on a refusal.
  return found.has_value();
}

bool FeatureRegistry::openFeature(std::string_view name) const {
  if (!allowedOrExplain(gate(name))) return false;
  // find() cannot return null here, because gate() refuses a name that is not listed.
  const Feature& feature = *find(name);
  // Openers without an open callback are passed over. If none has one, nothing opens, yet the
  // result is still true because the gate allowed it.
  const auto opener =
      std::ranges::find_if(feature.declaration.openers, [](const Opener& one) { return static_cast<bool>(one.open); });
  if (opener != feature.declaration.openers.end()) {
    used_.insert(&*opener);
    opener->open();
  }
  return true;
}

void FeatureRegistry::open(const Placed& placed) const {
  if (!allowedOrExplain(gate(placed.feature->name))) return;
  // Recorded after the gate, so a refused tap does not count as used. The key is the opener's
  // address inside the stored declaration, which is what wasUsed() compares.
  used_.insert(placed.opener);
  if (placed.opener->open) placed.opener->open();
}

std::vector<FeatureRegistry::PlacedDot> FeatureRegistry::redDots(EntryPoint entry) const {
  std::vector<PlacedDot> dots;
  for (const Feature* feature : all()) {
    for (const RedDot& dot : feature->declaration.red_dots) {
      if (dot.entry == entry) dots.push_back({feature, &dot});
    }
  }
  return dots;
}

bool FeatureRegistry::isLit(const PlacedDot& placed) const {
  // The gate is asked before the test, so lit() does not run for a closed feature, and a planned
  // feature's dot stays dark.
  return placed.dot->lit && gate(placed.feature->name) && placed.dot->lit();
}

bool FeatureRegistry::isLit(EntryPoint entry, std::string_view sprite, int card) const {
  return std::ranges::any_of(redDots(entry), [&](const PlacedDot& placed) {
    return placed.dot->sprite == sprite && placed.dot->card == card && isLit(placed);
  });
}

bool FeatureRegistry::isFresh(EntryPoint entry, std::string_view sprite, int card) const {
  return std::ranges::any_of(redDots(entry), [&](const PlacedDot& placed) {
    const RedDot& dot = *placed.dot;
    return dot.sprite == sprite && dot.card == card && dot.fresh && gate(placed.feature->name) && dot.fresh();
  });
}

bool FeatureRegistry::leadsNowhere(std::string_view place) const {
  for (const EntryPoint entry :
       {EntryPoint::TOWN, EntryPoint::LANDMARK, EntryPoint::FIGHT_MODE, EntryPoint::ACTIVITY_MENU}) {
    for (const Placed& placed : openers(entry)) {
      // The first entry point that knows the place decides. Its built openers come first, so a
      // place shared by a built and a planned feature counts as leading somewhere. An unknown
      // place gives false.
      if (placed.opener->place == place) return !placed.feature->built;
    }
  }
  return false;
}

void FeatureRegistry::fetchOnEnteringTown() const {
  eachBuilt(all(), [](const FeatureDeclaration& declaration) {
    if (declaration.town_fetch) declaration.town_fetch();
  });
}

void FeatureRegistry::fetchOnActivityTimes() const {
  eachBuilt(all(), [](const FeatureDeclaration& declaration) {
    if (declaration.activity_fetch) declaration.activity_fetch();
  });
}

bool FeatureRegistry::openTownNotice() const {
  for (const Feature* feature : all()) {
    const auto& notice = feature->declaration.town_notice;
    // Stops at the first notice that opens, so later features are not asked in this call and two
    // notices do not open on top of each other.
    if (feature->built && notice && notice()) return true;
  }
  return false;
}

void FeatureRegistry::afterPlayerChange(const PlayerStateChange& change) const {
  eachBuilt(all(), [&change](const FeatureDeclaration& declaration) {
    if (declaration.player_changed) declaration.player_changed(change);
  });
}

// Has to run before Facade::removeAllProxy(): afterwards a callback that retrieves its proxy would
// make a new, empty one instead of reaching the session's.
void FeatureRegistry::beforeLogout() const {
  eachBuilt(all(), [](const FeatureDeclaration& declaration) {
    if (declaration.logout) declaration.logout();
  });
}

// Only collects the names. A proxy is spared once its name has gone to Facade::retainProxy().
std::vector<std::string_view> FeatureRegistry::keptProxies() const {
  std::vector<std::string_view> kept;
  eachBuilt(all(), [&kept](const FeatureDeclaration& declaration) {
    kept.insert(kept.end(), declaration.kept_proxies.begin(), declaration.kept_proxies.end());
  });
  return kept;
}

void FeatureRegistry::openedSession() const {
  eachBuilt(all(), [](const FeatureDeclaration& declaration) {
    if (declaration.session_opened) declaration.session_opened();
  });
}

void FeatureRegistry::sendLoginRequests() const {
  eachBuilt(all(), [](const FeatureDeclaration& declaration) {
    if (declaration.login_request) declaration.login_request();
  });
}

// One batch passes through the callbacks in turn, so each adds to what the features before it left
// there.
void FeatureRegistry::buildLoginBatch(Batch& batch) const {
  eachBuilt(all(), [&batch](const FeatureDeclaration& declaration) {
    if (declaration.login_batch) declaration.login_batch(batch);
  });
}

void FeatureRegistry::afterLogin() const {
  eachBuilt(all(), [](const FeatureDeclaration& declaration) {
    if (declaration.after_login) declaration.after_login();
  });
}

void FeatureRegistry::afterGmChange(const GmChange& change) const {
  eachBuilt(all(), [&change](const FeatureDeclaration& declaration) {
    const GmPart& gm = declaration.gm;
    // Only the change's type is matched; the sub-type and id are left to refetch. An empty types
    // list means that it never runs.
    if (gm.refetch && std::ranges::find(gm.types, change.type) != gm.types.end()) gm.refetch(change);
  });
}

}  // namespace tarvo
