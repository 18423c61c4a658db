// The union's hub: the union and its members, and for its officers the applications and the join conditions.
#include <fmt/format.h>

#include "base/strings.h"
#include "base/utf8.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/game_codes.h"
#include "config/tables/item_info_config.h"
#include "config/tables/union_build_data_config.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/loading_bar.h"
#include "engine/widgets/text_field.h"
#include "frame/facade.h"
#include "frame/prompts.h"
#include "frame/verdict.h"
#include "models/chat/routes.h"
#include "models/fight/solo_proxy.h"
#include "models/player/player_about_proxy.h"
#include "models/player/player_proxy.h"
#include "models/store/store_proxy.h"
#include "models/union/notifications.h"
#include "models/union/union_fight_proxy.h"
#include "models/union/union_proxy.h"
#include "ui/icons.h"
#include "ui/player_heads.h"
#include "ui/tab_pages.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/union/union_views.h"

namespace tarvo::unions {
namespace {

UnionProxy& model() { return retrieveUnionProxy(); }

constexpr int UNION_CHAT_PAGE = 2;
constexpr Color ONLINE_COLOR{110, 220, 110};
constexpr Color OFFLINE_COLOR{150, 150, 150};

std::string postName(int post) {
  return tr(post == UNION_POST_LEADER ? "UNION_POST_LEADER"
            : post == UNION_POST_VICE ? "UNION_POST_VICE"
                                      : "UNION_POST_MEMBER");
}

int ownPost() {
  const UnionMenberData* own = model().mineUnionMemberData();
  return own ? own->post : UNION_POST_MEMBER;
}

// The leader gives any lower post; a vice-leader may only expel an ordinary member.
bool mayAct(UnionPostAction action, int target_post) {
  const int own = ownPost();
  if (target_post <= own) return false;
  if (own == UNION_POST_LEADER) {
    if (action == UnionPostAction::APPOINT_VICE) return target_post != UNION_POST_VICE;
    if (action == UnionPostAction::DEMOTE) return target_post != UNION_POST_MEMBER;
    return true;
  }
  return own == UNION_POST_VICE && action == UnionPostAction::EXPEL && target_post == UNION_POST_MEMBER;
}

class UnionMemberCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionMemberCell.csb"};

  void setData(const UnionMenberData& member) {
    uid_ = member.uid;
    utils::setPlayerHead(get<Image>("Image_head"), member.image, member.uid);
    get<Text>("Text_name").setText(member.name.value_or(""));
    get<Text>("Text_level").setText(tr("UNION_PLAYER_LEVEL", member.lv));
    get<Text>("Text_post").setText(postName(member.post));
    Text& online = get<Text>("Text_online");
    online.setText(tr(member.state == 1 ? "UNION_ONLINE" : "UNION_OFFLINE"));
    online.setTextColor(member.state == 1 ? ONLINE_COLOR : OFFLINE_COLOR);
    for (const auto& [button, action] : ACTIONS) get(button).setVisible(mayAct(action, member.post));
  }

 private:
  static constexpr std::pair<std::string_view, UnionPostAction> ACTIONS[] = {
      {"Button_vice", UnionPostAction::APPOINT_VICE},
      {"Button_member", UnionPostAction::DEMOTE},
      {"Button_lead", UnionPostAction::HAND_OVER},
      {"Button_expel", UnionPostAction::EXPEL},
  };

  void onCreate() override {
    for (const auto& [button, action] : ACTIONS) {
      onTap(button, [this, action] { confirm(action); });
    }
  }

  // The action goes to the member of this cell, found again by uid, whatever the list became meanwhile.
  void confirm(UnionPostAction action) {
    const UnionDataVO* lm = model().mineUnion();
    const UnionMenberData* member = lm ? lm->dataMemberByUID(uid_) : nullptr;
    if (!member) return;
    const std::string_view question = action == UnionPostAction::HAND_OVER      ? "UNION_ASK_LEAD"
                                      : action == UnionPostAction::EXPEL        ? "UNION_ASK_EXPEL"
                                      : action == UnionPostAction::APPOINT_VICE ? "UNION_ASK_VICE"
                                                                                : "UNION_ASK_MEMBER";
    askPlayer(tr(question, member->name.value_or("")),
              {*this, [uid = uid_, action] { model().reqSetPost(action, uid); }});
  }

  std::int64_t uid_ = 0;
};

class UnionInfoPage final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionInfoPage.csb"};

 private:
  void onCreate() override {
    onTap("Button_quit", [this] { askPlayer(tr("UNION_ASK_QUIT"), {*this, [] { model().reqQuitUnion(); }}); });
    // An open challenge to the union, which waits in its chat for a member to take it.
    onTap("Button_solo", [] {
      retrieveSoloProxy().applyReq(SoloType::UNION);
      openView(CHAT_LAYER, {.page = UNION_CHAT_PAGE});
    });
    onTap("Button_dec", [this] {
      const std::string text = dec_field_->text();
      if (utils::utfStrLen(text) > UNION_DEC_MAX_CODE) return floatMsg(tr("UNION_DEC_TOO_LONG"));
      model().reqChangeUnionDec(text);
    });
    mediator().on(NOTI_UNION_INFO_CHANGE, [this] { refresh(); });
    refresh();
  }

  void refresh() {
    const UnionDataVO* lm = model().mineUnion();
    // A union that has gone meanwhile leaves nothing to act on.
    get("Button_quit").setVisible(lm != nullptr);
    get("Button_solo").setVisible(lm != nullptr);
    if (!lm) {
      dec_field_->setVisible(false);
      get("Button_dec").setVisible(false);
      return;
    }
    utils::setUnionIcon(get<Image>("Image_icon"), lm->image_id);
    get<Text>("Text_name").setText(lm->name.value_or(""));
    get<Text>("Text_level").setText(tr("UNION_LEVEL", lm->level));
    get<Text>("Text_king").setText(tr("UNION_KING", lm->king_name.value_or("")));
    const UnionLevelRow* row = lm->configCurrentLevel();
    get<Text>("Text_members").setText(tr("UNION_MEMBERS", lm->player_num, row ? row->player_num : lm->player_num));
    const bool officer = ownPost() < UNION_POST_MEMBER;
    get<Text>("Text_dec").setText(lm->dec.value_or(""));
    get("Text_dec").setVisible(!officer);
    dec_field_->setVisible(officer);
    if (officer && dec_field_->text() != lm->dec.value_or("")) dec_field_->setText(lm->dec.value_or(""));
    get("Button_dec").setVisible(officer);
    members_->removeAllItems();
    for (const UnionMenberData& member : lm->members) {
      auto cell = makeNode<UnionMemberCell>();
      cell->setData(member);
      members_->addItem(cell);
    }
  }

  Bound<ListView> members_{this, "ListView_members"};
  Bound<TextField> dec_field_{this, "TextField_dec"};
};

class UnionApplyCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionApplyCell.csb"};

  void setData(const UnionApplyData& apply) {
    uid_ = apply.uid;
    utils::setPlayerHead(get<Image>("Image_head"), apply.image_id, apply.uid);
    get<Text>("Text_name").setText(apply.name.value_or(""));
    get<Text>("Text_level").setText(tr("UNION_PLAYER_LEVEL", apply.lv));
    get<Text>("Text_cup").setText(tr("UNION_CUPS", apply.cup));
  }

 private:
  void onCreate() override {
    onTap("Button_accept", [this] { model().reqHandleApply(true, uid_); });
    onTap("Button_refuse", [this] { model().reqHandleApply(false, uid_); });
  }

  std::int64_t uid_ = 0;
};

// The conditions typed but not yet saved outlive a refill of the list.
class UnionApplyPage final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionApplyPage.csb"};

 private:
  void onCreate() override {
    onTap("Button_save", [this] { save(); });
    mediator().on(NOTI_UNION_APPLY_CHANGE, [this] { refresh(); });
    model().reqFetchApplyList();
    refresh();
  }

  void refresh() {
    if (const UnionDataVO* lm = model().mineUnion(); lm && !edited_) {
      level_->setText(std::to_string(lm->join_limit.level));
      cup_->setText(std::to_string(lm->join_limit.cup));
      get<Button>("Button_auto").setSelected(lm->join_limit.is_auto);
    }
    list_->removeAllItems();
    const auto& applications = model().listApplyList();
    if (applications) {
      for (const UnionApplyData& apply : *applications) {
        auto cell = makeNode<UnionApplyCell>();
        cell->setData(apply);
        list_->addItem(cell);
      }
    }
    get("Text_empty").setVisible(!applications || applications->empty());
  }

  void save() {
    const auto level = parseNumber<int>(level_->text());
    const auto cup = parseNumber<int>(cup_->text());
    if (!level || !cup || *level < 0 || *cup < 0) return floatMsg(tr("UNION_CONDITION_NUMBERS"));
    if (model().reqSetJionCondition(*level, *cup, get<Button>("Button_auto").isSelected())) {
      edited_ = true;
      floatMsg(tr("UNION_CONDITION_SAVED"));
    }
  }

  Bound<ListView> list_{this, "ListView_apply"};
  Bound<TextField> level_{this, "TextField_level"};
  Bound<TextField> cup_{this, "TextField_cup"};
  bool edited_ = false;
};

constexpr int BUILD_KINDS = 3;

// Today's builds, bought ones included, and the three kinds with their price and gains.
class UnionBuildPage final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionBuildPage.csb"};

 private:
  void onCreate() override {
    for (int kind = 1; kind <= BUILD_KINDS; ++kind) {
      onTap(fmt::format("Button_build{}", kind), [kind] { build(kind); });
    }
    onTap("Button_buy", [this] { buy(); });
    onTap("Button_log", [] { model().reqBuildLog(); });
    mediator().on(NOTI_UNION_BUILD_RECORD_CHANGE, [this] { showRecords(); });
    mediator().on(NOTI_UNION_BUILD_INFO_CHANGE, [this] { refresh(); });
    mediator().on(NOTI_UNION_BUILD_TIMES_CHANGE, [this] { refresh(); });
    mediator().on(NOTI_UNION_LEVEL_CHANGE, [this] { refresh(); });
    mediator().on(NOTI_UNION_BUILD_VALUE_CHANGE, [this](const UnionBuildDone& done) {
      floatGain(done);
      refresh();
    });
    model().reqFetchBuild();
    model().reqFetchBuildRecords();
    refresh();
  }

  // The latest builds, newest first, by the names the cache holds.
  void showRecords() {
    ListView& list = get<ListView>("ListView_records");
    list.removeAllItems();
    for (const UnionBuildRecord& record : model().mineUnionBuildRecords()) {
      const PlayerDataVO* player = retrievePlayerBaseInfoCacheProxy().getPlayerBaseInfoByUID(record.uid);
      auto line = makeNode<Text>();
      line->setFontSize(14);
      line->setWidth(list.width() - 12);
      line->setText(tr("UNION_BUILD_RECORD", player ? player->name : std::string(),
                       tr(fmt::format("UNION_BUILD_KIND{}", record.b_type)), record.value));
      list.addItem(line);
    }
  }

  static void build(int kind) {
    if (!allowedOrExplain(model().canDoBuildByTimes())) return;
    if (!allowedOrExplain(model().canDoBuildByRes(kind))) return;
    model().reqDoBuild(kind);
  }

  void buy() {
    if (!allowedOrExplain(model().checkCanBuyBuildTimes())) return;
    const auto purchase = model().nextBuildPurchase();
    askPlayer(tr("UNION_BUY_BUILD_ASK", purchase->diamond, purchase->bought, purchase->most),
              {*this, [diamond = purchase->diamond] {
                 if (retrievePlayerProxy().playerDiamond() < diamond)
                   return retrieveStoreProxy().handleDiamondShortage();
                 model().reqBuyBuildTimes();
               }});
  }

  static void floatGain(const UnionBuildDone& done) {
    const UnionBuildDataRow* row = configReader().read(UNION_BUILD_DATA_CONFIG, done.do_type);
    if (!row) return;
    const int times = done.is_crit ? 2 : 1;
    floatMsg(tr(done.is_crit ? "UNION_BUILD_DONE_CRIT" : "UNION_BUILD_DONE", row->build_data * times,
                row->contribution * times));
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
    const int most = model().timesUnionBuildMax() + (info ? info->buy_times : 0);
    get<Text>("Text_times").setText(tr("UNION_BUILD_TIMES", info ? info->times : 0, most));
    get("Text_crit").setVisible(info && info->is_next_crit);
    for (int kind = 1; kind <= BUILD_KINDS; ++kind) showKind(kind);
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
};

// The daily gift of the union's level, which a new member may take a day after joining.
class UnionActivityPage final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionActivityPage.csb"};

 private:
  void onCreate() override {
    onTap("Button_gift", [] { model().reqDailyGift(); });
    onTap("Button_war", [] { toWar(); });
    onTap("Button_war_rank", [] { retrieveUnionFightProxy().reqOpenFightRankLayer(); });
    every(1, [this] { showWar(); });
    mediator().on(NOTI_UNION_DAILY_GIFT_CHANGE, [this] { refresh(); });
    mediator().on(NOTI_UNION_INFO_CHANGE, [this] { refresh(); });
    refresh();
  }

  void refresh() {
    const UnionDataVO* lm = model().mineUnion();
    if (!lm) return;
    get<Text>("Text_gift_title").setText(tr("UNION_DAILY_GIFT_LEVEL", lm->level));
    get("Button_gift").setVisible(lm->isDailyGiftCanReceived());
    Text& state = get<Text>("Text_gift_state");
    state.setVisible(!lm->isDailyGiftCanReceived());
    state.setText(tr(lm->isNotDailyGiftByJoinTime() ? "UNION_DAILY_GIFT_SOON" : "UNION_DAILY_GIFT_TAKEN"));
    showWar();
    get<Text>("Text_raid_state").setText(tr("CARD_EXCLUSIVE_DISABLE"));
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

  void showWar() {
    const UnionFightProxy& fight = retrieveUnionFightProxy();
    Text& state = get<Text>("Text_war_state");
    const auto [open, until] = fight.checkSysEnabledByOpenTime();
    if (!fight.checkSysEnabledByLevel()) {
      state.setText(tr("UNION_FIGHT_LEVEL_LIMIT", fight.openLevel()));
    } else if (!open) {
      state.setText(tr("UNION_FIGHT_OPENS_IN", clockText(until)));
    } else {
      state.setText(tr("UNION_FIGHT_ENDS_IN", clockText(fight.getUnionFightRemainTime())));
    }
    get<Text>("Text_war_times")
        .setText(tr("UNION_FIGHT_TIMES", fight.timesRemainChallenge(), fight.timesMaxChallenge()));
    get("Sprite_war_red").setVisible(fight.checkSysRed());
  }

  static std::string clockText(int seconds) {
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
  }
};

class UnionLevelUpLayer final : public DialogView<UnionLevelUpArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionLevelUpLayer.csb"};

 private:
  void onCreate() override { closeOnTap({"UI_Layer", "Button_Close", "Button_ok"}); }

  void startView(const UnionLevelUpArgs& args) override {
    utils::setUnionIcon(get<Image>("Image_icon"), args.image);
    get<Text>("Text_level").setText(tr("UNION_LEVEL_UP", args.old_lv, args.level));
    showWithLayer();
  }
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

class UnionConstructRecordLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionConstructRecordLayer.csb", .full_screen = true};

 private:
  void onCreate() override { closeOnTap({"UI_Layer", "Button_Close"}); }

  void startView() override {
    ListView& list = get<ListView>("ListView_log");
    for (const UnionBuildRecordDataVO& record : model().mineUnionBuildLogs()) {
      auto cell = makeNode<UnionConstructRecordCell>();
      cell->setData(record);
      list.addItem(cell);
    }
    showWithLayer();
  }
};

class UnionScene final : public TabbedDialog<UnionSceneArgs> {
 public:
  // Scaled to the window's height, so that a low window shows the title and the page whole.
  static constexpr ViewTraits TRAITS{.layout = "common/TabbedDialog.csb", .singleton = true, .full_screen = true};

 private:
  // The tabs are in the order of the pages; the applications, which are not the player's, show the first.
  int tabOf(UnionPage page) {
    const int index = static_cast<int>(page) - 1;
    return index >= 0 && index < tabs().size() ? index : 0;
  }

  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    mediator().on(NOTI_UNION_QUIT, [this] { close(); });
  }

  void startView(const UnionSceneArgs& args) override {
    const UnionDataVO* lm = model().mineUnion();
    setTitle(lm ? lm->name.value_or(tr("UNION_TITLE")) : tr("UNION_TITLE"));
    tabs().addPage<UnionInfoPage>(tr("UNION_TAB_INFO"));
    addStoragePage(tabs());
    tabs().addPage<UnionBuildPage>(tr("UNION_TAB_BUILD"));
    addChestPage(tabs());
    tabs().addPage<UnionActivityPage>(tr("UNION_TAB_ACTIVITY"));
    tabs().setRedDot(3, model().isUnionChestRemind());
    mediator().on(NOTI_UNION_CHEST_RED_CHANGE, [this] { tabs().setRedDot(3, model().isUnionChestRemind()); });
    if (ownPost() < UNION_POST_MEMBER) tabs().addPage<UnionApplyPage>(tr("UNION_TAB_APPLY"));
    tabs().select(tabOf(args.page.value_or(UnionPage::INFO)));
    showWithLayer();
  }
};

}  // namespace

void registerScene(ViewRegistry& views) {
  views.add<UnionScene>(UNION_SCENE);
  views.add<UnionConstructRecordLayer>(UNION_CONSTRUCT_RECORD_LAYER);
  views.add<UnionLevelUpLayer>(UNION_LEVEL_UP_LAYER,
                               [] { return UnionLevelUpArgs{.old_lv = 3, .level = 4, .image = 5}; });
}

}  // namespace tarvo::unions
