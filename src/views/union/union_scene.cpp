// The union's hub: the union and its members, and for its officers the applications and the join conditions.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "base/markup.h"
#include "base/strings.h"
#include "base/utf8.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/game_codes.h"
#include "config/tables/item_info_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/union_build_data_config.h"
#include "engine/action.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/loading_bar.h"
#include "engine/widgets/text_field.h"
#include "frame/facade.h"
#include "frame/prompts.h"
#include "frame/verdict.h"
#include "models/bag/bag_item.h"
#include "models/chat/routes.h"
#include "models/fight/solo_proxy.h"
#include "models/player/player_about_proxy.h"
#include "models/player/player_proxy.h"
#include "models/rank/rank_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/shop/shop_proxy.h"
#include "models/store/store_proxy.h"
#include "models/union/notifications.h"
#include "models/union/union_challenge_proxy.h"
#include "models/union/union_fight_proxy.h"
#include "models/union/union_proxy.h"
#include "ui/dialogs/tips.h"
#include "ui/icons.h"
#include "ui/player_heads.h"
#include "ui/tab_pages.h"
#include "ui/timeline_node.h"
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

// The contents of the daily gift of that level, by name and number.
std::string dropText(int gift_level) {
  const UnionLevelRow* row = configReader().read(UNION_LEVEL_CONFIG, gift_level);
  if (!row) return {};
  std::vector<std::string> parts;
  for (const BagItemVO& item : utils::getItemListByDropID(row->drop_id))
    parts.push_back(fmt::format("{} x{}", item.config ? item.config->item_name : std::string(), item.count));
  return fmt::format("{}", fmt::join(parts, ", "));
}

// Up to 999 as it is; above, the whole thousands and "k".
std::string compactNumber(int value) { return value > 999 ? fmt::format("{}k", value / 1000) : std::to_string(value); }

// Online members first, then the older accounts.
void sortMembers(std::vector<UnionMenberData>& members) {
  std::ranges::sort(members, [](const UnionMenberData& a, const UnionMenberData& b) {
    if ((a.state == 1) != (b.state == 1)) return a.state == 1;
    return a.uid < b.uid;
  });
}

class UnionMemberCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionMemberCell.csb"};

  void setData(const UnionMenberData& member) {
    uid_ = member.uid;
    utils::setPlayerHead(get<Image>("Image_head"), member.image, member.uid);
    get<Text>("Text_name").setText(member.name.value_or(""));
    get<Text>("Text_level").setText(tr("UNION_PLAYER_LEVEL", member.lv));
    get<Text>("Text_trophy").setText(tr("UNION_CUPS", member.cup));
    get<Text>("Text_post").setText(postName(member.post));
    showContribution(member);
    const bool own = member.uid == retrievePlayerProxy().playerUID();
    get("Image_me").setVisible(own);
    Text& online = get<Text>("Text_online");
    online.setText(tr(member.state == 1 ? "UNION_ONLINE" : "UNION_OFFLINE"));
    online.setTextColor(member.state == 1 ? ONLINE_COLOR : OFFLINE_COLOR);
  }

  void showContribution(const UnionMenberData& member) {
    get<Text>("Text_offer")
        .setText(tr("UNION_MEMBER_CONTRIBUTION", compactNumber(member.cur_contribution.value_or(0)),
                    compactNumber(member.total_contribution.value_or(0))));
  }
  void select(bool selected) { get("Image_select").setVisible(selected); }
  std::int64_t uid() const { return uid_; }

 private:
  std::int64_t uid_ = 0;
};

// What a member's menu may hold, by the tags of its entries: the friend request, the info card, then the posts.
struct MemberMenuEntry {
  std::string_view button;
  std::optional<UnionPostAction> action;
};
constexpr MemberMenuEntry MEMBER_MENU[] = {
    {"Button_add_friend", std::nullopt},
    {"Button_info", std::nullopt},
    {"Button_transfer", UnionPostAction::HAND_OVER},
    {"Button_second", UnionPostAction::APPOINT_VICE},
    {"Button_member", UnionPostAction::DEMOTE},
    {"Button_out", UnionPostAction::EXPEL},
};
constexpr double MENU_MARGIN = 20;

// Which entries the player's post shows: a leader all, a vice-leader the expulsion of those below, a member none.
bool menuShows(UnionPostAction action, int own_post, int target_post) {
  if (own_post == UNION_POST_LEADER) return true;
  return own_post == UNION_POST_VICE && action == UnionPostAction::EXPEL && target_post > own_post;
}

std::string_view postQuestion(UnionPostAction action) {
  switch (action) {
    case UnionPostAction::HAND_OVER:
      return "UNION_ASK_LEAD";
    case UnionPostAction::EXPEL:
      return "UNION_ASK_EXPEL";
    case UnionPostAction::APPOINT_VICE:
      return "UNION_ASK_VICE";
    default:
      return "UNION_ASK_MEMBER";
  }
}

class UnionInfoPage final : public UnionHubPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionInfoPage.csb"};

  void toShow(bool) override {
    updateLayer();
    model().reqFetchUnionList(false);
  }

 private:
  void onCreate() override {
    onTap("Button_quit", [this] { askToQuit(); });
    onTap("Button_play", [] { duel(); });
    onTap("Button_shop", [] { retrieveShopProxy().reqOpenShopLayer(SHOP_ID_UNION); });
    onTap("Button_edit", [this] { dec_field_->beginEditing(); });
    onTap("Panel_block", [this] { closeMenu(); });
    dec_field_->setTouchEnabled(false);
    dec_field_->onEdit(*this, [this](EditEvent event) {
      if (event == EditEvent::ENDED) decEdited();
    });
    for (const MemberMenuEntry& entry : MEMBER_MENU) {
      onTap(entry.button, [this, entry] { menuChosen(entry); });
    }
    members_->onSelect(*this, [this](ListEvent event, int index) {
      if (event == ListEvent::ON_SELECTED_ITEM_END) rowTouched(index);
    });
    mediator().on(NOTI_UNION_INFO_CHANGE, [this] { updateLayer(); });
    mediator().on(NOTI_UNION_LEVEL_CHANGE, [this] { updateUnionLevel(); });
    mediator().on(NOTI_UNION_CONTRIBUTION_CHANGE, [this] { updateMineContribution(); });
  }

  void updateLayer() {
    const UnionDataVO* lm = model().mineUnion();
    // A union that has gone meanwhile leaves nothing to act on.
    for (const std::string_view button : {"Button_quit", "Button_play", "Button_shop"}) get(button).setVisible(lm);
    get("Text_no_union").setVisible(!lm);
    if (!lm) {
      dec_field_->setVisible(false);
      get("Button_edit").setVisible(false);
      members_->removeAllItems();
      return;
    }
    utils::setUnionIcon(get<Image>("Image_icon"), lm->image_id);
    get<Text>("Text_name").setText(lm->name.value_or(""));
    get<Text>("Text_king").setText(tr("UNION_KING", lm->king_name.value_or("")));
    get<Text>("Text_trophy").setText(tr("UNION_CUPS", lm->total_cup));
    get<Text>("Text_liveness").setText(tr("UNION_LIVENESS", lm->liveness));
    const UnionLevelRow* row = lm->configCurrentLevel();
    get<Text>("Text_num").setText(tr("UNION_MEMBERS", lm->player_num, row ? row->player_num : 0));
    const auto online = std::ranges::count(lm->members, 1, &UnionMenberData::state);
    get<Text>("Text_playernum").setText(tr("UNION_ONLINE_COUNT", online, lm->player_num));
    shown_dec_ = lm->dec.value_or("");
    dec_field_->setVisible(true);
    dec_field_->setText(shown_dec_);
    get("Button_edit").setVisible(ownPost() < UNION_POST_MEMBER && model().mineUnionMemberData());
    updateMemberList();
    updateUnionLevel();
  }

  // The level's own title, then its number.
  void updateUnionLevel() {
    const UnionDataVO* lm = model().mineUnion();
    const UnionLevelRow* row = lm ? lm->configCurrentLevel() : nullptr;
    if (!row) return;
    get<Text>("Label_name").setMarkup(fmt::format("{}<!> <#FFFFFF><outLine 0>Lv.{}<!>", row->union_name, row->id));
  }

  void updateMemberList() {
    closeMenu();
    members_->removeAllItems();
    const UnionDataVO* lm = model().mineUnion();
    if (!lm) return;
    std::vector<UnionMenberData> members = lm->members;
    sortMembers(members);
    for (const UnionMenberData& member : members) {
      auto cell = makeNode<UnionMemberCell>();
      cell->setData(member);
      members_->addItem(cell);
    }
  }

  void updateMineContribution() {
    const UnionMenberData* own = model().mineUnionMemberData();
    if (!own) return;
    for (const NodePtr& item : members_->items()) {
      auto* cell = dynamic_cast<UnionMemberCell*>(item.get());
      if (cell && cell->uid() == own->uid) cell->showContribution(*own);
    }
  }

  UnionMemberCell* cellAt(int index) const { return dynamic_cast<UnionMemberCell*>(members_->item(index)); }

  // Another member's row opens its menu beside it; the player's own row opens nothing.
  void rowTouched(int index) {
    UnionMemberCell* cell = cellAt(index);
    if (!cell) return;
    if (UnionMemberCell* old = cellAt(selected_)) old->select(false);
    selected_ = index;
    const UnionDataVO* lm = model().mineUnion();
    const UnionMenberData* member = lm ? lm->dataMemberByUID(cell->uid()) : nullptr;
    if (!member || member->uid == retrievePlayerProxy().playerUID()) return;
    cell->select(true);
    openMenu(*cell, *member);
  }

  void openMenu(const UnionMemberCell& cell, const UnionMenberData& member) {
    menu_uid_ = member.uid;
    const int own = ownPost();
    for (const MemberMenuEntry& entry : MEMBER_MENU) {
      Button& button = get<Button>(entry.button);
      if (!entry.action) {
        button.setVisible(true);
        continue;
      }
      button.setVisible(menuShows(*entry.action, own, member.post));
      button.setEnabled(member.post > own);
    }
    Node& menu = get("Panel_member_menu");
    menu.setVisible(true);
    get("Panel_block").setVisible(true);
    // Level with the row, hanging from just above its middle, or standing on it where it would reach the bottom;
    // within the page either way.
    const Node& holder = *menu.parent();
    const Vec2 middle = holder.toLocal(cell.toWorld({cell.width(), cell.height() / 2}));
    const double height = menu.height();
    double bottom = middle.y + MENU_MARGIN - height;
    if (bottom < MENU_MARGIN) bottom = middle.y;
    bottom = std::clamp(bottom, 0.0, std::max(holder.height() - height, 0.0));
    const Vec2 anchor = menu.anchor();
    menu.setPosition({middle.x - menu.width() * (1 - anchor.x), bottom + height * anchor.y});
  }

  void closeMenu() {
    get("Panel_member_menu").setVisible(false);
    get("Panel_block").setVisible(false);
    if (UnionMemberCell* old = cellAt(selected_)) old->select(false);
  }

  void menuChosen(const MemberMenuEntry& entry) {
    closeMenu();
    const std::int64_t uid = menu_uid_;
    if (entry.button == "Button_add_friend") return askFriendship(uid);
    if (entry.button == "Button_info") return (void)retrieveRankProxy().reqPlayerInfo(uid);
    const UnionDataVO* lm = model().mineUnion();
    const UnionMenberData* member = lm ? lm->dataMemberByUID(uid) : nullptr;
    if (!member || !entry.action) return;
    askPlayer(tr(postQuestion(*entry.action), member->name.value_or("")),
              {*this, [uid, action = *entry.action] { model().reqSetPost(action, uid); }});
  }

  // An empty text is the default one; the same text is not sent; a long one is cut to what the union may hold.
  void decEdited() {
    const UnionDataVO* lm = model().mineUnion();
    if (!lm) return;
    std::string text = dec_field_->text();
    if (text.empty()) text = tr("UNION_DEFAULT_DEC", lm->name.value_or(""));
    if (text == shown_dec_) return dec_field_->setText(text);
    const std::string cut = utils::utfStrSub(text, UNION_DEC_MAX_CODE);
    if (cut != text) floatMsg(tr("UNION_DEC_MAX_NUM", UNION_DEC_MAX_CODE / 2));
    dec_field_->setText(cut);
    model().reqChangeUnionDec(cut);
  }

  void askToQuit() {
    const UnionMenberData* own = model().mineUnionMemberData();
    const ConfigReader& config = configReader();
    const bool gave_much =
        own && (own->cur_contribution.value_or(0) > config.param(Param::UNION_QUIT_WARN_CONTRIBUTION) ||
                own->offer > config.param(Param::UNION_QUIT_WARN_OFFER));
    askPlayer(tr(gave_much ? "UNION_QUIT_TIPS2" : "UNION_ASK_QUIT"), {*this, [] { model().reqQuitUnion(); }});
  }

  // An open challenge to the union, which waits in its chat for a member to take it; the hub gives way to the chat.
  static void duel() {
    sendNotification(NOTI_UNINT_SOLO_REQ);
    openView(CHAT_LAYER, {.page = UNION_CHAT_PAGE});
    retrieveSoloProxy().applyReq(SoloType::UNION);
  }

  Bound<ListView> members_{this, "ListView_members"};
  Bound<TextField> dec_field_{this, "TextField_dec"};
  std::string shown_dec_;
  int selected_ = -1;
  std::int64_t menu_uid_ = 0;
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

// The join conditions are saved as the hub closes, and only when they changed; what was typed but not yet saved
// outlives a refill of the list.
class UnionApplyPage final : public UnionHubPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionApplyPage.csb"};

  void toShow(bool) override {
    updateLayer();
    model().reqFetchApplyList();
  }

  void saveCondition() {
    if (!model().mineUnion()) return;
    const UnionJoinLimit typed{.is_auto = auto_, .cup = numberIn(*cup_), .level = numberIn(*level_)};
    if (read_ && typed.level == read_->level && typed.cup == read_->cup && typed.is_auto == read_->is_auto) return;
    model().reqSetJionCondition(typed.level, typed.cup, typed.is_auto);
  }

 private:
  void onCreate() override {
    onTap("Button_auto", [this] {
      auto_ = !auto_;
      edited_ = true;
      showAuto();
    });
    level_->onEdit(*this, [this](EditEvent event) {
      if (event == EditEvent::ENDED) levelEdited();
    });
    cup_->onEdit(*this, [this](EditEvent event) {
      if (event != EditEvent::ENDED) return;
      edited_ = true;
      if (cup_->text().empty()) cup_->setText("0");
    });
    mediator().on(NOTI_UNION_APPLY_CHANGE, [this] { updateLayer(); });
  }

  static int numberIn(const TextField& field) { return parseNumber<int>(field.text()).value_or(0); }

  void showAuto() { get<Button>("Button_auto").setSelected(auto_); }

  // Within the union's opening level and the highest that may be asked, or set to the bound that it passed.
  void levelEdited() {
    edited_ = true;
    const int lowest = model().openLevel();
    const int highest = configReader().param(Param::UNION_APPLY_LEVEL_MAX);
    const auto level = parseNumber<int>(level_->text());
    if (!level || *level < lowest) {
      level_->setText(std::to_string(lowest));
      return floatMsg(tr("UNION_APPLY_LEVEL_MIN_LIMIT_TIPS", lowest));
    }
    if (*level > highest) {
      level_->setText(std::to_string(highest));
      floatMsg(tr("UNION_APPLY_LEVEL_MAX_LIMIT_TIPS", highest));
    }
  }

  void updateLayer() {
    if (const UnionDataVO* lm = model().mineUnion()) {
      read_ = lm->join_limit;
      if (!edited_) {
        auto_ = read_->is_auto;
        level_->setText(std::to_string(read_->level));
        cup_->setText(std::to_string(read_->cup));
        showAuto();
      }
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

  Bound<ListView> list_{this, "ListView_apply"};
  Bound<TextField> level_{this, "TextField_level"};
  Bound<TextField> cup_{this, "TextField_cup"};
  std::optional<UnionJoinLimit> read_;  // as the model told it last
  bool auto_ = false;
  bool edited_ = false;
};

constexpr int BUILD_KINDS = 3;

// Today's builds, bought ones included, and the three kinds with their price and gains.
class UnionBuildPage final : public UnionHubPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionBuildPage.csb"};

  void toShow(bool) override {
    refresh();
    model().reqFetchBuild();
  }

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
    askPlayer(tr("UNION_BUY_BUILD_ASK", purchase->diamond, purchase->bought, purchase->most),
              {*this, [diamond = purchase->diamond] {
                 if (retrievePlayerProxy().playerDiamond() < diamond)
                   return retrieveStoreProxy().handleDiamondShortage();
                 model().reqBuyBuildTimes();
               }});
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

  // Today's daily gift beside the next level's.
  void compareGifts() {
    const UnionDataVO* lm = model().mineUnion();
    const UnionLevelRow* now = lm ? lm->configCurrentLevel() : nullptr;
    if (!now) return;
    std::string text = tr("UNION_DAILY_GIFT_DES", now->daily_present, dropText(now->daily_present));
    if (const UnionLevelRow* next = configReader().read(UNION_LEVEL_CONFIG, now->daily_present + 1))
      text += "\n" + tr("UNION_DAILY_GIFT_DES", next->id, dropText(next->id));
    utils::showBubbleTips(get("Button_gift"), text);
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
    const int most = model().timesUnionBuildMax() + (info ? info->buy_times : 0);
    get<Text>("Text_times").setText(tr("UNION_BUILD_TIMES", info ? info->times : 0, most));
    get("Text_crit").setVisible(info && info->is_next_crit);
    showNextLevel(*lm);
    for (int kind = 1; kind <= BUILD_KINDS; ++kind) {
      showKind(kind);
      // A union at its highest level builds no more.
      get<Button>(fmt::format("Button_build{}", kind)).setEnabled(!top);
    }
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
class UnionActivityPage final : public UnionHubPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionActivityPage.csb"};

  void toShow(bool) override { refresh(); }

 private:
  void onCreate() override {
    onTap("Button_gift", [] { model().reqDailyGift(); });
    onTap("Button_war", [] { toWar(); });
    onTap("Button_war_rank", [] { retrieveUnionFightProxy().reqOpenFightRankLayer(); });
    onTap("Button_uc_rank", [] { retrieveUnionChallengeProxy().reqOpenDamageRankLayer(std::nullopt, true); });
    for (const std::string_view tips : {"Button_union_fight_tips", "Button_union_challenge_tips"})
      onTap(tips, [] { openView(GAME_RULE_LAYER, {.rule_path = "014.txt"}); });
    onTap("Image_gift", [this] { previewGift(); });
    every(1, [this] { showWar(); });
    mediator().on(NOTI_UNION_DAILY_GIFT_CHANGE, [this] { refresh(); });
    mediator().on(NOTI_UNION_INFO_CHANGE, [this] { refresh(); });
  }

  void refresh() {
    const UnionDataVO* lm = model().mineUnion();
    if (!lm) return;
    get<Text>("Text_gift_title").setText(tr("UNION_DAILY_GIFT_LEVEL", lm->daily_gift_level));
    get("Button_gift").setVisible(lm->isDailyGiftCanReceived());
    Text& state = get<Text>("Text_gift_state");
    state.setVisible(!lm->isDailyGiftCanReceived());
    state.setText(tr(lm->isNotDailyGiftByJoinTime() ? "UNION_DAILY_GIFT_SOON" : "UNION_DAILY_GIFT_TAKEN"));
    showWar();
    get<Text>("Text_raid_state").setText(tr("CARD_EXCLUSIVE_DISABLE"));
  }

  // The daily gift of the union's level, told in a bubble over its picture.
  void previewGift() {
    const UnionDataVO* lm = model().mineUnion();
    const UnionLevelRow* row = lm ? configReader().read(UNION_LEVEL_CONFIG, lm->daily_gift_level) : nullptr;
    if (!row) return;
    utils::showBubbleTips(get("Image_gift"),
                          tr("UNION_DAILY_GIFT_DES", lm->daily_gift_level, dropText(lm->daily_gift_level)));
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
    get("Text_war_times").setVisible(attacks);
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
    for (const int column : {POST_COLUMN, DAY_COLUMN, WEEK_COLUMN, TOTAL_COLUMN})
      get<Button>(fmt::format("Label_tab{}", column)).setSelected(column == order_.front());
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

enum HubTab { INFO_TAB, STORAGE_TAB, BUILD_TAB, CHEST_TAB, ACTIVITY_TAB, APPLY_TAB };

// Something waits on the activity page: the daily gift, an attack of today's war or a raid's fight.
bool activityRed() {
  const UnionDataVO* lm = model().mineUnion();
  return (lm && lm->isDailyGiftCanReceived()) || retrieveUnionFightProxy().checkSysRed() ||
         retrieveUnionChallengeProxy().isCanChallenge();
}

class UnionScene final : public TabbedDialog<UnionSceneArgs> {
 public:
  // Scaled to the window's height, so that a low window shows the title and the page whole.
  static constexpr ViewTraits TRAITS{.layout = "common/TabbedDialog.csb", .singleton = true, .full_screen = true};

  // The join conditions typed on the applications page go out as the hub closes.
  bool close() override {
    if (!isOpenlayerPlaying() && !closing_) {
      closing_ = true;
      if (auto* apply = tabs().size() > APPLY_TAB ? tabs().pageAs<UnionApplyPage>(APPLY_TAB) : nullptr)
        apply->saveCondition();
    }
    return TabbedDialog<UnionSceneArgs>::close();
  }

 private:
  // The tabs are in the order of the pages; the applications, which are not the player's, show the first.
  int tabOf(UnionPage page) {
    const int index = static_cast<int>(page) - 1;
    return index >= 0 && index < tabs().size() ? index : 0;
  }

  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    mediator().on(NOTI_UNION_QUIT, [this] { close(); });
    mediator().on(NOTI_UNINT_SOLO_REQ, [this] { close(); });
    mediator().on(NOTI_UNION_CHEST_RED_CHANGE, [this] { checkChestRed(); });
    mediator().on(NOTI_UNION_APPLY_CHANGE, [this] { checkApplyRed(); });
    mediator().on(NOTI_UNION_DAILY_GIFT_CHANGE, [this] { checkActivityRed(); });
    mediator().on(NOTI_UNION_INFO_CHANGE, [this] { checkActivityRed(); });
    mediator().on(NOTI_UNION_BUILD_INFO_CHANGE, [this] { checkBuildRed(); });
    mediator().on(NOTI_UNION_BUILD_TIMES_CHANGE, [this] { checkBuildRed(); });
    mediator().on(NOTI_UNION_BUILD_VALUE_CHANGE, [this](const UnionBuildDone&) { checkBuildRed(); });
  }

  void startView(const UnionSceneArgs& args) override {
    const UnionDataVO* lm = model().mineUnion();
    setTitle(lm ? lm->name.value_or(tr("UNION_TITLE")) : tr("UNION_TITLE"));
    tabs().addPage<UnionInfoPage>(tr("UNION_TAB_INFO"));
    addStoragePage(tabs());
    tabs().addPage<UnionBuildPage>(tr("UNION_TAB_BUILD"));
    addChestPage(tabs());
    tabs().addPage<UnionActivityPage>(tr("UNION_TAB_ACTIVITY"));
    if (ownPost() < UNION_POST_MEMBER) tabs().addPage<UnionApplyPage>(tr("UNION_TAB_APPLY"));
    tabs().onSelect(*this, [this](int index) { pageShown(index); });
    tabs().select(tabOf(args.page.value_or(UnionPage::INFO)));
    checkApplyRed();
    checkActivityRed();
    checkBuildRed();
    checkChestRed();
    showWithLayer();
  }

  void pageShown(int index) {
    auto* page = dynamic_cast<UnionHubPage*>(tabs().page(index));
    if (!page) return;
    const bool first = shown_.insert(index).second;
    page->toShow(first);
  }

  void checkApplyRed() {
    if (tabs().size() <= APPLY_TAB) return;
    const auto& applications = model().listApplyList();
    tabs().setRedDot(APPLY_TAB, applications && !applications->empty());
  }
  void checkActivityRed() { tabs().setRedDot(ACTIVITY_TAB, activityRed()); }
  void checkBuildRed() { tabs().setRedDot(BUILD_TAB, static_cast<bool>(model().canDoBuildByTimes())); }
  void checkChestRed() { tabs().setRedDot(CHEST_TAB, model().isUnionChestRemind()); }

  std::set<int> shown_;
  bool closing_ = false;
};

}  // namespace

void registerScene(ViewRegistry& views) {
  views.add<UnionScene>(UNION_SCENE);
  views.add<UnionConstructRecordLayer>(UNION_CONSTRUCT_RECORD_LAYER);
  views.add<UnionLevelUpLayer>(UNION_LEVEL_UP_LAYER,
                               [] { return UnionLevelUpArgs{.old_lv = 3, .level = 4, .image = 5}; });
}

}  // namespace tarvo::unions
