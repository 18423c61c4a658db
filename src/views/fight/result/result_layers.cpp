/*
 * Supplies what victory and defeat screens share: the best hero's page, the row of experience
 * cards, and the ways out of a battle. A victory layer builds its left page on creation, then
 * fills and plays it on entering; its cards go through fillHeroExpList() and then
 * playHeroExpList(), with finishHeroExpList() to jump to their end. The battle's data comes from
 * the proxy's loaded fight, which is asked for at each use and checked for null.
 */
#include "views/fight/result/result_layers.h"

#include <algorithm>
#include <cmath>

#include "battle/match/battle_view.h"
#include "config/client_localize.h"

#include "config/config_reader.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/unit_info_config.h"
#include "models/fight/battle_proxy.h"
#include "models/home/routes.h"
#include "models/loading/routes.h"
#include "ui/art_files.h"
#include "ui/cards/hero_frame.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/timeline_node.h"

namespace tarvo::fight {
namespace {

// Goes from card to hero row to unit row. A missing id, a missing row or a spell ends in null,
// which the page shows as a trophy.
const UnitInfoRow* heroUnit(std::optional<int> card_id) {
  const HeroDataRow* hero = card_id ? configReader().read(HERO_DATA_CONFIG, *card_id) : nullptr;
  const UnitInfoRow* unit = hero ? configReader().read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
  return unit && unit->type != UNIT_TYPE_MAGIC ? unit : nullptr;
}

// Cells smaller than the layout's, down to a floor, until they all fit the row, across and up; the table then keeps to
// a width of whole cells, so that one that scrolls in is never cut at rest.
void fitCells(TableView& table, Size cell, int count) {
  constexpr double SMALLEST_SCALE = 0.7;
  const double row = table.parent()->width();
  TableRules rules = table.rules();
  const double gap = rules.gap.x;
  // Twelve cells 150 wide with gaps of 10 in a row of 1000 give (1000 - 110) / 1800, about 0.49,
  // so the floor of 0.7 holds and a cell is 105 wide. The count is a divisor and must not be 0;
  // fillHeroExpList() returns early on an empty list.
  const double room =
      std::min((row - gap * (count - 1)) / (cell.width * count), table.parent()->height() / cell.height);
  rules.cell_scale = std::clamp(room, SMALLEST_SCALE, 1.0);
  rules.cell_size = cell * rules.cell_scale;
  rules.centered = true;
  table.setRules(rules);
  const double pitch = rules.cell_size.width + gap;
  // The added gap makes up for the last cell, which has none after it. In the same example
  // floor(1010 / 115) is 8, so the table is 8 * 115 - 10 = 910 wide and the other four cells have
  // to scroll in.
  const double shown = std::min(std::floor((row + gap) / pitch), double(count)) * pitch - gap;
  Placement& placement = *table.component<Placement>();
  placement.x = Length{.share = 0.5, .offset = -shown / 2};
  placement.width = Length{.offset = shown};
  placement.apply(table, table.parent()->size());
}

}  // namespace

void openFightStatistics() {
  const FightPtr fight = retrieveBattleProxy().loadedFight();
  // Empty arguments carry no record, so the panel opens with an empty list.
  if (!fight || !fight->loaded()) return openView(FIGHT_STAT_LAYER, {});
  const BattleView battle = fight->view();
  openView(FIGHT_STAT_LAYER, {battle.statistics().record(), battle.localCamp()});
}

void leaveFight(const std::optional<ViewRequest>& next_view, bool resume) {
  openView(LOADING_SCENE, {next_view.value_or(HOME_SCENE.with()), resume});
}

void ComWinComponentLayer::setMvpHeroID(std::optional<int> card_id) {
  const UnitInfoRow* unit = heroUnit(card_id);
  get("Sprite_mvp_hero").setVisible(unit != nullptr);
  get("Panel_mvp").setVisible(unit != nullptr);
  get("Sprite_trophy").setVisible(unit == nullptr);
  if (!unit) return;
  utils::setSprite(get<Image>("Sprite_mvp_hero"), unit->icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
  get<Text>("Text_mvp_name").setText(unit->name);
}

void ComWinComponentLayer::play() {
  playElementAnim("_elt_bg_effect_node",
                  {.res_path = "fight/result/ComWinLightEffectNode.csb", .parent_node = "Node_bg_effect"});
  // A second play() leaves the timeline alone, so the entrance doesn't restart once the loop has
  // taken over.
  if (!std::exchange(started_, true)) timeline().play("action", *this, [this] { timeline().play("repeat", true); });
}

void FightWinBaseLayer::onCreate() {
  ResultScreen::onCreate();
  buildLeftPage();
}

void FightWinBaseLayer::onEnter() {
  ResultScreen::onEnter();
  updateMvpHero();
  playLeftPageAnim();
}

void FightWinBaseLayer::buildLeftPage() {
  // When this is called again the old page leaves its parent first, or two would lie on top of
  // each other.
  if (left_page_) left_page_->removeFromParent();
  left_page_ = makeNode<ComWinComponentLayer>();
  addToLeftPage(left_page_);
}

Node* FightWinBaseLayer::addToLeftPage(NodePtr node) {
  Node* container = getLeftPageContainer();
  if (!container) return nullptr;
  node->setAnchor({0.5, 0.5});
  node->setPosition(container->center());
  container->addChild(node);
  return node.get();
}

void FightWinBaseLayer::updateMvpHero() {
  const FightPtr fight = retrieveBattleProxy().loadedFight();
  if (left_page_) left_page_->setMvpHeroID(fight ? fight->mvpHeroId() : std::nullopt);
}

void FightWinBaseLayer::playLeftPageAnim() {
  if (left_page_) left_page_->play();
}

void FightWinBaseLayer::playDotsAndHeroLight() {
  TimelineNode::create(get("Node_dd"), {}, "fight/result/sl_diandian.csb").play("action", true);
  TimelineNode& light = TimelineNode::create(get("Panel_Left"), {}, "fight/result/ResWinLayer_0.csb");
  light.setZOrder(-1);  // behind the hero
  light.play("action", true);
}

std::vector<CardExpVO> withMvpFirst(std::vector<CardExpVO> cards, std::optional<int> mvp) {
  // Cards 4, 7, 9, 12 with MVP 9 become 9, 4, 7, 12: the rotation moves one card forward and keeps
  // the others in order. The projection always holds a value, so an empty `mvp` matches no card
  // and the order stays.
  const auto found = std::ranges::find(cards, mvp, [](const CardExpVO& card) { return std::optional(card.card_id); });
  if (found != cards.end()) std::rotate(cards.begin(), found, std::next(found));
  return cards;
}

void FightWinBaseLayer::fillHeroExpList(const std::vector<CardExpVO>& cards) {
  // With no cards hero_exp_list_ isn't set here, and while it is null playHeroExpList() goes
  // straight to its callback.
  if (cards.empty()) return;
  Node& row = get("Panel_Heros");
  auto& list = ScrollCellList<HeroExpFrame, CardExpVO>::on(row);
  fitCells(list.getTableView(), get("Panel_HeroCell").size(), static_cast<int>(cards.size()));
  const FightPtr fight = retrieveBattleProxy().loadedFight();
  list.reload(withMvpFirst(cards, fight ? fight->mvpHeroId() : std::nullopt));
  list.getTableView().setVisible(false);
  hero_exp_list_ = &list;
}

void FightWinBaseLayer::playHeroExpList(std::function<void()> then) {
  if (!hero_exp_list_) return then();
  hero_exp_list_->getTableView().setVisible(true);
  hero_exp_list_->playStartAnim({*this, std::move(then)});
}

void FightWinBaseLayer::finishHeroExpList() {
  if (!hero_exp_list_) return;
  // This can be called before the entrance has played, with the table still hidden.
  hero_exp_list_->getTableView().setVisible(true);
  hero_exp_list_->stopAnimAndToEnd();
}

void FightLoseLayer::onCreate() {
  ResultScreen::onCreate();
  onTap("Button_Confirm", [this] { confirmClick(); });
  onTap("Button_Retry", [this] { retryClick(); });
}

void FightLoseLayer::startView(const FightResultArgs& args) {
  // Stored before canRetry() is asked, which reads it.
  args_ = args;
  get("Button_Retry").setVisible(args.retry_enabled && canRetry());
  showWithLayer();
  // A touch on the skip area still jumps to the end here, but leaving is left to the buttons.
  playResult({.win = false, .start = "action", .leave_on_tap = false});
}

void FightLoseLayer::confirmClick() {
  if (const FightPtr fight = retrieveBattleProxy().loadedFight()) fight->params.fight_lose_confirm_cb();
  leaveFight(args_.next_view, args_.resume);
  close();
}

bool FightLoseLayer::canRetry() const {
  const FightPtr fight = retrieveBattleProxy().loadedFight();
  return args_.again_func_cb || (fight && fight->params.fight_retry_cb);
}

void FightLoseLayer::retryClick() {
  if (args_.again_func_cb) return args_.again_func_cb();
  const FightPtr fight = retrieveBattleProxy().loadedFight();
  // The callback's answer is kept: true blocks further calls, while false lets the player try
  // again.
  if (!retried_ && fight && fight->params.fight_retry_cb) retried_ = fight->params.fight_retry_cb.function();
}

}  // namespace tarvo::fight
