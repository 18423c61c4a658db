#include "views/map/report_views.h"

#include "base/log.h"
#include "base/numbers.h"

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/map_info_config.h"
#include "config/time_text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/clock/msg_server_proxy.h"
#include "models/map/notifications.h"
#include "models/player/player_proxy.h"
#include "ui/icons.h"
#include "ui/items/item_cell.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/player_heads.h"

namespace tarvo::map {
namespace {

struct RowColor {
  Color text;
  Color outline;
};
constexpr RowColor RED{{255, 0, 0}, {92, 0, 0}};
constexpr RowColor GREEN{{0, 255, 0}, {0, 86, 0}};
constexpr RowColor WHITE{{255, 255, 255}, {92, 0, 0}};
constexpr double ROW_OUTLINE = 2;

// What a report's panel shows below the other player.
enum class Shows {
  REVENGE_TAKEN,  // the cups and the rest that a rival's revenge took
  POINT_LOST,     // the cups that a lost holding cost
  HEADER,         // nothing more: a defence held, or a revenge that failed
  CASTLE_FALLEN,  // the loss, and what a revenge of it would win
  PREY,           // the letter and its reward
  TEXT,           // a refresh notice, on a panel of its own
};

struct ReportKind {
  std::string_view type;
  std::string_view row_text;
  RowColor color;
  bool point_icon;  // else the castle's
  std::string_view title;
  Shows shows;
};

constexpr std::array KINDS{
    ReportKind{"CSMapReportType_RscPointLost", "BIG_MAP_RESOURCE_POINT_LOST", RED, true,
               "BIG_MAP_RESOURCE_POINT_LOST_TITLE", Shows::POINT_LOST},
    ReportKind{"CSMapReportType_RscPointDef", "BIG_MAP_RESOURCE_POINT_DEF", GREEN, true, "BIG_MAP_DEF_DEF_TITLE",
               Shows::HEADER},
    ReportKind{"CSMapReportType_HomeFire", "BIG_MAP_HOME_FIRE", RED, false, "BIG_MAP_HOME_FIRE_TITLE",
               Shows::CASTLE_FALLEN},
    ReportKind{"CSMapReportType_HomeDef", "BIG_MAP_HOME_DEF", GREEN, false, "BIG_MAP_DEF_DEF_TITLE", Shows::HEADER},
    ReportKind{"CSMapReprotType_RevengeWin", "BIG_MAP_REVENGE_WIN", RED, false, "BIG_MAP_REVENGE_WIN_TITLE",
               Shows::REVENGE_TAKEN},
    ReportKind{"CSMapReprotType_RevengeFail", "BIG_MAP_REVENGE_LOSE", GREEN, false, "BIG_MAP_REVENGE_LOSE_TITLE",
               Shows::HEADER},
    ReportKind{"CSMapReportType_ChangePrey", "BIG_MAP_PREY", GREEN, false, "BIG_MAP_RECEIVED_PREY", Shows::PREY},
    ReportKind{"CSMapReportType_NPCRefresh", "BIG_MAP_NPC_REFRESH", WHITE, false, "BIG_MAP_NPC_REFRESH", Shows::TEXT},
    ReportKind{"CSMapReportType_PreyRefresh", "BIG_MAP_NPC_REFRESH", WHITE, false, "BIG_MAP_NPC_REFRESH", Shows::TEXT},
    ReportKind{"CSMapReportType_RscPointRefresh", "BIG_MAP_RESOURCE_POINT_REFRESH", WHITE, true,
               "BIG_MAP_RESOURCE_POINT_REFRESH", Shows::TEXT},
};

const ReportKind* kindOf(std::string_view type) {
  const auto found = std::ranges::find(KINDS, type, &ReportKind::type);
  return found == KINDS.end() ? nullptr : &*found;
}

// None for a point that the map does not know.
std::optional<std::string> pointIcon(int point_id) {
  const MapInfoRow* row = configReader().read(MAP_INFO_CONFIG, point_id);
  if (!row) {
    logWarn("Error point id {}", point_id);
    return std::nullopt;
  }
  return utils::getMapPointIcon(row->map_type);
}

int countOf(const std::optional<ItemList>& items, int item_id) {
  if (!items) return 0;
  const auto found = std::ranges::find(*items, item_id, &BagItemVO::item_id);
  return found == items->end() ? 0 : found->count;
}

// A list shows its cups apart; the report itself keeps them.
ItemList withoutCups(const ItemList& items) {
  ItemList others;
  std::ranges::copy_if(items, std::back_inserter(others),
                       [](const BagItemVO& item) { return item.item_id != ITEM_ID_CUP; });
  return others;
}

// One panel for every fight report: who, what was lost or is to be won, and the buttons that the kind allows.
class ReportFightLayer final : public MapPanel {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/ReportFight.csb"};

  void setData(const BigMapReportVO& report, const ReportKind& kind) {
    seq_ = report.base_info.seq;
    get<Text>("Text_Title").setText(tr(kind.title));
    const BigMapReportVO::Player other = report.player.value_or(BigMapReportVO::Player{});
    get<Text>("Text_Name").setText(other.name);
    get<Text>("Text_Level").setText(fmt::format("Lv{}", other.level));
    get<Text>("Text_Cup").setText(other.cup);
    utils::setPlayerHeadSprite(get<Image>("Sprite_Head"), other.head, other.uid);
    const Shows shows = kind.shows;
    const bool castle = shows == Shows::CASTLE_FALLEN;
    const bool prey = shows == Shows::PREY;
    for (const auto& [node, shown] :
         {std::pair{"Image_Res", shows == Shows::POINT_LOST}, std::pair{"Panel_Loss", castle},
          std::pair{"Image_ResR", castle || shows == Shows::REVENGE_TAKEN}, std::pair{"Panel_Text", prey},
          std::pair{"Button_Attack", castle}, std::pair{"Button_Fetch", prey}, std::pair{"Button_Rep", !prey}}) {
      get(node).setVisible(shown);
    }
    const int cups = countOf(report.award, ITEM_ID_CUP);
    const ItemList others = withoutCups(report.award.value_or(ItemList{}));
    switch (shows) {
      case Shows::POINT_LOST:
        get<Text>("Text_Resource_0").setText(cups > 0 ? "-" + utils::numberConversion(cups) : std::string("0"));
        break;
      case Shows::REVENGE_TAKEN:
        get<Text>("Text_RTitle").setText(tr("BIG_MAP_LOST"));
        get<Text>("Text_CupRAward").setText(cups > 0 ? fmt::format("-{}", cups) : std::string());
        showItems("Panel_RAward", others);
        break;
      case Shows::CASTLE_FALLEN:
        showCastleFallen(report, cups, others);
        break;
      case Shows::PREY:
        showLetter(report, other.name);
        break;
      case Shows::HEADER:
      case Shows::TEXT:
        break;
    }
  }

 private:
  void showCastleFallen(const BigMapReportVO& report, int cups, const ItemList& others) {
    get<Text>("Text_CupLoseAward").setText(cups > 0 ? fmt::format("-{}", cups) : std::string());
    showItems("Panel_LoseAward", others);
    get<Text>("Text_RTitle").setText(tr("BIG_MAP_REVENGE"));
    get<Text>("Text_CupRAward").setText("");
    showItems("Panel_RAward", {});
    get<Text>("Text_Cost").setText(BigMapProxy::revengeCost());
    get<Button>("Button_Attack").setEnabled(!report.base_info.is_revenged);
    if (!report.base_info.is_revenged) retrieveBigMapProxy().reqRevengeAward(report);
  }

  void showLetter(const BigMapReportVO& report, const std::string& sender) {
    showItems("Panel_Award", report.award.value_or(ItemList{}));
    get<Text>("Text_Title2").setText(retrievePlayerProxy().playerName());
    get<Text>("Text_End2").setText(sender);
    updatePreyAward(report);
  }

  void updatePreyAward(const BigMapReportVO& report) {
    get<Button>("Button_Fetch").setEnabled(!report.base_info.is_fetch_prey);
  }

 private:
  void onCreate() override {
    onTap("Button_Rep", [this] {
      if (const BigMapReportVO* report = retrieveBigMapProxy().findReport(seq_)) retrieveBigMapProxy().reqRep(*report);
      sendNotification(NOTI_BIG_MAP_HIDE_INFO);
    });
    onTap("Button_Attack", [this] {
      const BigMapReportVO* report = retrieveBigMapProxy().findReport(seq_);
      if (!report) return;
      retrieveBigMapProxy().reqInveste(report->base_info.point_id, BigMapProxy::INVESTE, *report);
      sendNotification(NOTI_BIG_MAP_HIDE_INFO);
    });
    onTap("Button_Fetch", [this] {
      if (const BigMapReportVO* report = retrieveBigMapProxy().findReport(seq_)) {
        retrieveBigMapProxy().reqChangePreyAward(*report);
      }
    });
    // A revenge's award is heard only while it can be won: on the panel of a castle that fell.
    mediator().on(NOTI_BIG_MAP_REVERGE_AWARD, [this](const ItemList& award) {
      if (!get("Panel_Loss").isVisible()) return;
      const int cups = countOf(award, ITEM_ID_CUP);
      get<Text>("Text_CupRAward").setText(cups > 0 ? fmt::format("+{}", cups) : std::string());
      showItems("Panel_RAward", withoutCups(award));
    });
    mediator().on(NOTI_BIG_MAP_PREY_AWARD, [this] {
      const BigMapReportVO* report = retrieveBigMapProxy().findReport(seq_);
      if (report && get("Panel_Text").isVisible()) updatePreyAward(*report);
    });
  }
  void showItems(std::string_view holder, const ItemList& items) { ScrollItemList<>::on(get(holder)).reload(items); }

  int seq_ = 0;
};

// A refresh notice: text only.
class ReportTextLayer final : public MapPanel {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/ReportText1.csb"};
  // With the cups that the refresh took.
  void setData(const BigMapReportVO& report, const ReportKind& kind) {
    get<Text>("Text_Title").setText(tr(kind.title));
    get<Text>("Text_Content").setText(tr(fmt::format("{}_DESC", kind.row_text)));
    const int cups = countOf(report.award, ITEM_ID_CUP);
    get<Text>("Text_Cup").setText(cups > 0 ? fmt::format("-{}", cups) : std::string("0"));
  }
};

}  // namespace

void ReportListCell::onCreate() {
  get<Widget>("Image_Bg").setSwallowTouches(false);
  onTouches("Image_Bg", {.click = [this](const Touch&) { on_click_(); }});
}

void ReportListCell::setData(const BigMapReportVO& report) {
  const ReportKind* kind = kindOf(report.base_info.report_type);
  Text& info = get<Text>("Text_Info");
  if (!kind) {
    logWarn("Error report type : {}", report.base_info.report_type);
    return;
  }
  info.setTextColor(kind->color.text);
  info.setOutline(ROW_OUTLINE, kind->color.outline);
  const std::string other = report.player ? report.player->name : std::string();
  const bool prey = kind->type == "CSMapReportType_ChangePrey";
  info.setText(prey ? tr(kind->row_text, other) : tr(kind->row_text));
  get("Image_head_bg").setVisible(prey);
  get("Sprite_Icon").setVisible(!prey);
  get("Sprite_DiamondLog").setVisible(prey && !report.base_info.is_fetch_prey);
  get("Spr_Fetched").setVisible(prey && report.base_info.is_fetch_prey);
  if (prey && report.player) {
    get<Text>("Text_Level").setText(fmt::format("Lv{}", report.player->level));
    utils::setPlayerHeadSprite(get<Image>("Panel_Head"), report.player->head, report.player->uid);
  }
  const std::optional<std::string> icon =
      kind->point_icon ? pointIcon(report.base_info.point_id) : utils::getMapPointIcon(POINT_TYPE_OUR);
  if (icon) get<Image>("Sprite_Icon").setImage(*icon);
  const auto age = utils::toNowTime(report.base_info.gen_time);
  get<Text>("Text_Time")
      .setText(age > 0 ? utils::secondToChTime(static_cast<double>(age), 2) + tr("BIG_MAP_GEN_TIME_POSTFIX")
                       : std::string());
  get("Sprite_New").setVisible(report.base_info.is_opened == 0);
}

std::shared_ptr<MapPanel> makeReportPanel(const BigMapReportVO& report) {
  const ReportKind* kind = kindOf(report.base_info.report_type);
  if (!kind) return nullptr;
  if (kind->shows == Shows::TEXT) {
    auto panel = makeView<ReportTextLayer>({});
    panel->setData(report, *kind);
    return panel;
  }
  auto panel = makeView<ReportFightLayer>({});
  panel->setData(report, *kind);
  return panel;
}

}  // namespace tarvo::map
