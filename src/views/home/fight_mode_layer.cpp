// The hub of the fighting modes that the glory landmark opens: training, arena, ranked matches and the master arena.
#include "config/client_localize.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/deck/deck_proxy.h"
#include "models/home/notifications.h"
#include "models/home/routes.h"
#include "models/home/train_proxy.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/home/home_views.h"

namespace tarvo::home {
namespace {

constexpr Color PRESSED{128, 128, 128};
constexpr double PRESSED_SCALE = 0.99;

// The hub's entries beside the training, by the node that is tapped, with the nodes that show them.
struct EntryNodes {
  std::string_view place;
  std::string_view panel;
  std::string_view lock;
  std::string_view lock_text;
  std::string_view counter;
  std::string_view effect;
  std::string_view effect_layout;
};
constexpr EntryNodes ENTRIES[] = {
    {"Button_arena", "Panel_arena", "Image_arena_lock", "Text_arena_lock", "Text_arena_num", "layer_effect_4",
     "fight_mode/FightModeLayerAnim4Node.csb"},
    {"Panel_realtime_click", "Panel_realtime", "Image_realtime_lock", "Text_realtime_lock", "Text_realtime_num",
     "layer_effect_1", "fight_mode/FightModeLayerAnim1Node.csb"},
    {"Panel_master_click", "Panel_master_arena", "Image_master_arena_lock", "Text_master_lock", "Text_master_num",
     "layer_effect_2", "fight_mode/FightModeLayerAnim2Node.csb"},
};

Color colorOf(Counter::Tone tone) {
  if (tone == Counter::Tone::GOOD) return colors::GREEN;
  return tone == Counter::Tone::BAD ? colors::RED : colors::WHITE;
}

// The training is the hub's own; the other modes are the features that declare its entries. An entry that no
// feature declares stays locked, with "Coming soon".
class FightModeLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight_mode/FightModeLayer.csb", .singleton = true, .full_screen = true, .display_full_screen = true};

 private:
  struct Entry {
    const EntryNodes* nodes;
    std::optional<FeatureRegistry::Placed> placed;
    bool enabled = false;
  };

  void onCreate() override {
    for (const EntryNodes& nodes : ENTRIES) {
      entries_.push_back({&nodes, featureRegistry().placed(EntryPoint::FIGHT_MODE, nodes.place)});
    }
    bindPress("Panel_train_click");
    for (const EntryNodes& nodes : ENTRIES) bindPress(nodes.place);
    effect("layer_effect_3", "fight_mode/FightModeLayerAnim3Node.csb", true);
    closeOnTap({"Button_close"});
    mediator().on(NOTI_PVP_UI_OPEN, [this] { close(); });
    std::vector<Subscription> closing;
    std::vector<Subscription> changing;
    for (const Entry& entry : entries_) {
      if (!entry.placed) continue;
      std::ranges::copy(entry.placed->opener->closes_hub, std::back_inserter(closing));
      std::ranges::copy(entry.placed->opener->changed_by, std::back_inserter(changing));
    }
    subscribeOnce(mediator("declared_closing"), closing, [this] { close(); });
    subscribeOnce(mediator("declared_changes"), changing, [this] { refresh(); });
    // After the subscriptions, which may reset what the entries show.
    refresh();
  }

  void startView() override { showWithLayer(); }

  void refresh() {
    for (Entry& entry : entries_) showEntry(entry);
  }

  void effect(std::string_view id, std::string_view layout, bool shown) {
    if (shown) {
      playElementAnim(id, {.res_path = layout, .parent_node = "Panel_content"});
    } else {
      stopElementAnim(id);
    }
  }

  // A locked entry names the level that unlocks it, or why else it is closed.
  std::string lockText(const Entry& entry) const {
    if (!entry.placed) return tr("SYSTEM_COMMING_SOON");
    const Verdict open = featureRegistry().gate(entry.placed->feature->name);
    const Opener& opener = *entry.placed->opener;
    if (open.is("SYSTEM_COMMING_SOON") || !opener.level) return open.text();
    return tr("ARENA_LEVEL_NOT_ENOUGH2", opener.level());
  }

  // A planned mode shows as open once the player may reach it: its tap floats "Not open yet", as its screen would.
  bool reachable(const Entry& entry) const {
    if (!entry.placed) return false;
    const Verdict open = featureRegistry().gate(entry.placed->feature->name);
    return open || open.is("VIEW_NOT_OPEN_YET");
  }

  void showEntry(Entry& entry) {
    const EntryNodes& nodes = *entry.nodes;
    entry.enabled = reachable(entry);
    get(nodes.lock).setVisible(!entry.enabled);
    Text& counter = get<Text>(nodes.counter);
    counter.setText("");
    if (entry.enabled && entry.placed->opener->counter) {
      const Counter shown = entry.placed->opener->counter();
      counter.setText(shown.text);
      counter.setTextColor(colorOf(shown.tone));
    }
    if (!entry.enabled) {
      get(nodes.panel).setColor(PRESSED);
      get<Text>(nodes.lock_text).setText(lockText(entry));
    }
    effect(nodes.effect, nodes.effect_layout, entry.enabled);
  }

  const Entry* entryAt(std::string_view place) const {
    const auto found = std::ranges::find(entries_, place, [](const Entry& entry) { return entry.nodes->place; });
    return found == entries_.end() ? nullptr : &*found;
  }

  bool lockedEntry(const Node& entry) const {
    return std::ranges::any_of(
        entries_, [&entry](const Entry& known) { return known.nodes->panel == entry.name() && !known.enabled; });
  }

  void restore(Node& entry) {
    entry.setScale(1);
    entry.setColor(lockedEntry(entry) ? PRESSED : colors::WHITE);
  }

  void bindPress(std::string_view target) {
    Node& entry = *get(target).parent();
    onTouches(target, {.began =
                           [&entry](const Touch&) {
                             entry.setColor(PRESSED);
                             entry.setScale(PRESSED_SCALE);
                           },
                       .moved =
                           [this, &entry](const Touch& touch) {
                             if (isDrag(touch)) restore(entry);
                           },
                       .ended = [this, &entry](const Touch&) { restore(entry); },
                       .cancelled = [this, &entry](const Touch&) { restore(entry); },
                       .click =
                           [this, name = std::string(target)](const Touch&) {
                             tap(name);
                             soundManager().playEffect("button_click.mp3");
                             fireTouched(name);
                           },
                       .ban_fire_touch = true});
  }

  void tap(std::string_view target) {
    if (target == "Panel_train_click") return trainClick();
    const Entry* entry = entryAt(target);
    if (!entry || !entry->placed) return floatMsg(tr("SYSTEM_COMMING_SOON"));
    // Opened after the tap, so that the hub's own touch has ended before another screen takes the touches.
    after(0, [placed = *entry->placed] { featureRegistry().open(placed); });
  }

  void trainClick() {
    if (retrieveDeckProxy().getCurrDeckList().empty()) return floatMsg(tr("CHALLENGE_SEL_DECK_IS_EMPTY"));
    retrieveTrainProxy().reqTrainEnemyDeck();
  }

  std::vector<Entry> entries_;
};

}  // namespace

void registerFightModeLayer(ViewRegistry& views) { views.add<FightModeLayer>(FIGHT_MODE_LAYER); }

}  // namespace tarvo::home
