// The endless battle: its scene with the wave panel, the blessing offered every five waves, the pause dialog that ends
// or leaves the battle, and the result of the waves passed.
#include <algorithm>

#include "base/scheduler.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_events.h"
#include "battle/match/battle_view.h"
#include "battle/match/player_input.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/fight_forever_data_config.h"
#include "config/tables/fight_forever_random_event_config.h"
#include "config/tables/skill_data_config.h"
#include "engine/action.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/fight_extras.h"
#include "models/fight/notifications.h"
#include "models/forever_fight/forever_fight_proxy.h"
#include "models/forever_fight/routes.h"
#include "models/home/routes.h"
#include "models/loading/routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "ui/art_files.h"
#include "ui/icons.h"
#include "ui/lists/hosted.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/fight/normal_fight_scene.h"
#include "views/fight/sample_fights.h"
#include "views/forever_fight/endless_rules.h"
#include "views/forever_fight/forever_fight_views.h"
#include "views/map/challenge_win_layer.h"

namespace tarvo::forever_fight {
namespace {

constexpr int HUD_Z = 90;
// One mark per wave of a stretch; the layout needs a Sprite_buff_wave sprite for each number from
// 1 up to this.
constexpr int MARKS = FIGHT_FOREVER_BUFF_WAVE_CYCLE;
// The time of one fade; a full blink fades out and in again, so it takes twice as long.
constexpr double MARK_BLINK = 1;
constexpr Size BUFF_CELL{340, 490};
constexpr double BUFF_SHOW_TIME = 0.3;
constexpr std::string_view NO_BUFF_ICON = "s_common_cost_unknown.png";
constexpr double BUFF_ICON_SIDE = 32;

// Null stands both for no blessing and for an id the table lacks, so callers check once.
const FightForeverRandomEventRow* buffRow(std::optional<int> id) {
  return id ? configReader().read(FIGHT_FOREVER_RANDOM_EVENT_CONFIG, *id) : nullptr;
}

std::string skillName(const FightForeverRandomEventRow& row) {
  const SkillDataRow* skill = configReader().read(SKILL_DATA_CONFIG, row.skill_id);
  return skill ? skill->name : "";
}

// The panel at the top right: the wave fought, the waves passed, the blessing held and the five marks to the next.
class ForeverFightUILayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/ForeverFightUILayer.csb"};

  void addExitEventListener(Callback<> callback) { exit_cb_func_ = std::move(callback); }

  void setCurrentWave(int wave) {
    // A repeated call with the same wave returns early and so doesn't restart the blinking. The
    // field starts at 0, which lets the first real wave through.
    if (wave == cur_wave_) return;
    cur_wave_ = wave;
    get<Text>("Text_wave").setText(wave);
    updateBuffWaveInfo();
  }

  void setRewardLevel(int passed) {
    cur_pass_wave_ = passed;
    get<Text>("Text_reward_level").setText(rewardLevelText(passed));
  }

  void setBuffID(std::optional<int> id) {
    Image& icon = get<Image>("Sprite_buff_icon");
    // An id without a row shows the same as holding no blessing.
    if (const FightForeverRandomEventRow* row = buffRow(id)) {
      get<Text>("Text_buff_name").setText(skillName(*row));
      utils::setFFBuffIcon(icon, row->res_name, BUFF_ICON_SIDE);
      get<Text>("Text_buff_des").setText(tr("FOREVER_FIGHT_HAVE_BUFF"));
    } else {
      get<Text>("Text_buff_name").setText("");
      icon.setImage(NO_BUFF_ICON);
      // Undoes the scale a blessing's icon may have been given to fit its side length; the
      // placeholder is shown at its own size.
      icon.setScale(1);
      get<Text>("Text_buff_des").setText(tr("FOREVER_FIGHT_NOT_BUFF"));
    }
  }

 private:
  void onCreate() override {
    // The handler calls the callback without a check, so the scene sets it as soon as it has made
    // the panel.
    onTap("Button_exit", [this] { exit_cb_func_(); });
  }

  // The marks count the waves of this stretch of five up to the one fought, which blinks.
  void updateBuffWaveInfo() {
    // For wave 7 the place is 2: marks 1 and 2 show and mark 2 blinks. For wave 10 it is 5 and all
    // the marks show; wave 11 begins again with one.
    const int place = waveMarkPlace(cur_wave_);
    for (int mark = 1; mark <= MARKS; ++mark) {
      Node& node = get(fmt::format("Sprite_buff_wave{}", mark));
      // The mark that blinked for the last wave may be stopped halfway through a fade, so its
      // opacity is restored before it stands still as a passed one.
      node.stopAllActions();
      node.setOpacity(OPAQUE);
      node.setVisible(mark <= place);
      using namespace action;
      if (mark == place) node.runAction(repeatForever(sequence({fadeOut(MARK_BLINK), fadeIn(MARK_BLINK)})));
    }
  }

  int cur_wave_ = 0;
  int cur_pass_wave_ = 0;
  Callback<> exit_cb_func_;
};

// Adds the wave panel and the blessings to the normal fight. A passed wave updates the count the
// rewards go by; the next wave updates the wave fought and may stop the battle for a choice of
// blessing. Leaving goes through the pause dialog.
class ForeverFightScene final : public fight::NormalFightScene {
 public:
  void startView(const FightArgs& args) override {
    NormalFightScene::startView(args);
    enableRemoveTex(true);
    buildForeverFightUILayer();
  }

 protected:
  void setUpControls() override {
    // The base sets its controls up first, so that hiding the pause button afterwards holds. The
    // panel's exit button does the pausing instead.
    NormalFightScene::setUpControls();
    get("Button_Pause").setVisible(false);
  }

  void registerGameEvents() override {
    NormalFightScene::registerGameEvents();
    onBattleEvent(EVENT_WAVE_PASS, [this] {
      // The count is stored here because the blessing check at the next wave goes by the waves
      // passed, not by the wave then being fought.
      current_pass_wave_ = waveIndex();
      if (hud_) hud_->setRewardLevel(current_pass_wave_);
    });
    onBattleEvent(EVENT_WAVE_NEXT, [this] {
      if (hud_) hud_->setCurrentWave(waveIndex());
      // The check comes before the flag is cleared, so the battle's first wave is refused even
      // when the battle starts with a multiple of five behind it, say 10. After wave 5 is passed,
      // the start of wave 6 offers one.
      checkBuffAndShowIfNeed();
      is_first_wave_ = false;
    });
  }

  void onEnter() override {
    NormalFightScene::onEnter();
    const ForeverFightProxy& mode = retrieveForeverFightProxy();
    // The tip is for a player with no wave passed yet; an unknown best counts as none.
    if (mode.levelMaxPass().value_or(0) != 0) return;
    // The scene enters before it opens the versus banner, over whose flags the line then rises.
    scheduler().nextFrame(
        *this, [start = mode.levelStartFight()] { floatMsg(tr("FOREVER_FIGHT_FIRST_CHALLENGE_TIPS", start)); });
  }

 private:
  int waveIndex() const { return battle().endlessWave(); }

  void buildForeverFightUILayer() {
    auto hud = makeView<ForeverFightUILayer>({.size = ui_layer_->size()});
    // The plain pointer is for calls; the view itself is handed to ui_layer_ as a child.
    hud_ = hud.get();
    ui_layer_->addChild(hud, HUD_Z);
    fillParent(*hud_);  // the wave panel stays at the top right of a window that changes its shape
    hud_->addExitEventListener({*this, [this] { onExitForeverFightClick(); }});
    // At this point the battle's wave number stands for the waves already passed, so the one to be
    // fought is one higher. Starting from 10, the panel shows "Lv.10", wave 11 and a single mark.
    current_pass_wave_ = waveIndex();
    hud_->setRewardLevel(current_pass_wave_);
    hud_->setCurrentWave(current_pass_wave_ + 1);
    // Null sets the panel to "no blessing" and doesn't touch the battle.
    setCurrentBuff(nullptr);
  }

  // Every fifth wave passed, when another wave follows; never at the battle's first wave.
  void checkBuffAndShowIfNeed() {
    // Rows are keyed by wave, so a row for the wave after the last one passed means the battle
    // goes on. With five passed, row 6 must exist.
    const bool next = configReader().read(FIGHT_FOREVER_DATA_CONFIG, current_pass_wave_ + 1) != nullptr;
    if (!offersBlessing(is_first_wave_, current_pass_wave_, next)) return;
    // The battle stands still until the choice; the callback below is what resumes it, with the
    // same reason, and the layer has no other way out.
    pauseBattle(PAUSE_REASON_UI);
    openView(FOREVER_FIGHT_SELECT_BUFF_LAYER, {.buffs = ForeverFightProxy::randomBuffs(),
                                               .cb_func = {*this, [this](const FightForeverRandomEventRow& row) {
                                                             resumeBattle(PAUSE_REASON_UI);
                                                             setCurrentBuff(&row);
                                                           }}});
  }

  // The newer blessing takes the older one's place on the base.
  void setCurrentBuff(const FightForeverRandomEventRow* row) {
    hud_->setBuffID(row ? std::optional(row->id) : std::nullopt);
    if (!row) return;
    chooseBlessing(door(), row->skill_id);
  }

  // Tapping exit only pauses and asks. The dialog gets the callbacks that the battle's creator put
  // into the extras; where one is absent its argument stays empty, and the dialog then goes to the
  // home scene by itself.
  void onExitForeverFightClick() {
    pauseBattle(PAUSE_REASON_UI);
    const EndlessPause* pause = params().extras.get<EndlessPause>();
    const FightPtr fight = sharedFight();
    ForeverFightPauseArgs args{.pass_wave = current_pass_wave_};
    if (pause && pause->fight_pause_end_cb) {
      // The dialog passes the number of waves, which is dropped here because the creator's
      // callback receives the whole fight. The fight is captured by value, so the callback brings
      // it along.
      args.fight_pause_end_cb = {*this, [end = pause->fight_pause_end_cb, fight](int) { end(*fight); }};
    }
    if (pause && pause->fight_pause_exit_cb) {
      args.fight_pause_exit_cb = {*this, [exit = pause->fight_pause_exit_cb, fight] { exit(*fight); }};
    }
    openView(FOREVER_FIGHT_PAUSE_LAYER, std::move(args));
  }

  ForeverFightUILayer* hud_ = nullptr;
  int current_pass_wave_ = 0;
  // True until the first EVENT_WAVE_NEXT has been handled, not just until the first wave is
  // passed.
  bool is_first_wave_ = true;
};

// Close goes on; End reports the waves passed; Exit leaves without a report. Neither of the last two resumes.
class ForeverFightPauseLayer final : public DialogView<ForeverFightPauseArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/ForeverFightPauseLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("Button_Close", [this] {
      // The battle resumes only if the dialog did close; if close() refuses, it stays paused under
      // the open dialog.
      if (close()) sendNotification(NOTI_BATTLE_RESUME);
    });
    onTap("Button_End", [this] {
      // The branches of the choice need a common type, hence the written-out empty function;
      // leave() reads it as "no callback".
      leave(args_.fight_pause_end_cb ? [this] { args_.fight_pause_end_cb(pass_wave_); } : std::function<void()>{});
    });
    onTap("Button_Exit", [this] {
      leave(args_.fight_pause_exit_cb ? [this] { args_.fight_pause_exit_cb(); } : std::function<void()>{});
    });
  }

  void startView(const ForeverFightPauseArgs& args) override {
    // Kept as a copy because the buttons use the callbacks long after this call has returned.
    args_ = args;
    pass_wave_ = std::max(0, args.pass_wave);
    get<Text>("Text_fight_level").setText(pass_wave_);
    showWithLayer();
  }

  void leave(const std::function<void()>& callback) {
    soundManager().playBgMusic("castle_music.mp3");
    if (callback) {
      callback();
    } else {
      openView(LOADING_SCENE, {HOME_SCENE.with()});
    }
    // Closing comes last: the callback reads args_ and pass_wave_ of this dialog, which is itself
    // among the layers being closed.
    retrieveUIManagerProxy().closeAllLayer();
  }

  ForeverFightPauseArgs args_;
  int pass_wave_ = 0;
};

// One blessing: its picture, its skill's name and what it does; it turns up with a flash.
class ForeverFightBuffCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "foreverfight/ForeverFightBuffCell.csb"};

  void setData(const FightForeverRandomEventRow& row) {
    // The row is looked up again by its id, and a cell whose row isn't found keeps the layout's
    // contents.
    const FightForeverRandomEventRow* found = buffRow(row.id);
    if (!found) return;
    const SkillDataRow* skill = configReader().read(SKILL_DATA_CONFIG, found->skill_id);
    get<Text>("Text_buff_des").setText(skill ? skill->description : "");
    get<Text>("Text_buff_name").setText(skill ? skill->name : "");
    utils::setFFBuffIcon(get<Image>("Sprite_buff_icon"), found->res_name);
  }

  void playShowAnim(double duration = 0.5) {
    TimelineNode::create(get("Node_show_effect"), {}, "foreverfight/BuffShowEffect.csb").playAndRemove();
    Node& content = get("Panel_root");
    // Stopping earlier actions and going back to a tenth of the size and full transparency makes a
    // second call start the appearance over.
    content.stopAllActions();
    content.setScale(0.1);
    content.setOpacity(0);
    content.setVisible(true);
    using namespace action;
    content.runAction(parallel({scaleTo(duration, 1), fadeIn(duration)}));
  }

  // The same panel that grows in playShowAnim, so the touch area is at its full size only when the
  // animation is over.
  Panel& touchArea() { return get<Panel>("Panel_root"); }
};

// No way out but a choice; touches wait for the cards to turn up.
class ForeverFightSelectBuffLayer final : public View<ForeverFightBuffArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "foreverfight/ForeverFightSelectBuffLayer.csb", .full_screen = true};

 private:
  void startView(const ForeverFightBuffArgs& args) override {
    buffs_ = args.buffs;
    cb_func_ = args.cb_func;
    // The cells must exist before the animation runs over them.
    updateLayer();
    playCellsAnim();
    showWithLayer();
  }

  void updateLayer() {
    Node& panel = get("Panel_content");
    // cells_ points to children of this panel, so both are emptied together.
    panel.removeAllChildren();
    cells_.clear();
    // The width counts empty entries as well, so a missing blessing leaves a gap and the others
    // keep their places. Three cards take 1020, with centres 340 left of the middle, on it and 340
    // right of it.
    const double width = BUFF_CELL.width * static_cast<double>(buffs_.size());
    for (std::size_t index = 0; index < buffs_.size(); ++index) {
      if (!buffs_[index]) continue;
      auto& cell = panel.add<ForeverFightBuffCell>();
      cell.setData(*buffs_[index]);
      cell.setAnchor({0.5, 0.5});
      cell.setPosition(
          {panel.width() / 2 - width / 2 + BUFF_CELL.width * (static_cast<double>(index) + 0.5), panel.height() / 2});
      // Counted from 1 by place in buffs_, gaps included, so that onClickBuffCell finds the same
      // row by subtracting 1.
      const int number = static_cast<int>(index) + 1;
      cell.setName(fmt::format("Cell_buff{}", number));
      onTap(cell.touchArea(), [this, number] { onClickBuffCell(number); });
      cells_.push_back(&cell);
    }
  }

  void playCellsAnim() {
    // Blocks taps until the cards have reached full size, 0.3 later.
    play_cell_ = true;
    for (ForeverFightBuffCell* cell : cells_) cell->playShowAnim(BUFF_SHOW_TIME);
    after(BUFF_SHOW_TIME, [this] { play_cell_ = false; });
  }

  void onClickBuffCell(int index) {
    // chosen_ lets one choice through: a second quick tap before the layer closes would otherwise
    // give another blessing and resume the battle again.
    if (play_cell_ || chosen_ || index < 1 || index > std::ssize(buffs_) || !buffs_[index - 1]) return;
    chosen_ = true;
    cb_func_(*buffs_[index - 1]);
    // The close is scheduled and not called directly, so the layer doesn't go away inside the tap
    // handler of its own cell.
    after(0, [this] { close(); });
  }

  std::vector<const FightForeverRandomEventRow*> buffs_;
  Callback<const FightForeverRandomEventRow&> cb_func_;
  std::vector<ForeverFightBuffCell*> cells_;
  bool play_cell_ = false;
  bool chosen_ = false;
};

// The waves passed over the battle, and what they paid, one item after another.
class ForeverFightWinLayer final : public View<ForeverFightWinArgs, map::ChallengeWinLayer> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight/result/ForeverFightWinLayer.csb", .singleton = true, .full_screen = true};
  using map::ChallengeWinLayer::startView;

  void startView(const ForeverFightWinArgs& args) override {
    // A negative count is shown as 0.
    get<RichText>("Text_pass_des").setText(tr("FOREVER_FIGHT_WIN_WAVE_DES", std::max(0, args.wave)));
    // The wave text is this layer's own; the items, the next view and resuming are left to the
    // base, which gets just those three values.
    ChallengeWinLayer::startView({.item_list = args.item_list, .next_view = args.next_view, .resume = args.resume});
  }
};

FightArgs sampleEndlessFight() {
  FightParams params = fight::sampleFightParams(MODE_FIGHT_FOREVER);
  params.battle.battle_param_type = BATTLE_PARAM_FIGHT_FOREVER;
  params.battle.map = styledMap(MAP_FIRE, TMX_FIGHT_FOREVER);
  // setUpMode has no case for this mode, so its default branch gave the battle a robot opponent,
  // which is removed here. The enemy's lord stays, but its deck is emptied.
  params.battle.robot_pk_type.reset();
  params.battle.enemy.deck.clear();
  // No callbacks are set, so End and Exit in the pause dialog both lead to the home scene.
  params.extras = EndlessPause{};
  return {retrieveBattleProxy().loadFight(std::move(params))};
}

ForeverFightBuffArgs sampleBuffs() {
  std::vector<const FightForeverRandomEventRow*> buffs;
  // An id without a row adds a null, which the layer skips while keeping its place free.
  for (const int id : {1, 5, 9}) buffs.push_back(configReader().read(FIGHT_FOREVER_RANDOM_EVENT_CONFIG, id));
  return {.buffs = buffs};
}

ForeverFightWinArgs sampleWin() { return {.item_list = {BagItemVO(2, 4500), BagItemVO(111, 8)}, .wave = 17}; }

}  // namespace

// Each view is registered with a sample of its arguments, built from the config tables or written
// out here, so it can be opened without a running battle.
void registerFightViews(ViewRegistry& views) {
  views.add<ForeverFightScene>(FOREVER_FIGHT_SCENE, sampleEndlessFight);
  views.add<ForeverFightPauseLayer>(FOREVER_FIGHT_PAUSE_LAYER, [] { return ForeverFightPauseArgs{.pass_wave = 12}; });
  views.add<ForeverFightSelectBuffLayer>(FOREVER_FIGHT_SELECT_BUFF_LAYER, sampleBuffs);
  views.add<ForeverFightWinLayer>(FOREVER_FIGHT_WIN_LAYER, sampleWin);
}

}  // namespace tarvo::forever_fight
