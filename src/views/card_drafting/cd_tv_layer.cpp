// The highlights of card drafting: both players of each match with their lords and decks, who won, and its replay.
#include <fmt/format.h>

#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/unit_info_config.h"
#include "config/time_text.h"
#include "engine/widgets/image.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "models/card_drafting/cd_proxy.h"
#include "models/card_drafting/routes.h"
#include "ui/art_files.h"
#include "ui/icons.h"
#include "ui/player_heads.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/card_drafting/cd_views.h"

namespace tarvo::card_drafting {
namespace {

class CDTVReplayCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card_drafting/CDReplayCell.csb"};
  static constexpr double CELL_WIDTH = 70;
  static constexpr double CELL_HEIGHT = 67;
  static constexpr int TABLE_COLUM = 4;
  static constexpr int TABLE_ROW = 2;
  static constexpr std::string_view CELL_NAME = "cell";

  void setData(const CDReport& report) {
    seq_ = report.seq;
    showSide(1, report.attack, report.win_uid);
    showSide(2, report.defend, report.win_uid);
    get<Text>("Text_time").setText(tr("QUALIFYING_REPALY_TIME", utils::secondToChTime(report.duration, 2)));
  }

 private:
  void onCreate() override {
    onTap("Button_replay", [this] { retrieveCDProxy().reqWonderfulVideo(seq_); });
  }

  void showSide(int side, const CDReportSide& player, std::int64_t winner) {
    get<Text>(fmt::format("Text_name{}", side)).setText(fmt::format("{} S.{}", player.name, player.server_id));
    get(fmt::format("sprite_flag{}", side)).setVisible(player.uid == winner);
    Image& icon = get<Image>(fmt::format("sprite_icon{}", side));
    if (player.image > 0) {
      utils::setPlayerHeadSprite(icon, player.image, player.uid);
      utils::setHeadFrameSprite(get<Image>(fmt::format("Sprite_head_frame_{}", side)), player.image);
    } else {
      utils::setSprite(icon, player.icon + "_icon", ART_TYPE::HERO_ICON_SMALL);
    }
    for (const char* part : {"Text_rank_{}", "Label_rank_{}", "rank_battle_icon{}"}) {
      get(fmt::format(fmt::runtime(part), side)).setVisible(false);
    }
    std::vector<CDCardEntry> cards;
    for (const CDCardEntry& card : player.card_list) {
      if (utils::isLairdIdRange(card.unit_id)) {
        showLord(side, card.unit_id);
      } else {
        cards.push_back(card);
      }
    }
    fillGrid(side, cards);
  }

  void showLord(int side, int lord_id) {
    const ConfigReader& config = configReader();
    const HeroDataRow* hero = config.read(HERO_DATA_CONFIG, lord_id);
    const UnitInfoRow* unit = hero ? config.read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
    if (!unit) return;
    utils::setSprite(get<Image>(fmt::format("Sprite_laird_{}", side)), unit->icon_res + "_icon",
                     ART_TYPE::HERO_ICON_SMALL);
  }

  // Two rows of four, from the top; the cards after the eighth are not shown.
  void fillGrid(int side, const std::vector<CDCardEntry>& cards) {
    Node& grid = get(fmt::format("Panel_cards{}", side));
    grid.removeAllChildren();
    for (int slot = 0; slot < TABLE_COLUM * TABLE_ROW; ++slot) {
      auto& card = grid.add<Image>();
      card.setName(std::string(CELL_NAME));
      card.setSize({CELL_WIDTH - 6, CELL_HEIGHT - 6});
      card.setPosition(
          {CELL_WIDTH * (slot % TABLE_COLUM + 0.5), grid.height() - CELL_HEIGHT * (slot / TABLE_COLUM + 0.5)});
      card.setTouchEnabled(false);
      const bool shown = slot < std::ssize(cards) && utils::setCardIcon(card, cards[slot].unit_id);
      card.setVisible(shown);
    }
  }

  std::int64_t seq_ = 0;
};

class CDTVLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card_drafting/CDTVLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_close"});
    Node& area = get("Panel_rec_list");
    table_ = &area.add<TableView>(ScrollDirection::VERTICAL, area.size(), TableRules{.cell_size = {900, 266}});
    table_->setSource(*this, {.count = [this] { return static_cast<int>(reports_.size()); },
                              .fill = [this](TableViewCell& cell,
                                             int index) { cell.hold<CDTVReplayCell>().setData(reports_[index]); }});
  }

  void startView() override {
    updateCurrentPage();
    showWithLayer();
  }

  void updateCurrentPage() {
    reports_ = retrieveCDProxy().getWonderfulReportList();
    get("Text_empty").setVisible(reports_.empty());
    table_->reloadData();
  }

  TableView* table_ = nullptr;
  std::vector<CDReport> reports_;
};

}  // namespace

void registerHighlightViews(ViewRegistry& views) { views.add<CDTVLayer>(CD_TV_LAYER); }

}  // namespace tarvo::card_drafting
