// The hub of the fighting modes that the glory landmark opens: training, arena, ranked matches and the master arena.
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/sys_open_config.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/deck/deck_proxy.h"
#include "models/home/notifications.h"
#include "models/home/routes.h"
#include "models/home/train_proxy.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/home/feature_routes.h"
#include "views/home/home_views.h"

namespace tarvo::home {
namespace {

constexpr Color PRESSED{128, 128, 128};
constexpr double PRESSED_SCALE = 0.99;
constexpr int ARENA_OPEN_PARAM = 65;
constexpr int REALTIME_OPEN_PARAM = 57;
constexpr int MASTER_OPEN_PARAM = 165;
constexpr int MASTER_TIMES_PARAM = 166;
constexpr int MASTER_ARENA_SYSTEM = 14;

struct Entry {
  bool enabled = false;
  int limit_level = 0;
};

class FightModeLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight_mode/FightModeLayer.csb", .singleton = true, .full_screen = true, .display_full_screen = true};

 private:
  void onCreate() override {
    counter("Text_arena_num").setText("");
    counter("Text_realtime_num").setText("");
    const int level = retrievePlayerProxy().playerLevel();
    arena_ = {level >= configReader().param(ARENA_OPEN_PARAM), configReader().param(ARENA_OPEN_PARAM)};
    realtime_ = {level >= configReader().param(REALTIME_OPEN_PARAM), configReader().param(REALTIME_OPEN_PARAM)};
    master_system_ = configReader().read(SYS_OPEN_CONFIG, MASTER_ARENA_SYSTEM) != nullptr;
    master_ = {master_system_ && level >= configReader().param(MASTER_OPEN_PARAM),
               configReader().param(MASTER_OPEN_PARAM)};
    showArena();
    showRealtime();
    showMaster();
    for (std::string_view target :
         {"Panel_train_click", "Button_arena", "Panel_realtime_click", "Panel_master_click"}) {
      bindPress(target);
    }
    effect("layer_effect_3", "fight_mode/FightModeLayerAnim3Node.csb", true);
    closeOnTap({"Button_close"});
    mediator()
        .on(NOTI_PVP_UI_OPEN, [this] { close(); })
        .on(NOTI_PLAYER_INFO_DAILY_CHANGED, [this](const DailyTimes& times) { onDailyTimes(times); });
    // TODO(arena): NOTI_ARENA_UI_OPEN closes the hub; TODO(master_arena): NOTI_MA_UI_OPEN too
  }

  void startView() override { showWithLayer(); }

  Text& counter(std::string_view name) { return get<Text>(name); }

  void effect(std::string_view id, std::string_view layout, bool shown) {
    if (shown) {
      playElementAnim(id, {.res_path = layout, .parent_node = "Panel_content"});
    } else {
      stopElementAnim(id);
    }
  }

  void showTimes(Text& label, int left, int most) {
    label.setText(tr("FIGHT_MODE_TIMES_TIPS", left, most));
    label.setTextColor(left >= 0 ? colors::GREEN : colors::RED);
  }

  void lock(std::string_view panel, std::string_view lock_text, const std::string& text) {
    get(panel).setColor(PRESSED);
    get<Text>(lock_text).setText(text);
  }

  // TODO(arena): the attempts left today by ArenaProxy::challengeMaxTimes and challengeCurTimes
  void showArena() {
    get("Image_arena_lock").setVisible(!arena_.enabled);
    if (arena_.enabled) {
      counter("Text_arena_num").setText("");
    } else {
      lock("Panel_arena", "Text_arena_lock", tr("ARENA_LEVEL_NOT_ENOUGH2", arena_.limit_level));
    }
    effect("layer_effect_4", "fight_mode/FightModeLayerAnim4Node.csb", arena_.enabled);
  }

  void showRealtime() {
    get("Image_realtime_lock").setVisible(!realtime_.enabled);
    if (!realtime_.enabled) {
      lock("Panel_realtime", "Text_realtime_lock", tr("ARENA_LEVEL_NOT_ENOUGH2", realtime_.limit_level));
    }
    effect("layer_effect_1", "fight_mode/FightModeLayerAnim1Node.csb", realtime_.enabled);
  }

  // TODO(master_arena): the attempts left by MAProxy::challengeCurTimes, of PARAM_BASE_CONFIG row 166
  void showMaster() {
    get("Image_master_arena_lock").setVisible(!master_.enabled);
    if (master_.enabled) {
      showTimes(counter("Text_master_num"), configReader().param(MASTER_TIMES_PARAM),
                configReader().param(MASTER_TIMES_PARAM));
    } else {
      counter("Text_master_num").setText("");
      lock("Panel_master_arena", "Text_master_lock", masterRefusal());
    }
    effect("layer_effect_2", "fight_mode/FightModeLayerAnim2Node.csb", master_.enabled);
  }

  std::string masterRefusal() const {
    return master_system_ ? tr("ARENA_LEVEL_NOT_ENOUGH2", master_.limit_level) : tr("SYSTEM_COMMING_SOON");
  }

  void onDailyTimes(const DailyTimes& times) {
    counter("Text_realtime_num").setText("");
    if (!arena_.enabled) return counter("Text_arena_num").setText("");
    Text& label = counter("Text_arena_num");
    label.setText(tr("FIGHT_MODE_TIMES_TIPS", times.a_times, times.a_t_times));
    label.setTextColor(times.a_t_times <= times.a_times ? colors::RED : colors::GREEN);
  }

  bool lockedEntry(const Node& entry) const {
    return (entry.name() == "Panel_arena" && !arena_.enabled) ||
           (entry.name() == "Panel_realtime" && !realtime_.enabled) ||
           (entry.name() == "Panel_master_arena" && !master_.enabled);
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
    if (target == "Button_arena") {
      if (!arena_.enabled) return floatMsg(tr("ARENA_LEVEL_NOT_ENOUGH", arena_.limit_level));
      return openView(ARENA_LAYER);
    }
    if (target == "Panel_realtime_click") {
      if (!realtime_.enabled) return floatMsg(tr("QUALIFYING_LEVEL_NOT_ENOUGH", realtime_.limit_level));
      return openView(QUALIFYING_LAYER);
    }
    if (!master_.enabled)
      return floatMsg(master_system_ ? tr("ARENA_LEVEL_NOT_ENOUGH", master_.limit_level) : tr("SYSTEM_COMMING_SOON"));
    after(0, [] { openView(MASTER_ARENA_LAYER); });
  }

  void trainClick() {
    if (retrieveDeckProxy().getCurrDeckList().empty()) return floatMsg(tr("CHALLENGE_SEL_DECK_IS_EMPTY"));
    retrieveTrainProxy().reqTrainEnemyDeck();
  }

  Entry arena_;
  Entry realtime_;
  Entry master_;
  bool master_system_ = false;
};

}  // namespace

void registerFightModeLayer(ViewRegistry& views) { views.add<FightModeLayer>(FIGHT_MODE_LAYER); }

}  // namespace tarvo::home
