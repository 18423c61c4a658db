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
#include "ui/node_helpers.h"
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

// The panel that shows a kind of report.
enum class Shows {
  REVENGE_TAKEN,  // ReportFightLayer: the cups and the rest that a rival's revenge took
  POINT_LOST,     // ReportFightLayer1: the cups that a lost holding cost
  HEADER,         // ReportFightLayer2: nothing more: a defence held, or a revenge that failed
  CASTLE_FALLEN,  // ReportFightLayer4: the loss, and what a revenge of it would win
  PREY,           // ReportFightLayer5: the letter and its reward
  TEXT,           // ReportTextLayer: a refresh notice
};

struct ReportKind {
  std::string_view type;
  std::string_view row_text;
  RowColor color;
  bool point_icon;  // else the castle's
  std::string_view title;
  Shows shows;
  std::string_view row_bg;  // empty: the layout's
};

constexpr std::string_view LOSS_BG = "s_big_map_report_bg_1.png";
constexpr std::string_view NOTICE_BG = "s_big_map_report_bg_2.png";

constexpr std::array KINDS{
    ReportKind{"CSMapReportType_RscPointLost", "BIG_MAP_RESOURCE_POINT_LOST", RED, true,
               "BIG_MAP_RESOURCE_POINT_LOST_TITLE", Shows::POINT_LOST, LOSS_BG},
    ReportKind{"CSMapReportType_RscPointDef", "BIG_MAP_RESOURCE_POINT_DEF", GREEN, true, "BIG_MAP_DEF_DEF_TITLE",
               Shows::HEADER, NOTICE_BG},
    ReportKind{"CSMapReportType_HomeFire", "BIG_MAP_HOME_FIRE", RED, false, "BIG_MAP_HOME_FIRE_TITLE",
               Shows::CASTLE_FALLEN, LOSS_BG},
    ReportKind{"CSMapReportType_HomeDef", "BIG_MAP_HOME_DEF", GREEN, false, "BIG_MAP_DEF_DEF_TITLE", Shows::HEADER,
               NOTICE_BG},
    ReportKind{"CSMapReprotType_RevengeWin", "BIG_MAP_REVENGE_WIN", RED, false, "BIG_MAP_REVENGE_WIN_TITLE",
               Shows::REVENGE_TAKEN, LOSS_BG},
    ReportKind{"CSMapReprotType_RevengeFail", "BIG_MAP_REVENGE_LOSE", GREEN, false, "BIG_MAP_REVENGE_LOSE_TITLE",
               Shows::HEADER, LOSS_BG},
    ReportKind{"CSMapReportType_ChangePrey", "BIG_MAP_PREY", GREEN, false, "BIG_MAP_RECEIVED_PREY", Shows::PREY, {}},
    ReportKind{"CSMapReportType_NPCRefresh", "BIG_MAP_NPC_REFRESH", WHITE, false, "BIG_MAP_NPC_REFRESH", Shows::TEXT,
               NOTICE_BG},
    ReportKind{"CSMapReportType_PreyRefresh", "BIG_MAP_NPC_REFRESH", WHITE, false, "BIG_MAP_NPC_REFRESH", Shows::TEXT,
               NOTICE_BG},
    ReportKind{"CSMapReportType_RscPointRefresh", "BIG_MAP_RESOURCE_POINT_REFRESH", WHITE, true,
               "BIG_MAP_RESOURCE_POINT_REFRESH", Shows::TEXT, NOTICE_BG},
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

std::string lostCups(int cups) { return cups > 0 ? fmt::format("-{}", cups) : std::string("0"); }

// What every fight report's panel shows first: the other player, with a replay of the battle where there is one.
class ReportFightPanel : public MapPanel {
 public:
  void setData(const BigMapReportVO& report, const ReportKind& kind) {
    report_ = report;
    get<Text>("Text_Title").setText(tr(kind.title));
    const BigMapReportVO::Player other = report.player.value_or(BigMapReportVO::Player{});
    get<Text>("Text_Name").setText(other.name);
    get<Text>("Text_Level").setText(other.level);
    get<Text>("Text_Cup").setText(other.cup);
    Node& holder = get("Panel_Head");
    holder.removeAllChildren();
    const std::shared_ptr<Image> head = utils::newPlayerHeadSprite(other.head, other.uid);
    head->setSize(holder.size());
    head->setScale(HEAD_SCALE);
    head->setPosition(holder.size().center());
    holder.addChild(head);
    utils::setHeadFrameSprite(get<Image>("Sprite_head_frame"), other.head);
    fillPart();
  }

 protected:
  static constexpr double HEAD_SCALE = 1.1;
  virtual void fillPart() {}
  void onCreate() override {
    if (!tryGet("Button_Rep")) return;
    onTap("Button_Rep", [this] {
      retrieveBigMapProxy().reqRep(report_);
      sendNotification(NOTI_BIG_MAP_HIDE_INFO);
    });
  }
  void showItems(std::string_view holder, const ItemList& items) { ScrollItemList<>::on(get(holder)).reload(items); }

  BigMapReportVO report_{};
};

// A revenge that a rival won: what it took.
class ReportFightLayer final : public ReportFightPanel {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/ReportFight.csb"};

 private:
  void fillPart() override {
    get("Image_Res").setVisible(false);
    get("Image_ResR").setVisible(true);
    const int cups = countOf(report_.award, ITEM_ID_CUP);
    if (cups > 0) get<Text>("Text_CupRAward").setText(fmt::format("-{}", cups));
    showItems("Panel_RAward", withoutCups(report_.award.value_or(ItemList{})));
  }
};

// A holding lost: the cups it cost, in short.
class ReportFightLayer1 final : public ReportFightPanel {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/ReportFight1.csb"};

 private:
  void fillPart() override {
    Text& count = get<Text>("Text_Resource_0");
    if (!report_.award) return count.setText("0");
    utils::setItemSprite(get<Image>("Text_Resource_Icon_0"), ITEM_ID_CUP);
    const int cups = countOf(report_.award, ITEM_ID_CUP);
    count.setText(cups > 0 ? "-" + utils::numberConversion(cups) : std::string("0"));
  }
};

// A defence held, or a revenge that failed: who it was, and the replay.
class ReportFightLayer2 final : public ReportFightPanel {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/ReportFight2.csb"};
};

// A castle that fell, and a revenge of it: the revenge's price, and the button while the castle is not avenged.
class RevengePanel : public ReportFightPanel {
 public:
  virtual void updateRevergeAward(const ItemList& award) = 0;

 protected:
  void fillRevenge() {
    const bool avenged = report_.base_info.is_revenged;
    get<Button>("Button_Attack").setEnabled(!avenged);
    if (!avenged) retrieveBigMapProxy().reqRevengeAward(report_);
    get<Text>("Text_Cost").setText(BigMapProxy::revengeCost());
  }
  void onCreate() override {
    ReportFightPanel::onCreate();
    onTap("Button_Attack", [this] {
      retrieveBigMapProxy().reqInveste(report_.base_info.point_id, BigMapProxy::INVESTE, report_);
      sendNotification(NOTI_BIG_MAP_HIDE_INFO);
    });
    mediator().on(NOTI_BIG_MAP_REVERGE_AWARD, [this](const ItemList& award) { updateRevergeAward(award); });
  }
};

// A castle that fell, counted: cups, gold, wood and war coins lost, and the same that a revenge would win.
class ReportFightLayer3 final : public RevengePanel {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/ReportFight3.csb"};
  void updateRevergeAward(const ItemList& award) override { showCounts(1, award); }

 private:
  static constexpr std::array COUNTED{ITEM_ID_CUP, ITEM_ID_GOLD, ITEM_ID_WOOD, ITEM_ID_WAR_COIN};
  void fillPart() override {
    fillRevenge();
    showCounts(0, report_.award);
  }
  // Without a list the first three read 0 and the war coins are left out.
  void showCounts(int row, const std::optional<ItemList>& items) {
    for (std::size_t slot = 0; slot < COUNTED.size(); ++slot) {
      get(fmt::format("Text_Resource_Bg_{}_{}", slot, row)).setVisible(items || slot < 3);
      utils::setItemSprite(get<Image>(fmt::format("Text_Resource_Icon_{}_{}", slot, row)), COUNTED[slot]);
      const int count = countOf(items, COUNTED[slot]);
      get<Text>(fmt::format("Text_Resource_{}_{}", slot, row))
          .setText(count > 0 ? utils::numberConversion(count) : std::string("0"));
    }
  }
};

// A castle that fell: its cups apart from the rest of the loss, and what a revenge of it would win.
class ReportFightLayer4 final : public RevengePanel {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/ReportFight4.csb"};
  void updateRevergeAward(const ItemList& award) override {
    const int cups = countOf(award, ITEM_ID_CUP);
    if (cups > 0) get<Text>("Text_CupRAward").setText(fmt::format("+{}", cups));
    showItems("Panel_RAward", withoutCups(award));
  }

 private:
  void fillPart() override {
    fillRevenge();
    const int cups = countOf(report_.award, ITEM_ID_CUP);
    if (cups > 0) get<Text>("Text_CupLoseAward").setText(fmt::format("-{}", cups));
    showItems("Panel_LoseAward", withoutCups(report_.award.value_or(ItemList{})));
  }
};

// A prey change: the other player's letter to this one, and its reward to fetch.
class ReportFightLayer5 final : public ReportFightPanel {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/ReportFight5.csb"};
  static constexpr double LETTER_LEFT = 10;
  static constexpr double LETTER_RIGHT = 370;
  static constexpr double LETTER_GAP = 5;

  // The report as it stands now: a fetch marks it.
  void updatePreyAward() {
    const BigMapReportVO* now = retrieveBigMapProxy().findReport(report_.base_info.seq);
    get<Button>("Button_Fetch").setEnabled(!(now ? *now : report_).base_info.is_fetch_prey);
  }

 private:
  void fillPart() override {
    if (report_.award) showItems("Panel_Award", *report_.award);
    get<Text>("Text_Title2").setText(retrievePlayerProxy().playerName());
    get<Text>("Text_End2").setText(report_.player ? report_.player->name : std::string());
    utils::doLayoutUILine(LETTER_GAP, LETTER_LEFT, {&get("Text_Title1"), &get("Text_Title2"), &get("Text_Title3")});
    utils::doLayoutUILineReverse(LETTER_GAP, LETTER_RIGHT, {&get("Text_End2"), &get("Text_End1")});
    updatePreyAward();
  }
  void onCreate() override {
    ReportFightPanel::onCreate();
    onTap("Button_Fetch", [this] { retrieveBigMapProxy().reqChangePreyAward(report_); });
    mediator().on(NOTI_BIG_MAP_PREY_AWARD, [this] { updatePreyAward(); });
  }
};

template <class Layer>
std::shared_ptr<MapPanel> makeFightPanel(const BigMapReportVO& report, const ReportKind& kind) {
  auto panel = makeView<Layer>({});
  panel->setData(report, kind);
  return panel;
}

// A notice: text only. It also knows the opening of a new world, for which the map opens no panel.
class ReportTextLayer final : public MapPanel {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/ReportText1.csb"};
  // With the cups that the refresh took.
  void setData(const BigMapReportVO& report) {
    const std::string_view title = titleOf(report.base_info.report_type);
    get<Text>("Text_Title").setText(tr(title));
    get<Text>("Text_Content").setText(tr(fmt::format("{}_DESC", title)));
    get<Text>("Text_Cup").setText(lostCups(countOf(report.award, ITEM_ID_CUP)));
  }

 private:
  static std::string_view titleOf(std::string_view type) {
    if (type == "CSMapReportType_RscPointRefresh") return "BIG_MAP_RESOURCE_POINT_REFRESH";
    if (type == "CSMapReprotType_NewWorld") return "BIG_MAP_NEW_WORLD";
    return "BIG_MAP_NPC_REFRESH";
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
  if (!kind->row_bg.empty()) get<Panel>("Image_Bg").setImage(kind->row_bg);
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
    get<Text>("Text_Level").setText(report.player->level);
    utils::setPlayerHeadSprite(get<Image>("Panel_Head"), report.player->head, report.player->uid);
    utils::setHeadFrameSprite(get<Image>("Sprite_head_frame"), report.player->head);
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
  if (kind->shows == Shows::TEXT) return makeNoticePanel(report);
  switch (kind->shows) {
    case Shows::REVENGE_TAKEN:
      return makeFightPanel<ReportFightLayer>(report, *kind);
    case Shows::POINT_LOST:
      return makeFightPanel<ReportFightLayer1>(report, *kind);
    case Shows::HEADER:
      return makeFightPanel<ReportFightLayer2>(report, *kind);
    case Shows::CASTLE_FALLEN:
      return makeFightPanel<ReportFightLayer4>(report, *kind);
    case Shows::PREY:
      return makeFightPanel<ReportFightLayer5>(report, *kind);
    case Shows::TEXT:
      break;
  }
  return nullptr;
}

std::shared_ptr<MapPanel> makeNoticePanel(const BigMapReportVO& report) {
  auto panel = makeView<ReportTextLayer>({});
  panel->setData(report);
  return panel;
}

// No screen opens it: the counted panel of a castle that fell.
std::shared_ptr<MapPanel> makeCountedCastleReportPanel(const BigMapReportVO& report) {
  const ReportKind* kind = kindOf("CSMapReportType_HomeFire");
  return makeFightPanel<ReportFightLayer3>(report, *kind);
}

}  // namespace tarvo::map
