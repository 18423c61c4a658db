// The cup rewards: what the trophy ranking pays by place, and what the trophy stages pay.
#include <fmt/format.h>

#include "config/client_localize.h"
#include "models/achievement/award_info_proxy.h"
#include "models/achievement/notifications.h"
#include "models/achievement/routes.h"
#include "models/player/player_proxy.h"
#include "models/rank/rank_proxy.h"
#include "ui/items/item_lists.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/view.h"
#include "views/achievement/achievement_views.h"

namespace tarvo::achievement {
namespace {

constexpr double OWN_LINE_X = 181;
constexpr double OFFSET_LINE_X = 450;
constexpr double LINE_GAP = 5;
constexpr int MEDAL_LEVELS = 3;

// Left to right from x, each node's left edge after the last one's right edge.
void layOutLine(double x, std::initializer_list<Node*> nodes) {
  for (Node* node : nodes) {
    if (!node->isVisible()) continue;
    node->setAnchor({0, 0.5});
    node->setPositionX(x);
    x += node->boundingBox().width + LINE_GAP;
  }
}

class AwardInfoMenuCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/AwardInfoMenuCell.csb"};

  void setData(const AwardMenuEntry& entry) {
    get<Text>("Text_name_n").setText(entry.name);
    get<Text>("Text_name_s").setText(entry.name);
    get<Image>("Sprite_icon_n").setImage(fmt::format("s_award_info_down{}.png", entry.id));
    get<Image>("Sprite_icon_s").setImage(fmt::format("s_award_info_up{}.png", entry.id));
    get("Sprite_red").setVisible(false);
  }
  void setSelected(bool selected) {
    get("Panel_select").setVisible(selected);
    get("Panel_normal").setVisible(!selected);
  }
};

struct AwardRow {
  const AwardInfoVO* row;
  int level;
};

class CommonAwardCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/CommonAwardCell.csb"};

  void setData(const AwardRow& entry) {
    const AwardInfoVO& row = *entry.row;
    get<Image>("Spr_AwardLevel").setImage(cupStageIcon(entry.level));
    Node& panel = get("Panel_Award");
    ItemAnimationList::on(panel).configure({.cell_size = Size{panel.height(), panel.height()}}).reload(row.award);
    const bool medal = row.type == AwardInfoVO::TYPE_CUP_RANK && entry.level <= MEDAL_LEVELS;
    get("Spr_Rank").setVisible(medal);
    get("Text_Rank").setVisible(!medal);
    if (medal) get<Image>("Spr_Rank").setImage(fmt::format("s_award_info_rank{}.png", entry.level));
    get<Text>("Text_Rank").setText(fmt::format("{}-{}", row.low, row.high));
  }
};

class CommonAwardLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/CommonAwardLayer.csb"};

  void setData(int id) {
    const AwardInfoProxy& awards = retrieveAwardInfoProxy();
    const bool rank = id == AWARD_ID_CUP_RANK;
    const std::vector<AwardInfoVO>& list = rank ? awards.listCupRankAward() : awards.listCupStageAward();
    rank ? showOwnPlace() : showOwnStage(awards.stageAwardLevel());
    get<Text>("Text_Desc").setText(tr(rank ? "BIG_MAP_AWARD_DESC1" : "BIG_MAP_AWARD_DESC2"));
    rows_.clear();
    for (std::size_t index = 0; index < list.size(); ++index)
      rows_.push_back({&list[index], static_cast<int>(index) + 1});
    table_->reload(rows_);
  }

 private:
  // The place of the trophy list that the rankings fetched for this page, its reward stage, and the distance that the
  // server sends with the place (0 reads 1). Without a place the stage page's figures would stay: they are hidden.
  void showOwnPlace() {
    const RankList* cups = retrieveRankProxy().getDataByType(TABLE_PAGE::TROPHY_CURRENT);
    const std::optional<int> place = cups && cups->mine ? cups->mine->rank : std::nullopt;
    const int level = place ? retrieveAwardInfoProxy().rankAwardLevel(*place) : 0;
    get<Text>("Label_RankDesc").setText(tr("AWARD_MY_RANK"));
    get<Text>("Text_MyRank").setText(place ? std::to_string(*place) : tr("RANK_OUTSIDE"));
    get("Sprite_MyAwardLevel").setVisible(level != 0);
    if (level != 0) get<Image>("Sprite_MyAwardLevel").setImage(cupStageIcon(level));
    get("Spr_RankType1").setVisible(false);
    for (const char* name : {"Label_RankOffset", "Text_RankOffset", "Spr_RankType"})
      get(name).setVisible(place.has_value());
    if (place) get<Text>("Text_RankOffset").setText(std::max(cups->mine->offset.value_or(0), 1));
    layOutLine(OWN_LINE_X, {&get("Label_RankDesc"), &get("Text_MyRank")});
    if (place) layOutLine(OFFSET_LINE_X, {&get("Label_RankOffset"), &get("Text_RankOffset"), &get("Spr_RankType")});
  }

  void showOwnStage(const CupStage& stage) {
    get<Text>("Label_RankDesc").setText(tr("AWARD_MY_CUP"));
    get<Image>("Sprite_MyAwardLevel").setImage(cupStageIcon(stage.level));
    get<Text>("Text_MyRank").setText(retrievePlayerProxy().playerData().trophy);
    get<Text>("Text_RankOffset").setText(stage.distance);
    get("Spr_RankType1").setVisible(true);
    layOutLine(OWN_LINE_X, {&get("Label_RankDesc"), &get("Text_MyRank"), &get("Spr_RankType1")});
    layOutLine(OFFSET_LINE_X, {&get("Label_RankOffset"), &get("Text_RankOffset"), &get("Spr_RankType")});
  }

  BoundList<CommonAwardCell, AwardRow> table_{this, "Panel_Table"};
  std::vector<AwardRow> rows_;
};

class AwardInfoLayer final : public DialogView<AwardInfoArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/AwardInfoLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"Bg_Layer", "Button_Back"});
    menu_->onTouch(*this, [this](AwardInfoMenuCell&, const AwardMenuEntry&, int index) { select(index); });
    mediator().on(NOTI_AWARD_SHOW, [this](int id) { showAward(id); });
  }

  void startView(const AwardInfoArgs& args) override {
    const auto& menu = retrieveAwardInfoProxy().listAwardMenu();
    const auto chosen = std::ranges::find(menu, args.id, &AwardMenuEntry::id);
    selected_ = chosen == menu.end() ? 0 : static_cast<int>(chosen - menu.begin());
    menu_->reload(menu);
    showWithLayer();
    after(0, [this] { select(selected_); });
  }

  void select(int index) {
    selected_ = index;
    menu_->forEachCell([index](AwardInfoMenuCell& cell, int at) { cell.setSelected(at == index); });
    reqShowAward(retrieveAwardInfoProxy().listAwardMenu().at(index).id);
  }

  // The trophy ranking's page waits for the list, which the rankings announce with NOTI_AWARD_SHOW, at once when it was
  // fetched less than ten seconds before.
  void reqShowAward(int id) {
    if (id == AWARD_ID_CUP_RANK) {
      retrieveRankProxy().reqRankInfo(RANK_TYPE::CUP);
      return;
    }
    facade().sendNotification(NOTI_AWARD_SHOW, id);
  }

  void showAward(int id) {
    Node& content = get("Panel_Content");
    content.removeAllChildren();
    CommonAwardLayer& page = content.add<CommonAwardLayer>();
    page.setAnchor({0.5, 0.5});
    page.setPosition(content.center());
    page.setData(id);
  }

  BoundList<AwardInfoMenuCell, AwardMenuEntry> menu_{this, "Panel_Menu"};
  int selected_ = 0;
};

}  // namespace

void registerAwardInfoLayer(ViewRegistry& views) { views.add<AwardInfoLayer>(AWARD_INFO_LAYER); }

}  // namespace tarvo::achievement
