// The union war's screens: the map of twenty cells that pans and zooms, with both unions' scores and the list of
// cells, and a rival cell before an attack. The result of an attack, the war log and the week's ranking are in
// union_fight_result_views.cpp.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "engine/action.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/loading_bar.h"
#include "frame/facade.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/home/home_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/union/union_fight_proxy.h"
#include "models/union/union_proxy.h"
#include "ui/animations.h"
#include "ui/art_files.h"
#include "ui/cards/hero_frame.h"
#include "ui/icons.h"
#include "ui/player_heads.h"
#include "ui/scalable_view.h"
#include "ui/stars.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/union/union_views.h"

namespace tarvo::unions {
namespace {

UnionFightProxy& war() { return retrieveUnionFightProxy(); }

// These two values say which map is shown and also which kind a cell is; a cell takes its kind
// from the page open when it is drawn.
constexpr int MAP_MINE = 1;
constexpr int MAP_ENEMY = 2;
// Positions run from 1 to this number, each with a Node_cell_ of its own in the scene's layout.
constexpr int CELLS = 20;
// A defence line draws this many frames, however many cards it holds.
constexpr int SHOWN_CARDS = 7;
constexpr double FRAME_SCALE = 0.75;
constexpr Color LEFT_COLOR{110, 230, 110};
constexpr Color NONE_LEFT_COLOR{255, 80, 80};
constexpr double CENTRE_LEFT_OF_CELL = 100;
constexpr std::string_view MAP_CLOUDS = "Effect/zhucheng/yun/zhucheng_yun_qiehuan.csb";

std::string scoreText(int score) {
  return fmt::format("{}{}{}", tr("UNION_FIGHT_SCORE_TEXT"), tr("CHARACTER_CHINESE_COLON"), score);
}

// A holder as the map and the list show it: name, level, head, might, the stars won and whether it is beaten.
void showHolder(ViewBase& view, const UnionFightMapCellDataVO& cell) {
  view.get<Text>("Text_name").setText(cell.name);
  view.get<Text>("Text_level").setText(fmt::format("Lv.{}", cell.level));
  utils::setPlayerHead(view.get<Image>("Sprite_head"), cell.image, cell.uid);
  view.get<Text>("BitmapFontLabel_power").setText(cell.ce_value);
  // The number of the difficulty is part of the sprites' names, so a layout that shows a holder
  // needs a lit and a grey star for each. Exactly one of the two is visible.
  for (int difficulty = 1; difficulty <= UNION_FIGHT_DIFFICULTIES; ++difficulty) {
    const bool beaten = cell.isDefeatByLevel(difficulty);
    view.get(fmt::format("Sprite_star{}", difficulty)).setVisible(beaten);
    view.get(fmt::format("Sprite_gray_star{}", difficulty)).setVisible(!beaten);
  }
  view.get("Sprite_defeat").setVisible(cell.isDefeat());
}

// The animations a cell plays by name: a glow under a cell still to be beaten, red on the rival's map and blue on the
// own, the ring of the cell chosen in the list, the swords while it is attacked, the mark of a fall, a difficulty's
// star and the score won floating up.
constexpr ElementAnim CELL_ANIM_RED{.res_path = "Effect/UItexiao/bair/h.csb", .parent_node = "Node_anim"};
constexpr ElementAnim CELL_ANIM_BLUE{.res_path = "Effect/UItexiao/bair/h_0.csb", .parent_node = "Node_anim"};
constexpr ElementAnim CELL_ANIM_SELECTED{.res_path = "Effect/UItexiao/xdaditu/daditu_guanghuan.csb",
                                         .parent_node = "Node_bottom_anim"};
constexpr ElementAnim CELL_FIGHTING{.res_path = "Effect/UItexiao/xdaditu/daditu_zhandoudaiji.csb",
                                    .parent_node = "Node_fighting"};
constexpr ElementAnim CELL_DEFEAT{
    .res_path = "union/fight/UnionFightMapCellPassAnim.csb", .parent_node = "Node_defeat", .loop = false};
constexpr ElementAnim STAR_ANIM{
    .res_path = "union/fight/UnionFightStarAnim.csb", .parent_node = "Image_power", .loop = false};
// Names no parent node, unlike the others; playFloatText() places it at the middle of the cell.
constexpr ElementAnim FLOAT_TEXT{.res_path = "card/CardPropertyFloatNode.csb", .frame_speed = 20, .loop = false};
constexpr double SELECTED_RING_SCALE = 1.1;
constexpr double STAR_ANIM_SCALE = 0.35;

// A cell on the map: its holder, the stars won, and a tap that leads to the attack.
class UnionFightMapCell : public ViewBase {
 public:
  // Must come before updateCell(), which chooses the glow by cell_type_. A cell object serves both
  // maps, so its kind is set again at each switch.
  void setData(const UnionFightMapCellDataVO& cell, int cell_type) {
    map_id_ = cell.map_id;
    cell_type_ = cell_type;
    updateCell(cell);
  }

  // Also called alone when a cell changes while its map is open; the position and the kind then
  // stay as they were.
  void updateCell(const UnionFightMapCellDataVO& cell) {
    showHolder(*this, cell);
    Node& power = get("Image_power");
    power.setVisible(true);
    // Both glows are stopped before one is chosen, because the same cell may have played the other
    // colour on the other map. The ids must be spelled alike where they are started and stopped.
    stopElementAnim("cell_anim_red");
    stopElementAnim("cell_anim_bule");
    if (cell.isFighting()) {
      playElementAnim("cell_statues_fighting", CELL_FIGHTING);
    } else {
      stopElementAnim("cell_statues_fighting");
    }
    // A beaten cell leaves here, with both glows already off.
    if (cell.isDefeat()) return;
    if (cell_type_ == MAP_ENEMY) {
      playElementAnim("cell_anim_red", CELL_ANIM_RED, {}, true);
    } else {
      playElementAnim("cell_anim_bule", CELL_ANIM_BLUE, {}, true);
    }
  }

  // Draws a won star as not yet won, so that playDefeatAnim() can bring it in afterwards. The
  // model is not touched.
  void hideStarByIndex(int difficulty) {
    get(fmt::format("Sprite_star{}", difficulty)).setVisible(false);
    get(fmt::format("Sprite_gray_star{}", difficulty)).setVisible(true);
  }
  void hideDefeatIcon() { get("Sprite_defeat").setVisible(false); }

  void playSelectedAnim() {
    // The animation comes back as a pointer that may be null, so it is tested before it is scaled.
    if (TimelineNode* ring = playElementAnim("cell_anim_selected", CELL_ANIM_SELECTED))
      ring->setScale(SELECTED_RING_SCALE);
  }
  void stopSelectedAnim() { stopElementAnim("cell_anim_selected"); }

  // The star of the difficulty comes in while the score floats up; a fallen cell gets its mark after the star.
  void playDefeatAnim(int difficulty, int score, bool fallen) {
    // The mark of the fall hangs on the end of the star's animation, while the floating score
    // starts at once beside it.
    playStarAnimByIndex(difficulty, [this, fallen] {
      if (fallen) playDefeatIconAnim();
    });
    playFloatText(score);
  }

 private:
  void onCreate() override {
    onTouches("Panel_click", {.click = [this](const Touch&) { cellClick(); }});
  }

  // Keeps the grey star in place while the animation plays, then swaps in the lit one and runs the
  // step that follows. The id holds the difficulty, so the stars of different difficulties do not
  // share an animation.
  void playStarAnimByIndex(int difficulty, std::function<void()> then) {
    Node& lit = get(fmt::format("Sprite_star{}", difficulty));
    Node& grey = get(fmt::format("Sprite_gray_star{}", difficulty));
    const std::string id = fmt::format("star_anim_{}", difficulty);
    // The two sprites are captured by reference as children of this cell; the id and the next step
    // are held by the callback itself, since it runs after this method has returned.
    TimelineNode* anim = playElementAnim(id, STAR_ANIM, [this, id, &lit, &grey, then = std::move(then)] {
      lit.setVisible(true);
      grey.setVisible(false);
      // The animation goes once its last frame has been drawn, not from inside its own end.
      after(0, [this, id] { stopElementAnim(id); });
      if (then) then();
    });
    if (!anim) return;
    // The grey star stays visible under the animation until its end callback turns the pair over.
    lit.setVisible(false);
    grey.setVisible(true);
    const std::string frame = fmt::format("art_res/union_fight/s_union_fight_star{}.png", difficulty);
    // Both pictures inside the animation get the star of this difficulty, since one animation file
    // serves them all.
    for (const std::string_view name : {"Sprite_star1", "Sprite_star1_0"}) {
      if (auto* star = anim->findChildByName<Image>(name)) star->setImage(frame);
    }
    anim->setScale(STAR_ANIM_SCALE);
    // The animation hangs in Image_power, while the star may have another parent. Its centre
    // therefore goes through world coordinates into that node's own space.
    anim->setPosition(get("Image_power").toLocal(lit.toWorld(lit.size().center())));
  }

  void playDefeatIconAnim() {
    // The plain icon is shown only once the animation has ended, so the two are not seen together.
    playElementAnim("cell_statues_defeat", CELL_DEFEAT, [this] {
      get("Sprite_defeat").setVisible(true);
      after(0, [this] { stopElementAnim("cell_statues_defeat"); });
    });
  }

  void playFloatText(int score) {
    TimelineNode* text =
        playElementAnim("float_text", FLOAT_TEXT, [this] { after(0, [this] { stopElementAnim("float_text"); }); });
    if (!text) return;
    // The middle of the cell, so the text rises from it whichever of the three layouts is used.
    text->setPosition({width() / 2, height() / 2});
    if (auto* info = text->findChildByName<Text>("Text_info"))
      info->setText(fmt::format("{}+{}", tr("UNION_FIGHT_SCORE_TEXT"), score));
  }

  void cellClick() {
    // A cell of the player's own union cannot be attacked and gives only a message.
    if (cell_type_ == MAP_MINE) return floatMsg(tr("UNION_FIGHT_NOT_INFO"));
    // Further taps are dropped during the bounce, about 0.2 seconds, so one press cannot send
    // several requests.
    if (answering_) return;
    answering_ = true;
    soundManager().playEffect("button_click.mp3");
    runAction(action::sequence({action::scaleTo(0.1, 1.15), action::scaleTo(0.1, 1), action::call(*this, [this] {
                                  // Released before the checks, so that each way out below leaves
                                  // the cell ready for the next tap.
                                  answering_ = false;
                                  // The cell is looked up after the bounce, not before it, so the
                                  // check for a running fight uses the state of that moment.
                                  const UnionFightMapCellDataVO* cell = war().dataEnemyMapCell(map_id_);
                                  if (!cell) return;
                                  if (cell->isFighting()) return floatMsg(tr("UNION_FIGHT_FIGHTING_TIPS"));
                                  war().reqOpenEnemyInfoLayer(map_id_);
                                })}));
  }

  int map_id_ = 0;
  int cell_type_ = MAP_ENEMY;
  bool answering_ = false;
};

// The three classes differ only in their layout. The layout is a static trait of a class, so a
// style needs a class of its own.
class UnionFightMapCell1 final : public UnionFightMapCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/fight/UnionFightMapCell_1.csb"};
};
class UnionFightMapCell2 final : public UnionFightMapCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/fight/UnionFightMapCell_2.csb"};
};
class UnionFightMapCell3 final : public UnionFightMapCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/fight/UnionFightMapCell_3.csb"};
};

// Styles 2 and 3 have their own layout; any other value, an unknown one included, gets the first.
std::shared_ptr<UnionFightMapCell> makeCell(int style) {
  if (style == 3) return makeNode<UnionFightMapCell3>();
  if (style == 2) return makeNode<UnionFightMapCell2>();
  return makeNode<UnionFightMapCell1>();
}

// Both unions, their scores of the most there are, who leads, and the time left of today's war.
class UnionFightVSLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/fight/UnionFightVSLayer.csb"};

  void updateLayer(const UnionDataVO* own, int own_score, const UnionDataVO* rival, int rival_score, int max_score) {
    // At least 1, since showScore() divides by it; this must be set before the sides are drawn.
    max_score_ = std::max(max_score, 1);
    // Each side gets the other's score too, for the mark of the leader.
    showSide(1, own, own_score, rival_score);
    showSide(2, rival, rival_score, own_score);
  }

  // Rolls the own score up to its new value in about ninety steps.
  void playMineScoreScrolling(int from, int to, int max_score) {
    max_score_ = std::max(max_score, 1);
    // The difference is divided as an integer and raised to at least 3. From 1000 to 1900 the step
    // is 10 and the roll takes 90 steps; from 1000 to 1100 it is 3 and takes 34.
    const int step = std::max((to - from) / 90, 3);
    rolled_ = from;
    showScore(1, from);
    // With nothing to gain the final score is shown at once and no task is started.
    if (from >= to) return showScore(1, to);
    roll_ = everyStep([this, to, step] {
      // Held to the target, so the last step does not overshoot: from 1099 a step of 3 towards
      // 1100 stops at 1100.
      rolled_ = std::min(rolled_ + step, to);
      showScore(1, rolled_);
      // The task ends itself on reaching the target; without this it would go on drawing the same
      // score at each step.
      if (rolled_ >= to) cancel(roll_);
    });
  }

 private:
  void onEnter() override {
    ViewBase::onEnter();
    // The time left is read once on entering and then counted down here second by second.
    remain_ = war().getUnionFightRemainTime();
    showRemain();
    countdown_ = every(1, [this] {
      // Never below 0, so a war already over shows zeros, and the first tick then ends the
      // countdown.
      remain_ = std::max(remain_ - 1, 0);
      showRemain();
      if (remain_ == 0) cancel(countdown_);
    });
  }

  void showRemain() {
    // Hours, minutes and seconds of two digits: 3725 seconds read 01:02:05.
    get<Text>("Text_remain_time")
        .setText(fmt::format("{:02}:{:02}:{:02}", remain_ / 3600, remain_ / 60 % 60, remain_ % 60));
  }

  void showSide(int side, const UnionDataVO* lm, int score, int other) {
    // A side not known yet shows no name, rather than a bare server mark.
    get<Text>(fmt::format("Text_union_name{}", side))
        .setText(lm ? fmt::format("{}.s{}", lm->name.value_or(""), lm->server_id) : std::string());
    // A side that is not known yet gets the icon of image 1.
    utils::setUnionIcon(get<Image>(fmt::format("Sprite_union_icon_{}", side)), lm ? lm->image_id : 1);
    get(fmt::format("Sprite_first_{}", side)).setVisible(score > other);
    showScore(side, score);
  }

  void showScore(int side, int score) {
    get<Text>(fmt::format("Text_union_score_{}", side)).setText(scoreText(score));
    // Multiplying by 100.0 first makes this a floating division: 300 of 1200 fills 25 percent,
    // where dividing the integers first would give 0.
    get<LoadingBar>(fmt::format("LoadingBar_union_{}", side)).setPercent(100.0 * score / max_score_);
  }

  int max_score_ = 1;
  int rolled_ = 0;
  int remain_ = 0;
  TaskId roll_{};
  TaskId countdown_{};
};

class UnionFightListCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/fight/UnionFightListCell.csb"};

  // Fills the row and replaces what a touch on it does. The mark of the chosen row is left alone,
  // so a redraw does not undo the choice.
  void setData(const UnionFightMapCellDataVO& cell, std::function<void()> touched) {
    showHolder(*this, cell);
    get("Image_gray_bg").setVisible(cell.isDefeat());
    // Stopped and started again at each draw, so that the swords turn only while the cell is fought.
    stopElementAnim("fighting");
    get("Node_fighting").setVisible(cell.isFighting());
    if (cell.isFighting()) playElementAnim("fighting", CELL_FIGHTING);
    touched_ = std::move(touched);
  }
  void setSelected(bool selected) { get("Sprite_select").setVisible(selected); }

 private:
  void onCreate() override {
    onTouches("Image_gray_bg", {});
    onTouches("Sprite_head", {.click = [this](const Touch&) { tell(); }});
    onTouches("Text_name", {.click = [this](const Touch&) { tell(); }});
  }
  void tell() {
    // Calling an empty std::function would throw, so a touch before setData() is ignored.
    if (touched_) touched_();
  }
  std::function<void()> touched_;
};

// The map's cells, a row each; the row chosen stays marked whichever map is shown.
class UnionFightListPage final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/fight/UnionFightListPage.csb"};

  // Gets the row's number, counted from 1, and its cell. The scene uses only the cell's map_id,
  // since a row's number need not equal the position on the map.
  std::function<void(int, const UnionFightMapCellDataVO&)> on_click;

  void chgTitleToEnemyUnionList() { get<Image>("Sprite_title").setImage("s_union_fight_t2.png"); }
  void chgTitleToMineUnionList() { get<Image>("Sprite_title").setImage("s_union_fight_t3.png"); }

  void updateList(const UnionFightProxy::CellMap& map) {
    // The rows work on a copy of the map's cells, kept in the same order as the list, so one index
    // fits both.
    cells_.clear();
    for (const auto& [position, cell] : map) cells_.push_back(cell);
    ListView& list = get<ListView>("Panel_content");
    list.removeAllItems();
    for (std::size_t index = 0; index < cells_.size(); ++index) {
      auto row = makeNode<UnionFightListCell>();
      // Rows are told apart by number from 1, because 0 in selected_ means that none is chosen;
      // index is captured by value for each row.
      row->setData(cells_[index], [this, index] { select(static_cast<int>(index) + 1); });
      // The list is rebuilt at each switch of the map, so the mark has to be put back on the row
      // of the same number.
      row->setSelected(static_cast<int>(index) + 1 == selected_);
      list.addItem(row);
    }
  }

  void updateCellByIndex(int position, const UnionFightMapCellDataVO& cell) {
    for (std::size_t index = 0; index < cells_.size(); ++index) {
      // Searches by map_id and not by row, since the change names a position on the map.
      if (cells_[index].map_id != position) continue;
      cells_[index] = cell;
      auto* row = dynamic_cast<UnionFightListCell*>(get<ListView>("Panel_content").item(static_cast<int>(index)));
      // setData() replaces the touch handler, so the row must be given its own again.
      if (row) row->setData(cell, [this, index] { select(static_cast<int>(index) + 1); });
    }
  }

 private:
  void onCreate() override {
    onTap("Button_record", [] { war().reqOpenFightLogLayer(); });
  }

  void select(int index) {
    ListView& list = get<ListView>("Panel_content");
    // Before the first choice this asks for row -1; a cast of a null pointer gives null and
    // nothing is unmarked. Unmarking the old row first also keeps the mark when the same row is
    // chosen twice.
    if (auto* old = dynamic_cast<UnionFightListCell*>(list.item(selected_ - 1))) old->setSelected(false);
    selected_ = index;
    if (auto* row = dynamic_cast<UnionFightListCell*>(list.item(index - 1))) row->setSelected(true);
    // The range is checked before the cell is read, as the handler takes it by reference out of
    // cells_.
    if (on_click && index >= 1 && index <= static_cast<int>(cells_.size())) on_click(index, cells_[index - 1]);
  }

  std::vector<UnionFightMapCellDataVO> cells_;
  int selected_ = 0;
};

// Holds the map, the scores and the list together. The list moves the map, a switch of page
// redraws both, and a win waiting to be told is held back in defeat_record_ until the player
// confirms it.
class UnionFightMapScene final : public View<NoArgs, ScalableView> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/fight/UnionFightMapScene.csb", .full_screen = true};

 private:
  Node& getContainer() override { return get("Panel_map"); }
  // The map can be enlarged by a fifth but not made smaller than its own size.
  double getScaleMin() const override { return 1; }
  double getScaleMax() const override { return 1.2; }

  void onCreate() override {
    vs_ = &get("FileNode_union_vs").add<UnionFightVSLayer>();
    list_ = &get("FileNode_list_page").add<UnionFightListPage>();
    // Both parts are hung by their middle on the origin of their placeholder nodes.
    for (Node* part : {static_cast<Node*>(vs_), static_cast<Node*>(list_)}) {
      part->setAnchor({0.5, 0.5});
      part->setPosition({0, 0});
    }
    // Passes on the position on the map instead of the row number, since cells_ is keyed by
    // position.
    list_->on_click = [this](int, const UnionFightMapCellDataVO& cell) { onClickListCell(cell.map_id); };
    onTap("Button_back_union", [this] { gotoMap(MAP_MINE); });
    onTap("Button_attack", [this] { gotoMap(MAP_ENEMY); });
    onTap("Button_deck", [this] {
      war().reqOpenDeckOperateLayer();
      // The reminder is saved as seen on the first opening only; the red dot goes in any case.
      if (war().getDeckRemind()) war().saveDeckRemind(false);
      get("Sprite_deck_red").setVisible(false);
    });
    onTap("Button_GoHome", [] {
      // The request that opens the union's activity page is handed over as a follow-up and is not
      // sent from here.
      retrieveHomeProxy().goHomeAndDo(
          {retrieveUnionProxy(), [] { retrieveUnionProxy().reqFetchUnionList(true, UnionPage::ACTIVITY); }});
    });
    mediator().on(NOTI_UNION_FIGHT_CELL_CHANGE, [this](const UnionFightCellChange& change) { onCellChg(change); });
  }

  void startView() override {
    // Taken before anything is drawn: gotoMap() needs it to draw the cell as it was before the
    // win, and updateVSLayer() to hold the score back.
    defeat_record_ = war().getDefeatRecordAndRemove();
    gotoMap(MAP_ENEMY);
    updateVSLayer();
    updateTimes();
    showWithScene();
  }

  void gotoMap(int page) {
    // Set first, because updateLayer() and shownMap() choose the map by it.
    cur_page_ = page;
    const bool enemy = page == MAP_ENEMY;
    get<Image>("Image_mask")
        .setImage(enemy ? "art_res/union_fight/s_union_fight_11.png" : "art_res/union_fight/s_union_fight_7.png");
    get("Button_back_union").setVisible(enemy);
    get("Button_attack").setVisible(!enemy);
    enemy ? list_->chgTitleToEnemyUnionList() : list_->chgTitleToMineUnionList();
    updateLayer();
    // Clouds pass over the switch; the gain waiting to be shown is told once they have gone.
    Node& screen = get("Panel_UI");
    TimelineNode::create(screen, screen.size().center(), MAP_CLOUDS)
        .play("action", false, *this, [this](TimelineNode& clouds) {
          // The switch to the own map ends here as well; playDefeatAnimIfNeed() does nothing
          // there, so the win keeps waiting for the rival's map.
          playDefeatAnimIfNeed();
          clouds.removeFromParent();
        });
  }

  const UnionFightProxy::CellMap& shownMap() const {
    return cur_page_ == MAP_ENEMY ? war().listEnemyUnionMapData() : war().listMineUnionMapData();
  }

  void updateLayer() {
    // All cells are hidden first and those with data shown again, so a position that the other map
    // leaves empty does not keep its old cell.
    for (auto& [position, cell] : cells_) cell->setVisible(false);
    for (const auto& [position, data] : shownMap()) {
      // A position outside 1 to 20 has no node in the layout and is passed over.
      if (position < 1 || position > CELLS) continue;
      auto& cell = cells_[position];
      // A cell is kept across the switch while its style fits. Otherwise the old one is taken out
      // of the scene before its successor takes its place in cells_.
      if (!cell || cell_styles_[position] != data.getMapStyle()) {
        if (cell) cell->removeFromParent();
        cell = makeCell(data.getMapStyle());
        cell_styles_[position] = data.getMapStyle();
        cell->setAnchor({0.5, 0.5});
        get(fmt::format("Node_cell_{}", position)).addChild(cell);
      }
      cell->setVisible(true);
      cell->setData(data, cur_page_);
    }
    // While a win waits to be told, its cell is drawn as before it: the new star grey and, when
    // all difficulties are now won, the mark of the fall hidden. The map then moves to that cell.
    if (defeat_record_ && cur_page_ == MAP_ENEMY) {
      if (auto found = cells_.find(defeat_record_->map_id); found != cells_.end() && found->second) {
        found->second->hideStarByIndex(defeat_record_->index);
        const UnionFightMapCellDataVO* data = war().dataEnemyMapCell(defeat_record_->map_id);
        if (data && std::ranges::all_of(data->diff_flags, std::identity{})) found->second->hideDefeatIcon();
        moveToCell(*found->second);
      }
    }
    // Comes after the cells and draws from the same map, so both show the same holders.
    list_->updateList(shownMap());
    get("Sprite_deck_red").setVisible(war().getDeckRemind());
  }

  void updateVSLayer() {
    // The model's score already holds the gain. With 5000 in the model and 300 waiting, 4700 is
    // shown, and the roll later runs from 4700 to 5000.
    const int pending = defeat_record_ ? defeat_record_->score : 0;
    const auto& rival = war().dataEnemyUnion();
    // The rival is held as an optional; a null pointer tells the score panel to leave its name
    // empty.
    vs_->updateLayer(war().dataMineUnion(), war().scoreMineUnion() - pending, rival ? &*rival : nullptr,
                     war().scoreEnemyUnion(), war().scoreMax());
  }

  void updateTimes() {
    const int left = war().timesRemainChallenge();
    Text& times = get<Text>("Text_times");
    times.setText(fmt::format("{}/{}", left, war().timesMaxChallenge()));
    // One colour serves the number and its label; at 0 attempts both turn red and the dot on the
    // attack button goes.
    const Color color = left > 0 ? LEFT_COLOR : NONE_LEFT_COLOR;
    times.setTextColor(color);
    get<Text>("Label_remian").setTextColor(color);
    get("Sprite_attack_red").setVisible(left > 0);
  }

  // A won difficulty is told, then its star, score and the union's rise are shown once.
  void playDefeatAnimIfNeed() {
    if (!defeat_record_ || cur_page_ != MAP_ENEMY) return;
    // Copied for the box, so that the handler still has it after the member is reset.
    const UnionFightDefeat record = *defeat_record_;
    openView(CONFIRM_BOX,
             {.msg = tr("UNION_FIGHT_DEFEAT_TIPS", record.index, record.score),
              .confirm_handle = {*this,
                                 [this, record] {
                                   // The switch of maps can open the box more than once for the
                                   // same win; the first confirmation clears the record and later
                                   // ones stop here.
                                   if (!defeat_record_) return;
                                   defeat_record_.reset();
                                   // The cell is read again at the confirmation. If it is gone,
                                   // its animation is left out, but the score still rolls.
                                   const UnionFightMapCellDataVO* data = war().dataEnemyMapCell(record.map_id);
                                   if (auto found = cells_.find(record.map_id); found != cells_.end() && data)
                                     found->second->playDefeatAnim(
                                         record.index, record.score,
                                         data->isDefeat() || std::ranges::all_of(data->diff_flags, std::identity{}));
                                   vs_->playMineScoreScrolling(war().scoreMineUnion() - record.score,
                                                               war().scoreMineUnion(), war().scoreMax());
                                 }},
              .auto_close = true,
              .is_single = true});
  }

  void onClickListCell(int position) {
    // Only one cell wears the ring, so the old one loses it before the new one is looked up.
    if (auto old = cells_.find(selected_); old != cells_.end() && old->second) old->second->stopSelectedAnim();
    selected_ = position;
    // A position may have no cell on the map shown, or a hidden one from the other map. It is
    // still remembered as chosen, but the map neither moves nor plays a ring.
    if (auto found = cells_.find(position); found != cells_.end() && found->second && found->second->isVisible()) {
      moveToCell(*found->second);
      found->second->playSelectedAnim();
    }
  }

  // The point a little left of the cell comes to the middle, so that the cell stands clear of the list on the right.
  void moveToCell(const Node& cell) {
    // The offset is measured in the cell's own space and carried through world coordinates into
    // the map's, so the present pan and zoom are taken into account.
    const Vec2 point = getContainer().toLocal(cell.toWorld({-CENTRE_LEFT_OF_CELL, 0}));
    autoMoveDiff(diffToCenter(point), 0.5);
  }

  void onCellChg(const UnionFightCellChange& change) {
    // A change on the map not shown needs no drawing, since gotoMap() reads that map from the
    // model when it is opened.
    if (change.cell_type != cur_page_) return;
    const UnionFightMapCellDataVO* data = war().dataEnemyMapCell(change.index);
    if (!data) return;
    if (auto found = cells_.find(change.index); found != cells_.end() && found->second)
      found->second->updateCell(*data);
    list_->updateCellByIndex(change.index, *data);
  }

  UnionFightVSLayer* vs_ = nullptr;
  UnionFightListPage* list_ = nullptr;
  int cur_page_ = MAP_ENEMY;
  std::map<int, std::shared_ptr<UnionFightMapCell>> cells_;
  // The style each cell was built with, kept to tell when a cell must be replaced.
  std::map<int, int> cell_styles_;
  // Set only while a win waits to be told; its presence makes the map and the scores show the
  // state before it.
  std::optional<UnionFightDefeat> defeat_record_;
  int selected_ = 0;
};

// A defence line: its lord and up to seven cards.
class UnionFightEnemyDeckCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/fight/UnionFightEnemyDeckCell.csb"};

  void setIndex(int index) { get<Text>("Deck_Index").setText(index); }

  void setData(const std::vector<UnitData>& cards, const std::optional<UnitData>& lord) {
    Node& list = get("Panel_herolist");
    // The frames are built anew each time, so a line can be set again without leaving old cards
    // behind.
    list.removeAllChildren();
    for (int slot = 0; slot < SHOWN_CARDS; ++slot) {
      auto& frame = list.add<HeroFrame>();
      frame.setScale(FRAME_SCALE);
      // Slots beyond the cards get an empty frame: five cards give five filled frames and two
      // empty ones. Cards past the seventh are not drawn.
      const bool filled = slot < static_cast<int>(cards.size());
      frame.initialize(filled ? std::make_shared<UnitData>(cards[slot]) : CardPtr{},
                       filled ? HERO_FRAME_TYPE_ORDINARY : HERO_FRAME_TYPE_EMPTY);
    }
    Image& portrait = get<Image>("Sprite_laird");
    get("Text_laird_lv").setVisible(lord.has_value());
    get("Image_laird_star").setVisible(lord.has_value());
    // Without a lord the unknown portrait stands alone. A lord whose info is null gets the same
    // portrait below, but keeps its level and stars.
    if (!lord) return portrait.setImage("#s_common_hero_unknown.png");
    if (lord->info) {
      utils::setSprite(portrait, lord->info->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
    } else {
      portrait.setImage("#s_common_hero_unknown.png");
    }
    get<Text>("Text_laird_lv").setText(fmt::format("Lv.{}", lord->level));
    utils::setLairdSmallStar(get("Image_laird_star"), "Spr_star", lord->star, 5);
  }
};

class UnionFightEnemyInfoLayer final : public View<UnionFightCellArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/fight/UnionFightEnemyInfoLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("Button_back", [this] { close(); });
    utils::setScollPage(get<Sprite>("Spr_Bg1"), *this);
    onTap("Button_deck", [] { war().reqOpenDeckOperateLayer(); });
    onTap("Button_tip", [] { openView(GAME_RULE_LAYER, {.rule_path = "015.txt"}); });
    for (int difficulty = 1; difficulty <= UNION_FIGHT_DIFFICULTIES; ++difficulty) {
      // The difficulty is captured by value, so each button keeps its own number after the loop
      // has ended.
      onTap(fmt::format("Button_diff_{}", difficulty), [this, difficulty] { attack(difficulty); });
    }
    for (int line = 1; line <= UNION_FIGHT_LINES; ++line) {
      auto& cell = get("Panel_content").add<UnionFightEnemyDeckCell>();
      cell.setIndex(line);
      // The pointers are kept in the order of the lines, so that startView() can reach a line by
      // its index. The nodes belong to the panel.
      decks_.push_back(&cell);
    }
  }

  void startView(const UnionFightCellArgs& args) override {
    map_id_ = args.map_id;
    if (const UnionFightMapCellDataVO* cell = war().dataEnemyMapCell(map_id_)) {
      const UnionFightDecks decks = cell->getDeckInfo();
      // Lines are counted from 0 in the data and from 1 on the screen; decks_ was filled in
      // onCreate() with one cell for each line.
      for (int line = 0; line < UNION_FIGHT_LINES; ++line) decks_[line]->setData(decks.lines[line], decks.lords[line]);
      setTitle(cell->name);
      for (int difficulty = 1; difficulty <= UNION_FIGHT_DIFFICULTIES; ++difficulty) {
        get<Text>(fmt::format("Text_diff_score_{}", difficulty))
            .setText(fmt::format("{}{} {}", tr("UNION_FIGHT_AWARD_TEXT"), cell->numberScoreByLevel(difficulty),
                                 tr("UNION_FIGHT_SCORE_TEXT")));
        get(fmt::format("Sprite_diff_defeat_{}", difficulty)).setVisible(cell->isDefeatByLevel(difficulty));
      }
    } else {
      // A position without data is logged and the screen still opens, with the texts of its
      // layout.
      logWarn("error map data:{}", map_id_);
    }
    showWithLayer();
  }

  void setTitle(const std::string& name) {
    // The title is optional in the layout, so it is asked for with tryGet and left out when it is
    // missing.
    if (Text* title = tryGet<Text>("Text_Title")) title->setText(name);
  }

  void attack(int difficulty) {
    // The decks are checked before the box opens, so the player is not asked to confirm an attack
    // that cannot start.
    if (!war().checkCanChallengeByDecks()) return floatMsg(tr("UNION_FIGHT_DECK_NOT_EMPTY"));
    // A touch beside the box cancels it.
    openView(
        CONFIRM_BOX,
        {.msg = tr("UNION_FIGHT_CONFIRM_TIPS", difficulty, war().timesRemainChallenge(), war().timesMaxChallenge()),
         .confirm_handle = {*this, [map_id = map_id_, difficulty] { war().reqStartFight(map_id, difficulty); }},
         .auto_close = true,
         .panel_close = true});
  }

  int map_id_ = 0;
  std::vector<UnionFightEnemyDeckCell*> decks_;
};

}  // namespace

void registerFightViews(ViewRegistry& views) {
  // The map takes no arguments, so unlike the rival's cell it is registered by its name alone.
  views.add<UnionFightMapScene>(UNION_FIGHT_MAP_SCENE);
  views.add<UnionFightEnemyInfoLayer>(UNION_FIGHT_ENEMY_INFO_LAYER, nullptr);
}

}  // namespace tarvo::unions
