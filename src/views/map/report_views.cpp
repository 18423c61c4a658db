#include "views/map/report_views.h"

#include "base/log.h"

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
#include "ui/icons.h"
#include "ui/items/item_cell.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/player_heads.h"

namespace tarvo::map {
namespace {

constexpr Color RED{255, 80, 70};
constexpr Color GREEN{110, 240, 110};
constexpr Color WHITE{255, 255, 255};

struct ReportKind {
  std::string_view type;
  std::string_view row_text;
  Color color;
  bool point_icon;  // else the castle's
  std::string_view title;
};

constexpr std::array KINDS{
    ReportKind{"CSMapReportType_RscPointLost", "BIG_MAP_RESOURCE_POINT_LOST", RED, true,
               "BIG_MAP_RESOURCE_POINT_LOST_TITLE"},
    ReportKind{"CSMapReportType_RscPointDef", "BIG_MAP_RESOURCE_POINT_DEF", GREEN, true, "BIG_MAP_DEF_DEF_TITLE"},
    ReportKind{"CSMapReportType_HomeFire", "BIG_MAP_HOME_FIRE", RED, false, "BIG_MAP_HOME_FIRE_TITLE"},
    ReportKind{"CSMapReportType_HomeDef", "BIG_MAP_HOME_DEF", GREEN, false, "BIG_MAP_DEF_DEF_TITLE"},
    ReportKind{"CSMapReprotType_RevengeWin", "BIG_MAP_REVENGE_WIN", RED, false, "BIG_MAP_REVENGE_WIN_TITLE"},
    ReportKind{"CSMapReprotType_RevengeFail", "BIG_MAP_REVENGE_LOSE", GREEN, false, "BIG_MAP_REVENGE_LOSE_TITLE"},
    ReportKind{"CSMapReportType_ChangePrey", "BIG_MAP_PREY", GREEN, false, "BIG_MAP_RECEIVED_PREY"},
    ReportKind{"CSMapReportType_NPCRefresh", "BIG_MAP_NPC_REFRESH", WHITE, false, "BIG_MAP_NPC_REFRESH"},
    ReportKind{"CSMapReportType_PreyRefresh", "BIG_MAP_NPC_REFRESH", WHITE, false, "BIG_MAP_NPC_REFRESH"},
    ReportKind{"CSMapReportType_RscPointRefresh", "BIG_MAP_RESOURCE_POINT_REFRESH", WHITE, true,
               "BIG_MAP_RESOURCE_POINT_REFRESH"},
};

const ReportKind* kindOf(std::string_view type) {
  const auto found = std::ranges::find(KINDS, type, &ReportKind::type);
  return found == KINDS.end() ? nullptr : &*found;
}

std::string pointIcon(int point_id) {
  const MapInfoRow* row = configReader().read(MAP_INFO_CONFIG, point_id);
  return row ? utils::getMapPointIcon(row->map_type) : utils::getMapPointIcon(POINT_TYPE_OUR);
}

int countOf(const std::optional<ItemList>& items, int item_id) {
  if (!items) return 0;
  const auto found = std::ranges::find(*items, item_id, &BagItemVO::item_id);
  return found == items->end() ? 0 : found->count;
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
    const bool home_fire = report.base_info.report_type == REPORT_TYPE_HOME_FIRE;
    const bool prey = kind.type == "CSMapReportType_ChangePrey";
    get("Button_Attack").setVisible(home_fire);
    get<Button>("Button_Attack").setEnabled(!report.base_info.is_revenged);
    get("Text_Cost").setVisible(home_fire);
    get<Text>("Text_Cost").setText(BigMapProxy::revengeCost());
    get("Button_Fetch").setVisible(prey);
    get<Button>("Button_Fetch").setEnabled(!report.base_info.is_fetch_prey);
    get("Button_Rep").setVisible(!prey);
    get<Text>("Text_LostTitle").setText(tr(prey ? "BIG_MAP_PREY_REWARD" : "BIG_MAP_LOST"));
    showItems("Panel_Lost", report.award.value_or(ItemList{}));
    get("Panel_Revenge").setVisible(home_fire && !report.base_info.is_revenged);
    if (home_fire && !report.base_info.is_revenged) retrieveBigMapProxy().reqRevengeAward(report);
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
    mediator().on(NOTI_BIG_MAP_REVERGE_AWARD, [this](const ItemList& award) {
      get<Text>("Text_CupRAward").setText(fmt::format("+{}", countOf(award, ITEM_ID_CUP)));
      ItemList others;
      std::ranges::copy_if(award, std::back_inserter(others),
                           [](const BagItemVO& item) { return item.item_id != ITEM_ID_CUP; });
      showItems("Panel_RAward", others);
    });
    mediator().on(NOTI_BIG_MAP_PREY_AWARD, [this] { get<Button>("Button_Fetch").setEnabled(false); });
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
  info.setTextColor(kind->color);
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
  get<Image>("Sprite_Icon")
      .setImage(kind->point_icon ? pointIcon(report.base_info.point_id) : utils::getMapPointIcon(POINT_TYPE_OUR));
  const auto age = utils::toNowTime(report.base_info.gen_time);
  get<Text>("Text_Time")
      .setText(age > 0 ? utils::secondToChTime(static_cast<double>(age), 2) + tr("BIG_MAP_GEN_TIME_POSTFIX")
                       : std::string());
  get("Sprite_New").setVisible(report.base_info.is_opened == 0);
}

std::shared_ptr<MapPanel> makeReportPanel(const BigMapReportVO& report) {
  const ReportKind* kind = kindOf(report.base_info.report_type);
  if (!kind) return nullptr;
  if (kind->color == WHITE) {
    auto panel = makeView<ReportTextLayer>({});
    panel->setData(report, *kind);
    return panel;
  }
  auto panel = makeView<ReportFightLayer>({});
  panel->setData(report, *kind);
  return panel;
}

}  // namespace tarvo::map
