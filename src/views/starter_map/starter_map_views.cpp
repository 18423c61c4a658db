// The starter map: ten points along a road, with the quiz and the battle preview that open from them.
#include <algorithm>

#include <fmt/format.h>

#include "base/log.h"
#include "base/markup.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/game_codes.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/level_info_config.h"
#include "config/tables/question_info_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/sound_manager.h"
#include "models/bag/notifications.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/deck/routes.h"
#include "models/guide/notifications.h"
#include "models/guide/routes.h"
#include "models/player/game_data.h"
#include "models/player/notifications.h"
#include "models/screens/ui_manager_proxy.h"
#include "ui/art_files.h"
#include "ui/bound.h"
#include "ui/guide/guide_routes.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/node_helpers.h"
#include "ui/player_heads.h"
#include "ui/stars.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/starter_map/newbie_points.h"

namespace tarvo::starter_map {
namespace {

using namespace NEWBIE_MAP_POINT_TYPE;

// Slots and point ids run from 1 to 10; the road between them has one segment fewer, 1 to 9.
constexpr int POINTS = 10;
constexpr Color OPEN_ANSWER{253, 247, 234};
constexpr Color RIGHT_ANSWER{95, 51, 26};
const NameColor SHORT_COUNT{{255, 0, 0}, {80, 6, 6}, 2};
const NameColor FULL_COUNT{{0, 255, 0}, {6, 67, 4}, 2};

// Red while short of the total, green from the total on: 2 of 3 is red, 3 of 3 is green.
void colourCount(Text& text, int value, int total) {
  const NameColor& look = value < total ? SHORT_COUNT : FULL_COUNT;
  utils::setNameColor(text, look);
}

// The progress itself stays in the map proxy, and the scene redraws on its notifications. What the
// scene keeps is weak handles to its cells and the counts as last shown, which decide what has yet
// to be animated.
class NewbieMapScene final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "NewbieMap/NewbieMapScene.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    timeline().play("action", true);
    // The pack, each hero challenge and each of the quiz's questions is a lesson; the quiz's three count when it is
    // done.
    get<Text>("Label_target1").setText(tr("NEWBIE_MAP_LESSONS"));
    get<Text>("Label_target2").setText(tr("NEWBIE_MAP_DUELS"));
    onTap("Button_Deck", [] { openView(DECK_OPERATION_SCENE); }, {.pressscale = 0.2});
    onTap("Button_card", [] { openView(CARD_SCENE, {.is_layer = true}); }, {.pressscale = 0.2});
    mediator().on(NOTI_NEWBIEMAP_CHANGE, [this](int point) { onNewbieMapDataChg(point); });
    mediator().on(NOTI_DECK_CARD_NEW_CHANGE, [this] { updateDeckNewCardRemind(); });
    mediator().on(NOTI_DECK_CARD_INFO_CHANGE, [this] { updateCardRemind(); });
    // A new level or a bag change may make a card ready to upgrade or activate, so both refresh
    // the card reminder.
    mediator().on(NOTI_PLAYER_INFO_LEVEL_CHANGED, [this] { updateCardRemind(); });
    mediator().on(NOTI_BAG_ITEM_CHANGE, [this] { updateCardRemind(); });
  }

  void startView() override {
    updateLayer();
    updateKillInfo();
    updateDeckNewCardRemind();
    updateCardRemind();
    showWithScene();
  }

  void onEnter() override {
    View<>::onEnter();
    soundManager().playBgMusic("castle_music.mp3");
    // Registered here and dropped in onExit, so the scene follows other views only while it is
    // entered itself.
    eventpool().registerEvent(EVENT_VIEW_ENTER, *this, [this](ViewBase* view) { onViewEnter(*view); });
    eventpool().registerEvent(EVENT_LAYER_CLOSE, *this, [this] { showCountsWhenSeen(); });
  }

  void onExit() override {
    eventpool().unRegisterEvent(EVENT_VIEW_ENTER, *this);
    eventpool().unRegisterEvent(EVENT_LAYER_CLOSE, *this);
    View<>::onExit();
  }

  NewbieMapProxy& model() const { return retrieveNewbieMapProxy(); }

  // Rebuilds the whole map from the proxy. With the current level at 4, points 1 to 4 get real
  // nodes, 5 to 10 get unknown ones, and segments 1 to 3 get the walked picture.
  void updateLayer() {
    const int current = model().levelCurrent();
    for (int id = 1; id <= POINTS; ++id) {
      Node* slot = tryGet(fmt::format("Node_point_{}", id));
      NewbieMapPointData* data = model().dataPoint(id);
      // A missing slot or record leaves that point as it is; the others are still drawn.
      if (!slot || !data) continue;
      slot->removeAllChildren();
      auto cell = id <= current ? NewbiePointBase::makePointByData(*data) : NewbiePointBase::makeUnknownCell();
      if (!cell) continue;
      slot->addChild(cell);
      if (id <= current) cell->setData(*data);
      point_cells_[id] = cell;
    }
    for (int segment = 1; segment < POINTS; ++segment) updateWaySprites(segment, segment < current);
    // The old current cell has gone with its slot's children, so there is no marker left to stop.
    // updateCurCell then builds the current cell once more, this time with the arrow and the
    // light.
    cur_cell_.reset();
    updateCurCell();
  }

  // Moves the marker to the current level. When progress goes from 4 to 5, cell 4 loses its arrow
  // and light, slot 5 swaps its unknown node for a real one, and segment 4 becomes walked.
  void updateCurCell() {
    if (const auto old = cur_cell_.lock()) old->stopCurrentAnim();
    const int current = model().levelCurrent();
    NewbieMapPointData* data = model().dataCurrentLevel();
    if (data) {
      Node& slot = get(fmt::format("Node_point_{}", current));
      slot.removeAllChildren();
      if (auto cell = NewbiePointBase::makePointByData(*data)) {
        slot.addChild(cell);
        cell->setData(*data);
        // Has to follow setData, which settles how high the arrow stands.
        cell->playCurrentAnim();
        point_cells_[current] = cell;
        cur_cell_ = cell;
      }
    }
    // Segment n joins points n and n + 1, so level 1 has none behind it, and a level past the last
    // point would ask for a tenth segment that the road does not have.
    if (current >= 2 && current <= POINTS) updateWaySprites(current - 1, true);
  }

  // A segment is drawn as two sprites, and a half that the layout lacks is skipped.
  void updateWaySprites(int segment, bool walked) {
    for (int half = 1; half <= 2; ++half) {
      if (auto* sprite = tryGet<Image>(fmt::format("Sprite_{}_{}", segment, half))) {
        sprite->setImage(walked ? "s_newbie_map_12.png" : "s_newbie_map_11.png");
      }
    }
  }

  // Rebuilds one slot with a fresh node, which also plays the pass animation if the record still
  // asks for it.
  void updatePointById(int id) {
    // For an id not drawn yet, this adds an empty entry whose lock gives null, and that leads to
    // the full redraw below.
    const auto cell = point_cells_[id].lock();
    NewbieMapPointData* data = model().dataPoint(id);
    if (!data) return;
    if (!cell || dynamic_cast<NewbiePointBase*>(cell.get()) == nullptr) return updateLayer();
    // A point ahead has become this kind's node.
    Node& slot = get(fmt::format("Node_point_{}", id));
    slot.removeAllChildren();
    if (auto fresh = NewbiePointBase::makePointByData(*data)) {
      slot.addChild(fresh);
      fresh->setData(*data);
      point_cells_[id] = fresh;
    }
  }

  // A positive number names the point that changed; zero or less redraws the whole map. The
  // changed point goes first and the marker second: the other way round, updatePointById could
  // clear a slot whose node had just received the marker.
  void onNewbieMapDataChg(int point) {
    if (point > 0) {
      updatePointById(point);
      updateCurCell();
    } else {
      updateLayer();
    }
    updateKillInfo();
  }

  void updateKillInfo() {
    showCount(get<Text>("Text_target1"), shown_pve_, model().timesPve(), model().timesCountPve());
    showCount(get<Text>("Text_target2"), shown_pvp_, model().timesPvp(), model().timesCountPvp());
  }

  // A count moves where the player sees it. The quiz, a reveal or a story stands over the counts when most steps are
  // made: the counts keep their old values under it, and their change plays once the last such layer has closed. The
  // guide's pointer leaves them in sight.
  static bool coversCounts(const ManagedView& view) { return view.path() != GUIDE_LAYER.path; }

  static bool countsCovered() {
    return std::ranges::any_of(retrieveUIManagerProxy().openLayers(),
                               [](const ManagedView* layer) { return coversCounts(*layer); });
  }

  // Takes running count changes off when a covering view comes in, and sets them waiting again.
  // While a change plays, the shown value is still the old one, so the change remains due and
  // starts over later.
  void onViewEnter(ViewBase& view) {
    // Finished changes have removed their nodes. With those entries dropped, an empty list means
    // that there is nothing to take off.
    std::erase_if(changes_, [](const auto& weak) { return weak.expired(); });
    if (&view == this || !coversCounts(view) || changes_.empty()) return;
    // The member list is emptied before the nodes are removed, so nothing that runs during a
    // removal can disturb the loop.
    for (const auto& weak : std::exchange(changes_, {})) {
      if (const NodePtr node = weak.lock()) node->removeFromParent();
    }
    // Set before updateKillInfo, so that showCount holds the old values whatever the list of open
    // layers says at this moment.
    counts_unseen_ = true;
    updateKillInfo();
  }

  void showCountsWhenSeen() {
    if (!counts_unseen_ || countsCovered()) return;
    // Cleared first, because showCount holds the old value back for as long as this is set.
    counts_unseen_ = false;
    updateKillInfo();
  }

  // The model's pair stays until the next progress, so a count that this scene has shown whole is not played again.
  void showCount(Text& text, std::optional<int>& shown, ProgressCount count, int total) {
    // The captures refer to the label and to the scene's own member, not to locals, so the copy
    // kept by the animation's callback still works after showCount has returned.
    const auto show = [&text, &shown, total](int value) {
      text.setText(fmt::format("{}/{}", value, total));
      colourCount(text, value, total);
      shown = value;
    };
    // On the first showing the model's previous count is the start. With previous 1, now 2 and
    // total 5 the text reads 1/5, the change plays, and then it reads 2/5. A later call finds 2 as
    // the shown value and only redraws the text.
    const int from = shown.value_or(count.previous);
    if (count.now == from) return show(count.now);
    // Also records the old value as shown, which keeps the change due until its callback runs.
    show(from);
    if (counts_unseen_ || countsCovered()) {
      // Remembered, so that showCountsWhenSeen tries again when a layer closes.
      counts_unseen_ = true;
      return;
    }
    TimelineNode& change = TimelineNode::create(text, {0, text.height() / 2}, "NewbieMap/TextChangeAni.csb");
    changes_.push_back(change.weak_from_this());
    if (auto* chg = change.findChildByName<Text>("Text_chg")) {
      chg->setText(count.now);
      // Coloured by the new value, which may differ from the text beneath: going from 4/5 to 5/5,
      // the old text is red and the moving number green.
      colourCount(*chg, count.now, total);
    }
    change.timeline().play("action", *this, [show, now = count.now, weak = change.weak_from_this()] {
      // A change taken off when a layer came over the counts plays again later.
      const NodePtr node = weak.lock();
      // Returning here leaves the shown value at the old count, and that is what makes the replay
      // possible.
      if (!node || !node->parent()) return;
      show(now);
      node->removeFromParent();
    });
  }

  void updateDeckNewCardRemind() { get("Sprite_deck_red").setVisible(retrieveDeckProxy().hasNewCard()); }
  void updateCardRemind() {
    const DeckProxy& deck = retrieveDeckProxy();
    get("Sprite_card_red").setVisible(deck.checkAllCradHaveUpgrade() || deck.checkAllCardCanActive());
  }

  // Weak, because the slots own the cells: once a slot is cleared, its entry here can expire.
  std::map<int, std::weak_ptr<NewbiePointBase>> point_cells_;
  std::weak_ptr<NewbiePointBase> cur_cell_;
  std::vector<std::weak_ptr<Node>> changes_;  // The count changes playing.
  bool counts_unseen_ = false;                // A change waits for the layers over the counts to close.
  std::optional<int> shown_pve_, shown_pvp_;  // The counts as last shown whole.
};

// The quiz

class NewbieAnswerLayer final : public DialogView<NewbiePointArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "NewbieMap/NewbieAnswerLayer.csb", .singleton = true};

 private:
  // Answers are taken only in UnderWay. NotStarted remains when no question could be loaded, and
  // Ended lasts from the right answer until the next question is set up.
  enum class STATE { NotStarted = 1, UnderWay = 2, Ended = 3 };

  void onCreate() override {
    closeOnTap({"Button_close"});
    // Answers are numbered from 1 in the layout and in right_index_.
    for (int answer = 1; answer <= 3; ++answer) {
      auto& button = get<Button>(fmt::format("Button_answer_{}", answer));
      button.setCascadeOpacity(false);
      onTap(button, [this, answer] { answerClick(answer); }, {.pressscale = -0.01});
    }
    mediator().on(NOTI_NEWBIEMAP_QUESTION_CHANGE, [this](double delay) { onAnswerChg(delay); });
  }

  // Without a record for the point the dialog is not shown at all. With no question left to answer
  // but some in the set, it opens on the last one as answered; otherwise it opens on the current
  // one.
  void startView(const NewbiePointArgs& args) override {
    NewbieMapProxy& model = retrieveNewbieMapProxy();
    if (!model.dataPoint(args.id)) return;
    point_id_ = args.id;
    if (!model.questionCurrent() && model.timesMaxQuestion() > 0) {
      showAnswered(model.timesMaxQuestion());
    } else if (updateLayer()) {
      toStart();
    }
    // Also reached when the question's row is missing: the dialog opens, but the state is still
    // NotStarted and taps on the answers do nothing.
    showWithLayer();
  }

  // Every question has been answered: the last one shows with its right answer, and takes no more answers.
  void showAnswered(int last) {
    if (!updateLayer(last)) return;
    for (int answer = 1; answer <= 3; ++answer) {
      if (answer == right_index_) continue;
      // The open look has to come first, as this helper turns touch and brightness on and the
      // lines below turn them off again.
      displayAnswerWithUnSelect(answer);
      auto& button = get<Button>(fmt::format("Button_answer_{}", answer));
      button.setTouchEnabled(false);
      button.setBright(false);
    }
    displayAnswerWithRight(right_index_);
    toEnd();
  }

  bool updateLayer() { return updateLayer(retrieveNewbieMapProxy().indexCurrentQuestion()); }

  // Follows the question's index, which counts from 1, through the proxy to its config row. False
  // when either lookup fails; the texts then stay as they were, so callers must not start the
  // question.
  bool updateLayer(int index) {
    NewbieMapProxy& model = retrieveNewbieMapProxy();
    // Kept for answerClick, which sends it with the request.
    cur_question_index_ = index;
    const NewHeroRow* question = model.questionByIndex(index);
    const QuestionInfoRow* row = question ? configReader().read(QUESTION_INFO_CONFIG, question->ques_id) : nullptr;
    if (!row) {
      logError("not found question config(point id: {})", point_id_);
      return false;
    }
    get<Text>("Text_pro").setText(tr("HERO_SOUL_QUESTION_TIMES", cur_question_index_, model.timesMaxQuestion()));
    right_index_ = row->right_ans;
    hint_ = row->hint;
    get<Text>("Text_question").setText(row->ques_des);
    // The hint belongs to a wrong answer, so a new question starts without the last one's.
    get<Text>("Text_hint").setText("");
    for (int answer = 1; answer <= 3; ++answer) {
      // The row's array counts from 0: button 1 shows ans[0] and button 3 shows ans[2].
      get<Text>(fmt::format("Text_answer_{}", answer)).setText(row->ans[answer - 1]);
    }
    utils::setSprite(get<Image>("Sprite_hero"), utils::headIdToHeadRes(row->hero_head), ART_TYPE::HREO_ICON);
    return true;
  }

  // A wrong answer sends nothing and leaves the state UnderWay, so the player can go on to the
  // other buttons. The right one ends the question and is reported to the proxy.
  void answerClick(int answer) {
    if (state_ != STATE::UnderWay) return;
    if (answer != right_index_) {
      // Crossed out, and told why the right one is right, within the dialog: a floating message would rise over its
      // title.
      get<Text>("Text_hint").setText(hint_);
      return displayAnswerWithError(answer);
    }
    displayAnswerWithRight(answer);
    // Comes before the request, so that a second tap cannot send it again. If the change were
    // notified within the call, a later toEnd would also undo the toStart of the next question.
    toEnd();
    retrieveNewbieMapProxy().reqAnswer(cur_question_index_);
  }

  // Colours both texts of one answer. Without a mark the sign is hidden; otherwise the mark names
  // its picture.
  void look(int answer, Color colour, std::optional<std::string_view> mark) {
    for (const char* prefix : {"Label_answer_", "Text_answer_"}) {
      get<Text>(fmt::format("{}{}", prefix, answer)).setTextColor(colour);
    }
    auto& sign = get<Image>(fmt::format("Sprite_answer_{}", answer));
    sign.setVisible(mark.has_value());
    if (mark) sign.setImage(std::string(*mark));
  }

  void displayAnswerWithUnSelect(int answer) {
    auto& button = get<Button>(fmt::format("Button_answer_{}", answer));
    // Undoes what the last question left behind: the right answer was disabled as a whole, and a
    // wrong one had lost its touch.
    button.setEnabled(true);
    button.setTouchEnabled(true);
    button.setBright(true);
    look(answer, OPEN_ANSWER, std::nullopt);
  }

  void displayAnswerWithError(int answer) {
    auto& button = get<Button>(fmt::format("Button_answer_{}", answer));
    // Only touch is taken away. The button stays bright, so a crossed-out answer differs from an
    // open one by its sign alone.
    button.setTouchEnabled(false);
    button.setBright(true);
    look(answer, OPEN_ANSWER, "s_newbie_map_4.png");
  }

  void displayAnswerWithRight(int answer) {
    get<Button>(fmt::format("Button_answer_{}", answer)).setEnabled(false);
    look(answer, RIGHT_ANSWER, "s_newbie_map_5.png");
  }

  // Call it only after updateLayer has succeeded, or taps would be judged against an old
  // right_index_.
  void toStart() {
    state_ = STATE::UnderWay;
    for (int answer = 1; answer <= 3; ++answer) displayAnswerWithUnSelect(answer);
  }

  void toEnd() { state_ = STATE::Ended; }

  // Once the current level is no longer this point, the quiz is over and the dialog closes.
  // Otherwise the next question comes, after the delay if there is one; until then the state is
  // still Ended and taps are ignored.
  void onAnswerChg(double delay) {
    NewbieMapProxy& model = retrieveNewbieMapProxy();
    if (model.levelCurrent() != point_id_) {
      closeMe();
      return;
    }
    const auto next = [this] {
      if (updateLayer()) toStart();
    };
    // Both branches have to be void, so the result of after is cast away.
    delay > 0 ? static_cast<void>(after(delay, next)) : next();
  }

  void closeMe() { removeFromParent(); }

  int point_id_ = 0;
  STATE state_ = STATE::NotStarted;
  int cur_question_index_ = 1;
  // Zero matches no button, as answers start at 1.
  int right_index_ = 0;
  std::string hint_;  // why the right answer is right
};

// The battle preview

class NewbieCardCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "NewbieMap/NewbieCardCell.csb"};

  // An unknown card shows its frame by the quality in its info row, and hides its cost, level and
  // stars. A known card shows its own values.
  void setData(const std::pair<CardPtr, bool>& entry) {
    const auto& [unit, is_unknown] = entry;
    // Clamped because q is used as an index into the frame tables.
    const int q = std::clamp(is_unknown ? unit->info->quality : unit->quality(), 0, 4);
    const int s = is_unknown ? 0 : unit->subQuality();
    get<Image>("Spr_bg").setImage(std::string(QUALITY_2_FRAME_BG[q]));
    // The quality in the info row chooses between the rare and the plain set, while q picks the
    // frame within that set.
    get<Image>("Spr_Frame")
        .setImage(std::string(unit->info->quality == 4 ? QUALITY_2_FRAME_RARE[q] : QUALITY_2_FRAME[q]));
    get("Sprite_unknown_cost").setVisible(is_unknown);
    get("Image_starbg").setVisible(!is_unknown);
    // Corners appear only for a known card with a sub-quality above 0: q 3 with s 2 gives
    // s_common_corner_3_2.png.
    const bool corners = !is_unknown && s > 0;
    for (const char* corner : {"Spr_Corner_Left", "Spr_Corner_Right"}) {
      auto& image = get<Image>(corner);
      image.setVisible(corners);
      if (corners) image.setImage(fmt::format("s_common_corner_{}_{}.png", q, s));
    }
    if (is_unknown) {
      get<Image>("Spr_Icon").setImage("s_common_hero_unknown.png");
      // Emptied, not skipped, so a cell that showed a known card before keeps none of its numbers.
      get<Text>("Text_Cost").setText("");
      get<Text>("Text_Lv").setText("");
      return;
    }
    utils::setSprite(get<Image>("Spr_Icon"), unit->info->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
    get<Text>("Text_Cost").setText(unit->baseProperty().power);
    get<Text>("Text_Lv").setText(tr("CARD_GRADE", unit->level));
    utils::setFrameStar(*this, "Spr_star", unit->star, 5);
  }
};

class NewbieChallengeLayer final : public DialogView<NewbiePointArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "NewbieMap/NewbieChallengeLayer.csb", .singleton = true};
  static constexpr double SPEECH_TYPE_STEP = 0.08;
  // A strip 420 wide gives cells of 100, so four cards and a fifth of the next are in sight.
  static constexpr double CARDS_IN_SIGHT = 4.2;

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_close"});
    onTap("Button_deck", [] { openView(DECK_OPERATION_SCENE); });
    onTap("Button_fire", [this] { fightClick(); });
    mediator().on(NOTI_DECK_CARD_NEW_CHANGE, [this] { updateDeckNewCardRemind(); });
    // A little over four cards in sight, so that the strip shows it scrolls.
    const Node& strip = get("Panel_deck");
    // This is a copy, so the changes count only once setRules hands it back. Gap and padding go to
    // zero, or they would take room from the 4.2 cards.
    TableRules rules = cards_->getTableView().rules();
    rules.cell_size = {strip.width() / CARDS_IN_SIGHT, strip.height()};
    rules.gap = {};
    rules.padding = {};
    cards_->getTableView().setRules(rules);
  }

  void startView(const NewbiePointArgs& args) override {
    const NewbieMapPointData* point = retrieveNewbieMapProxy().dataPoint(args.id);
    // For an id without a record the error is logged and the layer is not shown.
    if (!point) return logError("not found point data:{}", args.id);
    point_id_ = args.id;
    updateLayer(*point);
    updateDeckNewCardRemind();
    showWithLayer();
  }

  void updateLayer(const NewbieMapPointData& point) {
    const LevelInfoRow* level = configReader().read(LEVEL_INFO_CONFIG, point.config->level_id);
    if (!level) return logError("Error challenge id : {}", point.id);
    const bool is_duel = point.type() == PVP_CHALLENGE;
    // Named as its stop on the map is.
    get<Text>("Text_Title").setText(tr(is_duel ? "NEWBIE_MAP_DUEL" : "NEWBIE_MAP_CHALLENGE"));
    const int hero = level->level_logo.integer(1);
    const HeroDataRow* hero_row = configReader().read(HERO_DATA_CONFIG, hero);
    const UnitInfoRow* unit = hero_row ? configReader().read(UNIT_INFO_CONFIG, hero_row->unit_id) : nullptr;
    // A duel takes the level's name. A hero challenge takes the hero's unit name, and falls back
    // on the level's when the hero or unit row is missing.
    get<Text>("Text_name").setText(is_duel || !unit ? level->level_name : unit->name);
    auto& head = get<Image>("Sprite_head");
    // An opponent index picks a player's portrait; without one, the hero id picks the head.
    if (point.index_pvp) {
      utils::setSprite(head, fmt::format("p_{}", *point.index_pvp), ART_TYPE::PLAYER_ICONS);
    } else {
      utils::setPlayerHeadSprite(head, hero);
    }
    Text& speech = get<Text>("Text_info");
    speech.setMarkup(literalMarkup(point.config->dialog));
    utils::typewritingRich(speech, SPEECH_TYPE_STEP);
    std::vector<std::pair<CardPtr, bool>> cards;
    // No deck leaves the list empty, and the reload below then clears the strip.
    if (const auto deck = utils::npcDeckDataFromNpcDeck(level->npc_deck_id, 1, false)) {
      for (const UnitData& card : deck->getUnitDataList()) {
        // A card without an info row is dropped, because NewbieCardCell reads info without a
        // check. In a duel the flag marks the cards as unknown, so the opponent's deck stays
        // hidden.
        if (card.info) cards.emplace_back(UnitData::initializeByUnitData(card), is_duel);
      }
    }
    cards_->reload(cards);
  }

  void updateDeckNewCardRemind() { get("Sprite_deck_red").setVisible(retrieveDeckProxy().hasNewCard()); }

  // The fight starts only from the callback given to checkDeckAndPickIfNeed. The id is copied so
  // that the callback does not depend on what point_id_ holds by then.
  void fightClick() {
    const int id = point_id_;
    retrieveNewbieMapProxy().checkDeckAndPickIfNeed({*this, [id] { retrieveNewbieMapProxy().startFight(id); }});
  }

  int point_id_ = 0;
  BoundList<NewbieCardCell, std::pair<CardPtr, bool>> cards_{this, "Panel_deck"};
};

}  // namespace

// The scene takes no arguments. The two layers need a point id, so their entries also carry a
// maker of NewbiePointArgs: point 5 for the quiz and point 2 for the battle preview.
void registerViews(ViewRegistry& views) {
  views.add<NewbieMapScene>(NEWBIE_MAP_SCENE);
  views.add<NewbieAnswerLayer>(NEWBIE_ANSWER_LAYER, [] { return NewbiePointArgs{5}; });
  views.add<NewbieChallengeLayer>(NEWBIE_CHALLENGE_LAYER, [] { return NewbiePointArgs{2}; });
}

}  // namespace tarvo::starter_map
