// The union's build page, its construction log and the level-up it leads to, and the activity page with the daily
// gift and the war.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <deque>
#include <map>

#include "base/markup.h"
#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/game_codes.h"
#include "config/tables/item_info_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/union_build_data_config.h"
#include "engine/action.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/loading_bar.h"
#include "frame/facade.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "frame/verdict.h"
#include "models/bag/bag_item.h"
#include "models/clock/msg_server_proxy.h"
#include "models/player/player_about_proxy.h"
#include "models/player/player_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/store/store_proxy.h"
#include "models/union/notifications.h"
#include "models/union/union_challenge_proxy.h"
#include "models/union/union_fight_proxy.h"
#include "models/union/union_proxy.h"
#include "ui/animations.h"
#include "ui/dialogs/tips.h"
#include "ui/icons.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/union/union_views.h"

namespace tarvo::unions {
namespace {

UnionProxy& model() { return retrieveUnionProxy(); }

// The contents of the daily gift of that level, by name and number.
std::string dropText(int gift_level) {
  const UnionLevelRow* row = configReader().read(UNION_LEVEL_CONFIG, gift_level);
  if (!row) return {};
  std::vector<std::string> parts;
  for (const BagItemVO& item : utils::getItemListByDropID(row->drop_id))
    parts.push_back(fmt::format("{} x{}", item.config ? item.config->item_name : std::string(), item.count));
  return fmt::format("{}", fmt::join(parts, ", "));
}

// One gift or two, beside the point it was asked from; the screen's right and top edges turn it left and down.
class UnionDailyGiftDesLayer final : public View<UnionDailyGiftDesArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionDailyGiftDesLayer.csb", .full_screen = true};

  static constexpr Size NARROW{489, 115};
  static constexpr double ROOM = 0.95;  // of the screen's width that the bubble may reach
  static constexpr double TOP_MARGIN = 5;

 private:
  void startView(const UnionDailyGiftDesArgs& args) override {
    get<Widget>("UI_Layer").onTouch(*this, [this](const TouchEvent&) { close(); });
    fill(args);
    showWithLayer();
    place(args);
    timeline().play("action1");
  }

  void fill(const UnionDailyGiftDesArgs& args) {
    const UnionLevelRow* first = configReader().read(UNION_LEVEL_CONFIG, args.gift_1);
    const UnionLevelRow* second = args.gift_2 ? configReader().read(UNION_LEVEL_CONFIG, *args.gift_2) : nullptr;
    if (!first) return;
    if (second) {
      showGift(1, args.gift_1);
      showGift(2, *args.gift_2);
      return;
    }
    get("Panel").setSize(NARROW);
    get("Panel_gift_1").setVisible(false);
    get("Image_cutline").setVisible(false);
    showGift(2, args.gift_1);
  }

  void showGift(int panel, int level) {
    get<Text>(fmt::format("Text_gift_lv_{}", panel)).setText(fmt::format("Lv.{}", level));
    get<Text>(fmt::format("Text_name_{}", panel)).setText(tr("UNION_DAILY_GIFT_NAME", level));
    get<Text>(fmt::format("Text_gift_des_{}", panel)).setText(dropText(level));
  }

  void place(const UnionDailyGiftDesArgs& args) {
    Node& bubble = get("Panel");
    const Size screen = size();
    const Vec2 at = toLocal(args.pos);
    double offset = args.offset_x;
    const bool left = at.x + offset + bubble.width() > ROOM * screen.width;
    if (left) offset = -offset;
    bubble.setAnchor({left ? 1.0 : 0.0, 0.0});
    const double down = std::max(0.0, at.y + bubble.height() - (screen.height - TOP_MARGIN));
    bubble.setPosition({at.x + offset, at.y - down});
  }
};

// Opens the gift bubble over a node, from the middle of its top edge and half its width aside.
void openGiftBubble(const Node& over, int gift_1, std::optional<int> gift_2 = std::nullopt) {
  const Rect box = over.worldBox();
  openView(UNION_DAILY_GIFT_DES_LAYER, {.gift_1 = gift_1,
                                        .gift_2 = gift_2,
                                        .pos = {box.x + box.width / 2, box.y + box.height},
                                        .offset_x = box.width / 2});
}

constexpr int BUILD_KINDS = 3;

// Today's builds, bought ones included, and the three kinds with their price and gains.
class UnionUpgradeLayer final : public UnionContentBaseLayer {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionUpgradeLayer.csb"};

  void updateLayer() override { refresh(); }

 private:
  void onCreate() override {
    for (int kind = 1; kind <= BUILD_KINDS; ++kind) {
      onTap(fmt::format("Button_build{}", kind), [this, kind] { build(kind); });
    }
    onTap("Button_buy", [this] { buy(); });
    onTap("Button_log", [] { model().reqBuildLog(); });
    onTap("Button_gift", [this] { compareGifts(); });
    mediator().on(NOTI_UNION_BUILD_RECORD_CHANGE, [this] { showRecords(); });
    mediator().on(NOTI_UNION_BUILD_INFO_CHANGE, [this] { refresh(); });
    mediator().on(NOTI_UNION_BUILD_TIMES_CHANGE, [this] { refresh(); });
    mediator().on(NOTI_UNION_LEVEL_CHANGE, [this] { refresh(); });
    mediator().on(NOTI_UNION_BUILD_VALUE_CHANGE, [this](const UnionBuildDone& done) {
      floatGain(done);
      refresh();
      announceDouble();
    });
    model().reqFetchBuildRecords();
  }

  // The latest builds pass along the strip one after another, newest first, by the names the cache holds; those that
  // come meanwhile join the next round.
  void showRecords() {
    if (ticker_running_) return;
    ticker_running_ = true;
    nextRecord();
  }

  void nextRecord() {
    if (ticker_queue_.empty()) ticker_queue_ = model().mineUnionBuildRecords();
    if (ticker_.lock()) ticker_.lock()->removeFromParent();
    // A union that nobody has built for yet shows no empty strip.
    get("Panel_broadcast").setVisible(!ticker_queue_.empty());
    if (ticker_queue_.empty()) {
      ticker_running_ = false;
      return;
    }
    const UnionBuildRecord record = ticker_queue_.front();
    ticker_queue_.erase(ticker_queue_.begin());
    const PlayerDataVO* player = retrievePlayerBaseInfoCacheProxy().getPlayerBaseInfoByUID(record.uid);
    Node& strip = get("Panel_broadcast");
    auto label = makeNode<Text>();
    label->setFontSize(20);
    label->setMarkup(tr("UNION_BUILD_BROADCAST_DES", literalMarkup(player ? player->name : tr("UNION_UNKNOWN_PLAYER")),
                        buildKindMarkup(record.b_type), record.value));
    label->setAnchor({0, 0.5});
    label->setPosition({strip.width(), strip.height() / 2});
    strip.addChild(label);
    const double distance = label->textSize().width + strip.width();
    label->runAction(action::sequence(
        {action::moveBy(distance / TICKER_SPEED, {-distance, 0}), action::call(*this, [this] { nextRecord(); })}));
    ticker_ = label;
  }

  // Each kind of build in its own colour.
  static std::string buildKindMarkup(int kind) {
    constexpr std::string_view COLORS[] = {"<#00FF00>", "<#00F8F2>", "<#C000FF>"};
    const std::string text = tr(fmt::format("CHATMSG_UNION_DO_BUILD_TYPE_{}", kind));
    if (kind < 1 || kind > 3) return text;
    return fmt::format("{}{}<!>", COLORS[kind - 1], text);
  }

  // Out of builds, the player is offered one more where it may be bought, and told why it may not build.
  void build(int kind) {
    if (const Verdict times = model().canDoBuildByTimes(); !times) {
      if (model().checkCanBuyBuildTimes()) buy(false);
      allowedOrExplain(times);
      return;
    }
    if (!allowedOrExplain(model().canDoBuildByRes(kind))) return;
    model().reqDoBuild(kind);
  }

  // Why no build may be bought is told only when the player asked to buy.
  void buy(bool explain = true) {
    const Verdict can = model().checkCanBuyBuildTimes();
    if (!can) {
      if (explain) allowedOrExplain(can);
      return;
    }
    const auto purchase = model().nextBuildPurchase();
    openView(CONFIRM_BOX, {.msg = tr("UNION_BUY_BUILD_ASK", purchase->diamond, purchase->bought, purchase->most),
                           .is_rich = true,
                           .confirm_handle = {*this,
                                              [diamond = purchase->diamond] {
                                                if (retrievePlayerProxy().playerDiamond() < diamond)
                                                  return retrieveStoreProxy().handleDiamondShortage();
                                                model().reqBuyBuildTimes();
                                              }},
                           .auto_close = true,
                           .panel_close = true,
                           .text_confirm = tr("ARENA_BUY")});
  }

  // What the next level adds to the members, the union shop and the daily gift; nothing at the highest level.
  void showNextLevel(const UnionDataVO& lm) {
    const UnionLevelRow* now = lm.configCurrentLevel();
    if (!now) return get<Text>("Text_next").setText("");
    const UnionLevelRow* next = lm.configNextLevel();
    const auto part = [&](int UnionLevelRow::*column) {
      const int more = next ? next->*column - now->*column : 0;
      return more > 0 ? fmt::format("{}<#00FF00><outLine 2><outLineColor #005300>+{}<!>", now->*column, more)
                      : std::to_string(now->*column);
    };
    get<Text>("Text_next")
        .setMarkup(tr("UNION_NEXT_LEVEL_GAINS", part(&UnionLevelRow::player_num), part(&UnionLevelRow::shop_num),
                      part(&UnionLevelRow::daily_present)));
  }

  // Today's daily gift above the next level's; at the top level there is none to compare.
  void compareGifts() {
    const UnionDataVO* lm = model().mineUnion();
    const UnionLevelRow* now = lm ? lm->configCurrentLevel() : nullptr;
    if (!now) return;
    openGiftBubble(get("Button_gift"), now->daily_present, now->daily_present + 1);
  }

  static constexpr double TICKER_SPEED = 50;  // units a second

  // A build's gains rise from the page's middle, the construction and then the contribution, doubled for a double
  // build; the gains of builds that follow join the same chain.
  void floatGain(const UnionBuildDone& done) {
    const UnionBuildDataRow* row = configReader().read(UNION_BUILD_DATA_CONFIG, done.do_type);
    if (!row) return;
    const int times = done.is_crit ? 2 : 1;
    const ItemInfoRow* points = configReader().read(ITEM_INFO_CONFIG, ITEM_ID_CONTRIBUTION);
    floats_.push_back(fmt::format("{} +{}", tr("UNION_BUILDING_VALUE_NAME"), row->build_data * times));
    floats_.push_back(fmt::format("{} +{}", points ? points->item_name : std::string(), row->contribution * times));
    soundManager().playEffect("building_finish.mp3");
    if (std::exchange(float_playing_, true)) return;
    playNextFloat();
  }

  // After every build that leaves the next one counting double.
  void announceDouble() {
    const auto& info = model().mineUnionBuildInfo();
    if (!info || !info->is_next_crit) return;
    if (TimelineNode* anim = playElementAnim(
            "next_double",
            {.res_path = "union/UnionUpgradeNextDoubleAnimNode.csb", .loop = false, .auto_remove = true}))
      anim->setPosition(size().center());
  }

  // The next one starts as the one before fades.
  void playNextFloat() {
    if (floats_.empty()) {
      float_playing_ = false;
      return;
    }
    TimelineNode& node = utils::createPopTextTimelineNode(floats_.front(), *this, size().center(), false);
    floats_.pop_front();
    node.onFrameEvent("fade", *this, [this](TimelineNode&) { playNextFloat(); });
  }

  void refresh() {
    const UnionDataVO* lm = model().mineUnion();
    const auto& info = model().mineUnionBuildInfo();
    if (!lm) return;
    const int value = info ? info->value : 0;
    const UnionLevelRow* level = lm->configCurrentLevel();
    const bool top = lm->configNextLevel() == nullptr;
    const int needed = level ? level->build_data : 0;
    get<Text>("Text_value").setText(top ? tr("UNION_BUILD_VALUE_TOP", value) : tr("UNION_BUILD_VALUE", value, needed));
    get<LoadingBar>("LoadingBar_value").setProgress(top ? 1 : value, top ? 1 : std::max(needed, 1));
    showTimes(info);
    get("Text_crit").setVisible(info && info->is_next_crit);
    showNextLevel(*lm);
    for (int kind = 1; kind <= BUILD_KINDS; ++kind) {
      showKind(kind);
      // A union at its highest level builds no more.
      get<Button>(fmt::format("Button_build{}", kind)).setEnabled(!top);
    }
  }

  // The builds left today of all the day allows, green while some are left.
  void showTimes(const std::optional<UnionBuildInfo>& info) {
    const int most = model().timesUnionBuildMax() + (info ? info->buy_times : 0);
    const int used = info ? info->times : 0;
    Text& times = get<Text>("Text_times");
    times.setText(tr("UNION_BUILD_TIMES", most - used, most));
    const bool left = used < most;
    times.setTextColor(left ? Color{0, 255, 0} : Color{255, 0, 0});
    times.setOutline(2, left ? Color{0, 86, 0} : Color{107, 0, 0});
  }

  void showKind(int kind) {
    const UnionBuildDataRow* row = configReader().read(UNION_BUILD_DATA_CONFIG, kind);
    get(fmt::format("Panel_kind{}", kind)).setVisible(row != nullptr);
    if (!row) return;
    const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, row->item_id);
    get<Text>(fmt::format("Text_price{}", kind))
        .setText(fmt::format("{} {}", row->item_num, item ? item->item_name : std::string()));
    get<Text>(fmt::format("Text_gain{}", kind)).setText(tr("UNION_BUILD_GAIN", row->build_data, row->contribution));
  }

  std::vector<UnionBuildRecord> ticker_queue_;
  std::weak_ptr<Node> ticker_;
  bool ticker_running_ = false;
  std::deque<std::string> floats_;
  bool float_playing_ = false;
};

// The daily gift of the union's level, which a new member may take a day after joining.
class UnionActivityLayer final : public UnionContentBaseLayer {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionActivityLayer.csb"};

  void updateLayer() override { refresh(); }

 private:
  void onCreate() override {
    onTap("Button_gift", [] { allowedOrExplain(model().reqDailyGift()); });
    onTap("Button_war", [] { toWar(); });
    onTap("Button_war_rank", [] { retrieveUnionFightProxy().reqOpenFightRankLayer(); });
    onTap("Button_uc_rank", [] { retrieveUnionChallengeProxy().reqOpenDamageRankLayer(std::nullopt, true); });
    onTap("Button_challenge_join", [] { retrieveUnionChallengeProxy().reqOpenChallengeLayer(); });
    for (const std::string_view tips : {"Button_union_fight_tips", "Button_union_challenge_tips"})
      onTap(tips, [] { openView(GAME_RULE_LAYER, {.rule_path = "014.txt"}); });
    onTap("Image_gift", [this] { previewGift(); });
    every(1, [this] {
      showWar();
      if (gift_due_ && serverNow() >= *gift_due_) {
        gift_due_.reset();
        model().reqRefetchMineUnion();
      }
    });
    mediator().on(NOTI_UNION_DAILY_GIFT_CHANGE, [this] { refresh(); });
    mediator().on(NOTI_UNION_INFO_CHANGE, [this] { refresh(); });
  }

  void refresh() {
    const UnionDataVO* lm = model().mineUnion();
    if (!lm) return;
    get<Text>("Text_gift_title").setText(tr("UNION_DAILY_GIFT_LEVEL", lm->daily_gift_level));
    get("Button_gift").setVisible(lm->isDailyGiftCanReceived());
    utils::setBtnFinishAnim(get("Button_gift"), lm->isDailyGiftCanReceived());
    Text& state = get<Text>("Text_gift_state");
    state.setVisible(!lm->isDailyGiftCanReceived());
    state.setText(tr(lm->isNotDailyGiftByJoinTime() ? "UNION_DAILY_GIFT_SOON" : "UNION_DAILY_GIFT_TAKEN"));
    gift_due_ = giftDue(*lm);
    showWar();
    showRaid();
  }

  // When the gift's word may change while the page stays open: as the server's day turns, or a day after a new member
  // joined, which is asked again a little later while the server still holds it back.
  static TimeStamp giftDue(const UnionDataVO& lm) {
    constexpr TimeStamp ASK_AGAIN = 5;
    const TimeStamp now = serverNow();
    const TimeStamp local = now + retrieveMsgServerProxy().serverTimeZone();
    const TimeStamp midnight = now - floorMod(local, TimeStamp{SECONDS_PER_DAY}) + SECONDS_PER_DAY;
    if (!lm.isNotDailyGiftByJoinTime()) return midnight;
    return std::min(midnight, std::max(lm.getJoinTime() + SECONDS_PER_DAY, now + ASK_AGAIN));
  }

  // The daily gift of the union's level, told in a bubble beside its picture.
  void previewGift() {
    if (const UnionDataVO* lm = model().mineUnion()) openGiftBubble(get("Image_gift"), lm->daily_gift_level);
  }

  // The raid's way in while it is open; otherwise its closed mark and why.
  void showRaid() {
    const Verdict open = retrieveUnionChallengeProxy().isSysOpen();
    utils::stopBtnFinishAnim(get("Button_challenge_join"));
    get("Image_challenge_limit").setVisible(!open);
    get<Text>("Text_challenge_limit").setText(open ? std::string() : open.text());
    get("Panel_challenge_open").setVisible(static_cast<bool>(open));
  }

  // The war is offered to a union of its level, in its window, to a member who may fight.
  static void toWar() {
    UnionFightProxy& fight = retrieveUnionFightProxy();
    if (!fight.checkSysEnabledByLevel()) return floatMsg(tr("UNION_FIGHT_LEVEL_LIMIT", fight.openLevel()));
    if (!fight.checkSysEnabledByOpenTime().first) return floatMsg(tr("UNION_FIGHT_NOT_OPEN"));
    if (const Verdict limit = fight.isNewMemberLimit(); !limit) return allowedOrExplain(limit), void();
    if (!fight.checkSysEnabledBySvrStatus()) return floatMsg(tr("UNION_FIGHT_NOT_IN_WAR"));
    fight.reqOpenUnionFightScene();
  }

  // The first that holds: the union's level is too low; it is in today's war (the time left and the attacks); the war
  // is not open yet (the time until it opens); a new member waits; the union takes no part today.
  void showWar() {
    const UnionFightProxy& fight = retrieveUnionFightProxy();
    Text& state = get<Text>("Text_war_state");
    const auto [open, until] = fight.checkSysEnabledByOpenTime();
    bool may_join = false;
    bool attacks = false;
    if (!fight.checkSysEnabledByLevel()) {
      state.setText(tr("UNION_FIGHT_LEVEL_LIMIT", fight.openLevel()));
    } else if (fight.checkSysEnabledBySvrStatus()) {
      state.setText(tr("UNION_FIGHT_ENDS_IN", clockText(fight.getUnionFightRemainTime())));
      may_join = attacks = true;
    } else if (!open) {
      state.setText(tr("UNION_FIGHT_OPENS_IN", clockText(until)));
    } else if (!fight.isNewMemberLimit()) {
      state.setText(tr("UNION_FIGHT_JOIN_TEXT"));
      may_join = true;
    } else {
      state.setText(tr("UNION_FIGHT_NOT_IN_WAR"));
    }
    get("Button_war").setVisible(may_join);
    // The glow goes on only when it changes, or the countdown's every second would start it again.
    const bool glows = attacks && fight.timesRemainChallenge() > 0;
    if (std::exchange(war_glows_, glows) != glows) utils::setBtnFinishAnim(get("Button_war"), glows);
    get("Text_war_times").setVisible(attacks);
    get<Text>("Text_war_times")
        .setText(tr("UNION_FIGHT_TIMES", fight.timesRemainChallenge(), fight.timesMaxChallenge()));
    get("Sprite_war_red").setVisible(fight.checkSysRed());
  }

  static std::string clockText(int seconds) {
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
  }

  bool war_glows_ = false;

  std::optional<TimeStamp> gift_due_;
};

// The levels by name, as "Company(Lv.2)".
std::string levelName(int level) {
  const UnionLevelRow* row = configReader().read(UNION_LEVEL_CONFIG, level);
  return fmt::format("{}{}Lv.{}{}", row ? row->union_name : std::string(), tr("CHARACTER_CHINESE_PARENTHESIS1"), level,
                     tr("CHARACTER_CHINESE_PARENTHESIS2"));
}

class UnionLevelUpLayer final : public DialogView<UnionLevelUpArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionLevelUpLayer.csb"};

 private:
  // Touches close it only once the rise has played.
  void onCreate() override {
    for (const std::string_view closer : {"UI_Layer", "Button_Close", "Button_ok"}) {
      if (find(closer))
        onTap(closer, [this] {
          if (risen_) close();
        });
    }
  }

  void startView(const UnionLevelUpArgs& args) override {
    utils::setUnionIcon(get<Image>("Image_icon"), args.image);
    get<Text>("Text_level").setMarkup(tr("UNION_LEVEL_UP", levelName(args.old_lv), levelName(args.level)));
    const UnionLevelRow* before = configReader().read(UNION_LEVEL_CONFIG, args.old_lv);
    const UnionLevelRow* after = configReader().read(UNION_LEVEL_CONFIG, args.level);
    // Only what grew is told.
    const auto line = [&](std::string_view node, std::string_view key, int UnionLevelRow::*column) {
      const bool grew = before && after && after->*column > before->*column;
      get(node).setVisible(grew);
      if (grew) get<Text>(node).setText(tr(key, before->*column, after->*column));
    };
    line("Text_player_num", "UNION_LEVEL_UP_MEMBERS", &UnionLevelRow::player_num);
    line("Text_shop_lv", "UNION_LEVEL_UP_SHOP", &UnionLevelRow::shop_num);
    line("Text_gift_lv", "UNION_LEVEL_UP_GIFT", &UnionLevelRow::daily_present);
    showWithLayer();
    timeline().play("action", *this, [this] {
      risen_ = true;
      timeline().play("repeat", true);
    });
  }

  bool risen_ = false;
};

class UnionConstructRecordCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionConstructRecordCell.csb"};

  void setData(const UnionBuildRecordDataVO& record) {
    get<Text>("Text_name").setText(record.name);
    get<Text>("Text_post").setText(postName(record.post));
    get<Text>("Text_day").setText(record.day_value);
    get<Text>("Text_week").setText(record.week_value);
    get<Text>("Text_total").setText(record.total_value);
  }
};

// The columns of the construction log that sort it, by the tags of their headers.
enum RecordColumn { POST_COLUMN = 2, DAY_COLUMN = 3, WEEK_COLUMN = 4, TOTAL_COLUMN = 5 };

int recordValue(const UnionBuildRecordDataVO& record, int column) {
  switch (column) {
    case POST_COLUMN:
      return record.post;
    case DAY_COLUMN:
      return record.day_value;
    case WEEK_COLUMN:
      return record.week_value;
    default:
      return record.total_value;
  }
}

// Posts from the leader down; the values from the greatest.
constexpr bool defaultAscending(int column) { return column == POST_COLUMN; }

class UnionConstructRecordLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionConstructRecordLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    for (const int column : {POST_COLUMN, DAY_COLUMN, WEEK_COLUMN, TOTAL_COLUMN}) {
      ascending_[column] = defaultAscending(column);
      onTap(fmt::format("Label_tab{}", column), [this, column] { sortBy(column); });
    }
  }

  void startView() override {
    showList();
    showWithLayer();
  }

  // The chosen column leads, in its own direction, and a second tap turns it; the others follow in the order of
  // their last choice, each in the direction it last had, then the older account.
  void sortBy(int column) {
    soundManager().playEffect("button_click.mp3");
    if (order_.front() == column) {
      ascending_[column] = !ascending_[column];
    } else {
      std::erase(order_, column);
      order_.insert(order_.begin(), column);
      ascending_[column] = defaultAscending(column);
    }
    showList();
  }

  void showList() {
    std::vector<UnionBuildRecordDataVO> records = model().mineUnionBuildLogs();
    std::ranges::sort(records, [this](const auto& a, const auto& b) {
      for (const int column : order_) {
        const int left = recordValue(a, column);
        const int right = recordValue(b, column);
        if (left != right) return ascending_.at(column) ? left < right : left > right;
      }
      return a.uid < b.uid;
    });
    // Only the chosen column is lit, its arrow turned while it runs against its usual direction.
    for (const int column : {POST_COLUMN, DAY_COLUMN, WEEK_COLUMN, TOTAL_COLUMN}) {
      const bool chosen = column == order_.front();
      get<Button>(fmt::format("Label_tab{}", column)).setSelected(chosen);
      get(fmt::format("Image_light{}", column)).setVisible(chosen);
      Node& arrow = get(fmt::format("Image_arrow{}", column));
      arrow.setVisible(chosen);
      arrow.setScaleY(ascending_.at(column) != defaultAscending(column) ? -1 : 1);
    }
    ListView& list = get<ListView>("ListView_log");
    list.removeAllItems();
    for (const UnionBuildRecordDataVO& record : records) {
      auto cell = makeNode<UnionConstructRecordCell>();
      cell->setData(record);
      list.addItem(cell);
    }
  }

  std::vector<int> order_{TOTAL_COLUMN, DAY_COLUMN, WEEK_COLUMN, POST_COLUMN};
  std::map<int, bool> ascending_;
};

}  // namespace

std::shared_ptr<UnionContentBaseLayer> makeUpgradeLayer() { return makeNode<UnionUpgradeLayer>(); }
std::shared_ptr<UnionContentBaseLayer> makeActivityLayer() { return makeNode<UnionActivityLayer>(); }

void registerBuildViews(ViewRegistry& views) {
  views.add<UnionConstructRecordLayer>(UNION_CONSTRUCT_RECORD_LAYER);
  views.add<UnionDailyGiftDesLayer>(UNION_DAILY_GIFT_DES_LAYER, [] {
    return UnionDailyGiftDesArgs{.gift_1 = 2, .gift_2 = 3, .pos = {300, 300}};
  });
  views.add<UnionLevelUpLayer>(UNION_LEVEL_UP_LAYER,
                               [] { return UnionLevelUpArgs{.old_lv = 3, .level = 4, .image = 5}; });
}

}  // namespace tarvo::unions
