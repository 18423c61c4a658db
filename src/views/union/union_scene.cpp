// The union's hub: the union and its members, and for its officers the applications and the join conditions.
#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "base/log.h"
#include "base/markup.h"
#include "base/strings.h"
#include "base/utf8.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/game_codes.h"
#include "config/tables/param_base_config.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/text_field.h"
#include "frame/facade.h"
#include "frame/prompts.h"
#include "frame/verdict.h"
#include "models/chat/routes.h"
#include "models/fight/solo_proxy.h"
#include "models/player/player_about_proxy.h"
#include "models/player/player_proxy.h"
#include "models/rank/rank_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/shop/shop_proxy.h"
#include "models/union/notifications.h"
#include "models/union/union_challenge_proxy.h"
#include "models/union/union_fight_proxy.h"
#include "models/union/union_proxy.h"
#include "ui/dialogs/tips.h"
#include "ui/icons.h"
#include "ui/player_heads.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/union/union_views.h"

namespace tarvo::unions {
namespace {

UnionProxy& model() { return retrieveUnionProxy(); }

constexpr int UNION_CHAT_PAGE = 2;
constexpr Color ONLINE_COLOR{60, 220, 60};
constexpr Color ONLINE_OUTLINE{0, 90, 0};
constexpr Color OFFLINE_COLOR{235, 50, 50};
constexpr Color OFFLINE_OUTLINE{110, 0, 0};
constexpr double STATE_OUTLINE = 2;

// Without a record of the player's own, the answer is the ordinary member, the post with the
// fewest rights. Posts compare as numbers, and a smaller number is a higher post.
int ownPost() {
  const UnionMenberData* own = model().mineUnionMemberData();
  return own ? own->post : UNION_POST_MEMBER;
}

// Up to 999 as it is; above, the whole thousands and "k".
std::string compactNumber(int value) { return value > 999 ? fmt::format("{}k", value / 1000) : std::to_string(value); }

// Online members first, then the older accounts.
void sortMembers(std::vector<UnionMenberData>& members) {
  // With uid 9 online, 3 offline and 5 online the order becomes 5, 9, 3. The states are compared
  // as yes or no, so their other values do not affect the order.
  std::ranges::sort(members, [](const UnionMenberData& a, const UnionMenberData& b) {
    if ((a.state == 1) != (b.state == 1)) return a.state == 1;
    return a.uid < b.uid;
  });
}

// One row of the member list. It remembers only the uid, by which the layer finds the member again
// in the model.
class UnionMemberCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionMemberCell.csb"};

  void setData(const UnionMenberData& member) {
    uid_ = member.uid;
    utils::setPlayerHead(get<Image>("Node_head"), member.image, member.uid);
    get<Text>("Text_name").setText(member.name.value_or(""));
    get<Text>("Text_lv").setText(tr("UNION_PLAYER_LEVEL", member.lv));
    get<Text>("Text_trophy").setText(tr("UNION_CUPS", member.cup));
    get<Text>("Text_post").setText(postName(member.post));
    showContribution(member);
    // The player's own row has a background of its own; exactly one of the two pictures shows.
    const bool own = member.uid == retrievePlayerProxy().playerUID();
    get("Image_me").setVisible(own);
    get("Image_bg").setVisible(!own);
    Text& online = get<Text>("Text_state");
    const bool on = member.state != 0;
    online.setText(tr(on ? "ONLINE_TEXT" : "OFFLINE_TEXT"));
    online.setTextColor(on ? ONLINE_COLOR : OFFLINE_COLOR);
    online.setOutline(STATE_OUTLINE, on ? ONLINE_OUTLINE : OFFLINE_OUTLINE);
  }

  // Apart from setData so that a change of contribution can rewrite this text alone. Missing
  // values count as 0, and 12345 is shown as "12k".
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
  // Empty for the entries that change no post. openMenu shows those to everyone, and menuChosen
  // handles them by their button's name.
  std::optional<UnionPostAction> action;
};
// onCreate binds a tap for each row of this table and openMenu decides on each button from it. An
// entry that changes a post needs only its action here, but one without an action also needs a
// branch in menuChosen.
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
  // Leaders see all four post entries whatever the target's post; openMenu decides separately
  // whether they can be pressed.
  if (own_post == UNION_POST_LEADER) return true;
  // A larger number is a lower post, so a vice-leader gets the expulsion for ordinary members but
  // not for another vice-leader or the leader.
  return own_post == UNION_POST_VICE && action == UnionPostAction::EXPEL && target_post > own_post;
}

// The question before a post change, by its action code.
std::string postQuestion(UnionPostAction action, const std::string& name) {
  // The action's number completes the key, so an action whose code is 2 asks with
  // "UNION_MEMBER_HANDLE_2". Each action needs a text of its own under that scheme.
  return tr(fmt::format("UNION_MEMBER_HANDLE_{}", static_cast<int>(action)), name);
}

// The page draws from the model and changes nothing itself: taps send requests, and the
// notifications bound in onCreate bring the redraw. Between a touched row and the chosen entry it
// remembers only the row's index and the member's uid.
class UnionInfoLayer final : public UnionContentBaseLayer {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionInfoLayer.csb"};

  void updateLayer() override { refill(model().mineUnion()); }

 private:
  void onCreate() override {
    onTap("Button_info_menu", [this] { openUnionMenu(); });
    onTap("Button_quit", [this] {
      // The menu goes first, so the question does not stand over an open menu.
      closeMenu();
      askToQuit();
    });
    onTap("Button_new", [this] { closeMenu(); });
    onTap("Button_play", [] { duel(); });
    onTap("Button_shop", [] { retrieveShopProxy().reqOpenShopLayer(SHOP_ID_UNION); });
    onTap("Button_edit", [this] { dec_field_->beginEditing(); });
    onTap("Panel_block", [this] { closeMenu(); });
    // The field ignores touches of its own, and editing begins only through Button_edit, whose
    // visibility thus decides who may write.
    dec_field_->setTouchEnabled(false);
    dec_field_->onEdit(*this, [this](EditEvent event) {
      if (event == EditEvent::ENDED) decEdited();
    });
    for (const MemberMenuEntry& entry : MEMBER_MENU) {
      // The entry is captured by value, since the loop's reference would not be there at the time
      // of a tap.
      onTap(entry.button, [this, entry] { menuChosen(entry); });
    }
    members_->onSelect(*this, [this](ListEvent event, int index) {
      if (event == ListEvent::ON_SELECTED_ITEM_END) rowTouched(index);
    });
    // Three notices of different reach: the whole page, the level title, or just the player's own
    // contribution. The narrower two leave the member list and an open menu as they are.
    mediator().on(NOTI_UNION_INFO_CHANGE, [this] { updateLayer(); });
    mediator().on(NOTI_UNION_LEVEL_CHANGE, [this] { updateUnionLevel(); });
    mediator().on(NOTI_UNION_CONTRIBUTION_CHANGE, [this] { updateMineContribution(); });
  }

  // With no union everything tied to one is hidden, the list is emptied and the method ends before
  // anything is read through the null pointer.
  void refill(const UnionDataVO* lm) {
    // A union that has gone meanwhile leaves nothing to act on.
    for (const std::string_view shown : {"Panel_card", "Button_info_menu", "Button_play", "Button_shop"}) {
      get(shown).setVisible(lm);
    }
    get("Text_no_union").setVisible(!lm);
    if (!lm) {
      get("Button_edit").setVisible(false);
      members_->removeAllItems();
      return;
    }
    utils::setUnionIcon(get<Image>("Sprite_icon"), lm->image_id);
    get<Text>("Text_name").setText(lm->name.value_or(""));
    get<Text>("Text_leader").setText(tr("UNION_KING", lm->king_name.value_or("")));
    get<Text>("Text_trophy").setText(tr("UNION_CUPS", lm->total_cup));
    get<Text>("Text_liveness").setText(tr("UNION_LIVENESS", lm->liveness));
    const UnionLevelRow* row = lm->configCurrentLevel();
    // The capacity comes from the level's row; a level without one shows 0 as the limit.
    get<Text>("Text_num").setText(tr("UNION_MEMBERS", lm->player_num, row ? row->player_num : 0));
    // Online members are counted from the list, but the total beside them is the union's own
    // player_num, not the list's length.
    const auto online = std::ranges::count(lm->members, 1, &UnionMenberData::state);
    get<Text>("Text_playernum").setText(fmt::format("{}/{}", online, lm->player_num));
    // Remembered as the text last taken from the model. decEdited compares with it to tell whether
    // anything was changed.
    shown_dec_ = lm->dec.value_or("");
    dec_field_->setText(shown_dec_);
    get("Button_edit").setVisible(ownPost() < UNION_POST_MEMBER && model().mineUnionMemberData());
    updateMemberList();
    updateUnionLevel();
  }

  // The level's own title, then its number.
  void updateUnionLevel() {
    const UnionDataVO* lm = model().mineUnion();
    const UnionLevelRow* row = lm ? lm->configCurrentLevel() : nullptr;
    // A missing union or level row leaves the title that stands there.
    if (!row) return;
    get<Text>("Label_name").setMarkup(fmt::format("{}<!> <#FFFFFF><outLine 0>Lv.{}<!>", row->union_name, row->id));
  }

  void updateMemberList() {
    // The menu closes while the old rows still exist, because closeMenu takes the highlight off
    // the selected row and the menu belongs to one of them.
    closeMenu();
    members_->removeAllItems();
    const UnionDataVO* lm = model().mineUnion();
    if (!lm) return;
    // A copy is sorted, so the model keeps its own order. The index of a row is therefore not the
    // index of a member, and lookups go by uid.
    std::vector<UnionMenberData> members = lm->members;
    sortMembers(members);
    for (const UnionMenberData& member : members) {
      auto cell = makeNode<UnionMemberCell>();
      cell->setData(member);
      members_->addItem(cell);
    }
  }

  // Finds the player's row by uid and rewrites one text. Rebuilding the list would close an open
  // menu and make every row anew.
  void updateMineContribution() {
    const UnionMenberData* own = model().mineUnionMemberData();
    if (!own) return;
    for (const NodePtr& item : members_->items()) {
      auto* cell = dynamic_cast<UnionMemberCell*>(item.get());
      if (cell && cell->uid() == own->uid) cell->showContribution(*own);
    }
  }

  // Null for anything that is not a member cell, so each caller tests the result.
  UnionMemberCell* cellAt(int index) const { return dynamic_cast<UnionMemberCell*>(members_->item(index)); }

  // Another member's row opens its menu beside it; the player's own row opens nothing.
  void rowTouched(int index) {
    UnionMemberCell* cell = cellAt(index);
    if (!cell) return;
    // The old row loses its highlight before selected_ moves on; afterwards its index would be
    // lost.
    if (UnionMemberCell* old = cellAt(selected_)) old->select(false);
    selected_ = index;
    const UnionDataVO* lm = model().mineUnion();
    // Read from the model by the row's uid, since the member may have left since the list was
    // drawn. If so, the touch neither highlights the row nor opens a menu.
    const UnionMenberData* member = lm ? lm->dataMemberByUID(cell->uid()) : nullptr;
    if (!member || member->uid == retrievePlayerProxy().playerUID()) return;
    cell->select(true);
    openMenu(*cell, *member);
  }

  void openMenu(const UnionMemberCell& cell, const UnionMenberData& member) {
    // The uid is stored instead of the member, whose reference may not last until an entry is
    // chosen.
    menu_uid_ = member.uid;
    const int own = ownPost();
    for (const MemberMenuEntry& entry : MEMBER_MENU) {
      Button& button = get<Button>(entry.button);
      if (!entry.action) {
        button.setVisible(true);
        continue;
      }
      button.setVisible(menuShows(*entry.action, own, member.post));
      // Visible does not mean usable: an entry can be pressed only against a lower post, so a
      // leader's row keeps all of them disabled.
      button.setEnabled(member.post > own);
    }
    Node& menu = get("Panel_member_menu");
    menu.setVisible(true);
    get("Panel_block").setVisible(true);
    // Level with the row, hanging from just above its middle, or standing on it where it would reach the bottom;
    // within the page either way.
    const Node& holder = *menu.parent();
    // The point is the middle of the row's right edge. It goes through world coordinates because
    // row and menu hang under different parents.
    const Vec2 middle = holder.toLocal(cell.toWorld({cell.width(), cell.height() / 2}));
    const double height = menu.height();
    // With the row's middle at 300 and a menu 200 high the bottom is 120 and the top 320, which is
    // 20 above the middle.
    double bottom = middle.y + MENU_MARGIN - height;
    // With the middle at 210 a menu 200 high would have only 10 left below it, less than the
    // margin, so its bottom stands at 210 instead.
    if (middle.y - height < MENU_MARGIN) bottom = middle.y;
    // In a holder 400 high that last menu is pulled down to 200, so its top stays inside. The
    // inner max keeps the upper bound from falling under 0 when the menu is taller than the
    // holder, as std::clamp needs its bounds in order.
    bottom = std::clamp(bottom, 0.0, std::max(holder.height() - height, 0.0));
    const Vec2 anchor = menu.anchor();
    // Turns edges into the anchor's place. With a width of 100 and an anchor of 0.5 the x is 50
    // left of the point, so the menu's right edge meets that of the row.
    menu.setPosition({middle.x - menu.width() * (1 - anchor.x), bottom + height * anchor.y});
  }

  void openUnionMenu() {
    get("Panel_menu").setVisible(true);
    get("Panel_block").setVisible(true);
  }

  // Both menus share the block behind them, so they close as one. Calling it with nothing open
  // changes nothing on the screen, which lets other methods call it without asking first.
  void closeMenu() {
    get("Panel_menu").setVisible(false);
    get("Panel_member_menu").setVisible(false);
    get("Panel_block").setVisible(false);
    if (UnionMemberCell* old = cellAt(selected_)) old->select(false);
  }

  void menuChosen(const MemberMenuEntry& entry) {
    closeMenu();
    // Copied because the confirmation comes later, and another menu opened by then would have
    // overwritten the member field.
    const std::int64_t uid = menu_uid_;
    if (entry.button == "Button_add_friend") return askFriendship(uid);
    // The cast drops the request's result, so that the call can stand in the return of a void
    // method.
    if (entry.button == "Button_info") return (void)retrieveRankProxy().reqPlayerInfo(uid);
    const UnionDataVO* lm = model().mineUnion();
    const UnionMenberData* member = lm ? lm->dataMemberByUID(uid) : nullptr;
    // The member is looked up again, as the menu may have stood open while they left. Then no
    // question is asked.
    if (!member || !entry.action) return;
    askPlayer(postQuestion(*entry.action, member->name.value_or("")),
              {*this, [uid, action = *entry.action] { model().reqSetPost(action, uid); }});
  }

  // An empty text is the default one; the same text is not sent; a long one is cut to what the union may hold.
  void decEdited() {
    const UnionDataVO* lm = model().mineUnion();
    if (!lm) return;
    std::string text = dec_field_->text();
    if (text.empty()) text = tr("UNION_DEFAULT_DEC", lm->name.value_or(""));
    // Compared after the default has been filled in, so clearing a text that already was the
    // default restores it in the field and sends nothing.
    if (text == shown_dec_) return dec_field_->setText(text);
    // The cut text is what goes both into the field and into the request, so the player sees what
    // was sent. The tip appears only when something was cut off.
    const std::string cut = utils::utfStrSub(text, UNION_DEC_MAX_CODE);
    if (cut != text) floatMsg(tr("UNION_DEC_MAX_NUM", UNION_DEC_MAX_CODE / 2));
    dec_field_->setText(cut);
    model().reqChangeUnionDec(cut);
  }

  void askToQuit() {
    const UnionMenberData* own = model().mineUnionMemberData();
    const ConfigReader& config = configReader();
    // Passing either of the two limits is enough, and reaching one exactly is not. The result
    // changes the wording of the question, not whether the player may quit.
    const bool gave_much =
        own && (own->cur_contribution.value_or(0) > config.param(Param::UNION_QUIT_WARN_CONTRIBUTION) ||
                own->offer > config.param(Param::UNION_QUIT_WARN_OFFER));
    openView(CONFIRM_BOX, {.msg = tr(gave_much ? "UNION_QUIT_TIPS2" : "UNION_QUIT_TIPS"),
                           .confirm_handle = {*this, [] { model().reqQuitUnion(); }},
                           .auto_close = true,
                           .text_confirm = tr("UNION_QUIT_CONFIRM_TEXT")});
  }

  // An open challenge to the union, which waits in its chat for a member to take it; the hub gives way to the chat.
  static void duel() {
    // The notice goes first because the hub listens for it and closes itself; the chat then opens,
    // and the challenge is sent last. The method is static and touches no member, so the closing
    // page does not matter to it.
    sendNotification(NOTI_UNINT_SOLO_REQ);
    openView(CHAT_LAYER, {.page = UNION_CHAT_PAGE});
    retrieveSoloProxy().applyReq(SoloType::UNION);
  }

  Bound<ListView> members_{this, "Panel_tab"};
  Bound<TextField> dec_field_{this, "Text_dec"};
  std::string shown_dec_;
  // Index of the row last touched, -1 before any touch.
  int selected_ = -1;
  // The member the menu was last opened for, read when an entry is chosen.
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
    // Accepting and refusing only send the answer with this row's uid. The row itself goes when
    // the model reports a change and the page refills its list.
    onTap("Button_accept", [this] { model().reqHandleApply(true, uid_); });
    onTap("Button_refuse", [this] { model().reqHandleApply(false, uid_); });
  }

  std::int64_t uid_ = 0;
};

// The join conditions are saved as the hub closes, and only when they changed; what was typed but not yet saved
// outlives a refill of the list.
class UnionApplyLayer final : public UnionContentBaseLayer {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionApplyLayer.csb"};

  // Called by the hub as it closes. Without a union there is nothing to set the conditions on.
  void saveCondition() {
    if (!model().mineUnion()) return;
    const UnionJoinLimit typed{.is_auto = auto_, .cup = numberIn(*cup_), .level = numberIn(*level_)};
    // Compared with the last values read from the model, so opening and closing the hub sends
    // nothing. All three must match; one that differs sends them all.
    if (read_ && typed.level == read_->level && typed.cup == read_->cup && typed.is_auto == read_->is_auto) return;
    model().reqSetJionCondition(typed.level, typed.cup, typed.is_auto);
  }

 private:
  void onCreate() override {
    onTap("Button_auto", [this] {
      auto_ = !auto_;
      // From here on a refill no longer overwrites the fields. The cup and level fields set the
      // same mark when their editing ends.
      edited_ = true;
      showAuto();
    });
    level_->onEdit(*this, [this](EditEvent event) {
      if (event == EditEvent::ENDED) levelEdited();
    });
    cup_->onEdit(*this, [this](EditEvent event) {
      if (event != EditEvent::ENDED) return;
      edited_ = true;
      // An emptied field shows the 0 that numberIn would make of it on saving.
      if (cup_->text().empty()) cup_->setText("0");
    });
    mediator().on(NOTI_UNION_APPLY_CHANGE, [this] { updateLayer(); });
  }

  // Text that is no number counts as 0.
  static int numberIn(const TextField& field) { return parseNumber<int>(field.text()).value_or(0); }

  void showAuto() { get<Button>("Button_auto").setSelected(auto_); }

  // Within the union's opening level and the highest that may be asked, or set to the bound that it passed.
  void levelEdited() {
    edited_ = true;
    const int lowest = model().openLevel();
    const int highest = configReader().param(Param::UNION_APPLY_LEVEL_MAX);
    const auto level = parseNumber<int>(level_->text());
    // With bounds of 5 and 60, an empty field or "3" becomes 5, "80" becomes 60 and "20" stays.
    // The player is told which bound applied.
    if (!level || *level < lowest) {
      level_->setText(std::to_string(lowest));
      return floatMsg(tr("UNION_APPLY_LEVEL_MIN_LIMIT_TIPS", lowest));
    }
    if (*level > highest) {
      level_->setText(std::to_string(highest));
      floatMsg(tr("UNION_APPLY_LEVEL_MAX_LIMIT_TIPS", highest));
    }
  }

  void updateLayer() override {
    if (const UnionDataVO* lm = model().mineUnion()) {
      // read_ follows the model even while the player is typing, so saveCondition compares with
      // the newest values, though the fields keep what was typed.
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
  // Set by any edit and not cleared again by this page.
  bool edited_ = false;
};

// onCreate turns the numbers 1 to 6 straight into UnionPage values, so the enumeration, the
// layout's numbered tabs and this count must change together.
constexpr int PAGE_COUNT = 6;

// Something waits on the activity page: the daily gift, an attack of today's war or a raid's fight.
bool activityRed() {
  const UnionDataVO* lm = model().mineUnion();
  // The gift needs a union and is skipped without one. The checks run in order and stop at the
  // first that holds.
  return (lm && lm->isDailyGiftCanReceived()) || retrieveUnionFightProxy().checkSysRed() ||
         retrieveUnionChallengeProxy().isCanChallenge();
}

std::shared_ptr<UnionContentBaseLayer> makePage(UnionPage page) {
  // Two pages are defined in this file and the others come from makers elsewhere, all as the same
  // base type, so the hub can show, hide and redraw them alike.
  switch (page) {
    case UnionPage::INFO:
      return makeNode<UnionInfoLayer>();
    case UnionPage::STORAGE:
      return makeStorageLayer();
    case UnionPage::BUILD:
      return makeUpgradeLayer();
    case UnionPage::CHEST:
      return makeChestLayer();
    case UnionPage::ACTIVITY:
      return makeActivityLayer();
    case UnionPage::APPLY:
      return makeNode<UnionApplyLayer>();
  }
  // Reached only by a value outside the enumeration; showCurrentPage logs it and stops.
  return nullptr;
}

// What a page asks of the model each time it is shown; `made` when the page was made just now.
void askPageData(UnionPage page, bool made) {
  switch (page) {
    case UnionPage::INFO:
      // The model's answer comes back as a notification, which redraws the page on its own;
      // nothing waits for it here.
      model().reqFetchUnionList(false);
      break;
    case UnionPage::STORAGE:
      model().reqFetchStorage();
      model().reqFetchSpoilsInfo();
      break;
    case UnionPage::BUILD:
      model().reqFetchBuild();
      break;
    // Within half a minute of the last chests the held ones are shown again, but a new page asks at once.
    case UnionPage::CHEST:
      model().reqFetchChestData(made);
      break;
    case UnionPage::ACTIVITY:
      break;
    case UnionPage::APPLY:
      model().reqFetchApplyList();
      break;
  }
}

// Six tabs over one holder of pages: a tab's button gives way to its chosen look, and a page is made on its first
// showing and kept, hidden, while another is shown.
class UnionScene final : public DialogView<UnionSceneArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionLayer.csb", .singleton = true, .full_screen = true};

  // The join conditions typed on the applications page go out as the hub closes, at once.
  bool close() override {
    // The flag allows one save even if close() is called again, and a call during the opening play
    // saves nothing. The base close runs in either case, after the save, while the page's fields
    // can still be read.
    if (!isOpenlayerPlaying() && !closing_) {
      closing_ = true;
      // made gives null when the applications page was never shown, and the cast of null is null,
      // so then there is nothing to save.
      if (auto* apply = dynamic_cast<UnionApplyLayer*>(made(UnionPage::APPLY))) apply->saveCondition();
    }
    return DialogView<UnionSceneArgs>::close();
  }

  // Shows that page; false when it is the one shown.
  bool updateLayerToIndex(UnionPage page) {
    if (cur_tab_ == page) return false;
    // Empty on the first call, when no page has to be put away.
    if (cur_tab_) {
      showTab(*cur_tab_, false);
      if (UnionContentBaseLayer* shown = made(*cur_tab_)) shown->toHide();
    }
    showTab(page, true);
    // Must be set before the next line, since showCurrentPage takes the page from it.
    cur_tab_ = page;
    showCurrentPage();
    return true;
  }

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    for (int number = 1; number <= PAGE_COUNT; ++number) {
      const auto page = static_cast<UnionPage>(number);
      showTab(page, false);
      Button& tab = tabButton(page);
      // The page is read from the button's tag, so each tab's tag in the layout must be the number
      // in its name.
      onTap(tab, [this, &tab] { updateLayerToIndex(static_cast<UnionPage>(tab.tag())); });
    }
    mediator().on(NOTI_UNION_QUIT, [this] { closeWhenOpened(); });
    // This is the notice that the information page's duel sends before it opens the chat.
    mediator().on(NOTI_UNINT_SOLO_REQ, [this] { closeWhenOpened(); });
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
    // The general title stands in both for a missing union and for a union without a name.
    get<Text>("Text_Title").setText(lm ? lm->name.value_or(tr("UNION_TITLE")) : tr("UNION_TITLE"));
    updateLayerToIndex(args.page.value_or(UnionPage::INFO));
    // An ordinary member has no applications to handle.
    const UnionMenberData* own = model().mineUnionMemberData();
    // Must follow the choice of page, because showTab makes one of the two nodes visible and would
    // undo the hiding.
    if (own && own->post == UNION_POST_MEMBER) {
      tabButton(UnionPage::APPLY).setVisible(false);
      tabLook(UnionPage::APPLY).setVisible(false);
    }
    // Comes after the tab may have been hidden, as checkApplyRed judges by the tab's visibility.
    checkApplyRed();
    checkActivityRed();
    checkBuildRed();
    checkChestRed();
    showWithLayer();
  }

  Button& tabButton(UnionPage page) { return get<Button>(fmt::format("Button_select{}", static_cast<int>(page))); }
  Node& tabLook(UnionPage page) { return get(fmt::format("Sprite_select{}", static_cast<int>(page))); }

  // Exactly one of the two nodes shows, so a chosen tab cannot be tapped again.
  void showTab(UnionPage page, bool chosen) {
    tabLook(page).setVisible(chosen);
    tabButton(page).setVisible(!chosen);
  }

  UnionContentBaseLayer* made(UnionPage page) const {
    const auto found = page_layers_.find(page);
    return found == page_layers_.end() ? nullptr : found->second;
  }

  // Made when absent, then shown, redrawn from what the model holds, and asked for its data.
  void showCurrentPage() {
    const UnionPage page = *cur_tab_;
    UnionContentBaseLayer* layer = made(page);
    // Noted before the page is made, because layer is no longer null afterwards and askPageData
    // has to know.
    const bool fresh = !layer;
    if (!layer) {
      const std::shared_ptr<UnionContentBaseLayer> made_now = makePage(page);
      // cur_tab_ already names the page here, but nothing is stored for it, so a later showing
      // tries to make it again.
      if (!made_now) return logError("can not find page-class:{}", static_cast<int>(page));
      Node& content = get("Panel_content");
      made_now->setSize(content.size());
      content.addChild(made_now);
      // The content node holds the page from here on, which keeps this plain pointer good after
      // made_now goes out of scope.
      layer = made_now.get();
      page_layers_[page] = layer;
    }
    layer->toShow();
    // Drawn first from what the model already holds, so the page is not blank while the request
    // below is on its way.
    layer->updateLayer();
    askPageData(page, fresh);
  }

  void checkApplyRed() {
    const auto& applications = model().listApplyList();
    // A tab shows either its button or its chosen look, so both are asked. With both hidden, as
    // for an ordinary member, the mark stays off whatever the list holds.
    const bool tab_shown = tabButton(UnionPage::APPLY).isVisible() || tabLook(UnionPage::APPLY).isVisible();
    get("Sprite_apply_red").setVisible(tab_shown && applications && !applications->empty());
  }
  void checkActivityRed() { get("Sprite_activity_red").setVisible(activityRed()); }
  void checkBuildRed() { get("Sprite_build_red").setVisible(static_cast<bool>(model().canDoBuildByTimes())); }
  void checkChestRed() { get("Sprite_chest_red").setVisible(model().isUnionChestRemind()); }

  // Empty until startView chooses the first page.
  std::optional<UnionPage> cur_tab_;
  std::map<UnionPage, UnionContentBaseLayer*> page_layers_;  // the pages are children of Panel_content
  bool closing_ = false;
};

}  // namespace

void registerScene(ViewRegistry& views) { views.add<UnionScene>(UNION_SCENE); }

}  // namespace tarvo::unions
