// The legendary temple: the temple with its hero, partners, draw and invitations; the event's page; and the friends to
// invite.
#include <algorithm>
#include <cmath>

#include "config/card_lookups.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/card_upgrade_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/ui_effect_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/picture.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "models/deck/display_routes.h"
#include "models/fight/hero_trial.h"
#include "models/legendary_temple/legendary_temple_proxy.h"
#include "models/legendary_temple/notifications.h"
#include "models/legendary_temple/routes.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/screens/reveal_queue.h"
#include "models/store/store_proxy.h"
#include "ui/art_files.h"
#include "ui/cards/skill_tips.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/player_heads.h"
#include "ui/stars.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/legendary_temple/legendary_temple_views.h"

namespace tarvo::legendary_temple {
namespace {

// Slots count from 1, as the nodes do: Panel_Head1 and Panel_Head2.
constexpr int SLOTS = 2;
constexpr int PARTNERS = 3;
constexpr int SKILLS = 5;
// The head shown in the friend list for a friend whose image is 0 or less.
constexpr int DEFAULT_HEAD = 2002040;
// emptySlot sets this again, so the grey of an ended invitation does not stay on the panel.
constexpr Color LIVE_HEAD{255, 255, 255};
constexpr Color OVER_HEAD{168, 168, 168};
constexpr std::string_view LAYOUT_ROOT = "UI_csd0/";

LegendaryTempleProxy& model() { return retrieveLegendaryTempleProxy(); }

// Goes from the hero's row to its unit's row, and gives null when either is missing.
const UnitInfoRow* unitOfHero(int hero_id) {
  const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, hero_id);
  return hero ? configReader().read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
}

void showBigIcon(Image& image, const UnitInfoRow& unit) {
  utils::setSprite(image, unit.icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
}

void setNameOf(Text& label, const UnitInfoRow& unit) {
  label.setText(unit.name);
  utils::setNameColor(label, heroNameColor(unit.quality));
}

// A hero's five skills, one a node.
void fillSkills(ViewBase& view, const UnitInfoRow& unit, int unit_id) {
  // Nodes and skill_index count from 1, the arrays of the unit row from 0.
  for (int index = 1; index <= SKILLS; ++index) {
    Node& holder = view.get(fmt::format("Node_skill_{}", index));
    // Cleared before the skill is looked at, so a second filling does not stack cells and a node
    // without a skill ends up empty.
    holder.removeAllChildren();
    const auto at = static_cast<std::size_t>(index - 1);
    if (unit.skill_id[at] <= 0) continue;
    auto& cell = holder.add<HeroSkillCell>();
    // The holder's shorter side is set against the cell's width: a holder of 60 by 80 and a cell
    // 120 wide give a scale of 0.5.
    cell.setScale(std::min(holder.width(), holder.height()) / HeroSkillCell::CELL_SIZE.width);
    cell.setPosition(holder.center());
    cell.setData(
        {.unit_id = unit_id, .skill_index = index, .skill_id = unit.skill_id[at], .res_path = unit.skill_logo[at]});
  }
}

// Cuts the root folder from a path of the effect table: "UI_csd0/Effect/A.csb" becomes
// "Effect/A.csb". Any other path comes back unchanged.
std::string layoutPath(std::string_view path) {
  return std::string(path.starts_with(LAYOUT_ROOT) ? path.substr(LAYOUT_ROOT.size()) : path);
}

// onCreate ties the buttons and notifications, and startView fills each part of the page from the
// model. After that a change of the player redraws the diamonds and a change of invitations
// redraws the friend slots. The hero and partners stored while drawing are what the later taps act
// on.
class LTLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "legendary_temple/LTLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    onTap("Button_back", [this] { close(); });
    onTap("Button_tip", [] { openView(GAME_RULE_LAYER, {.rule_path = "019.txt"}); });
    onTap("Button_adddiamond", [] { retrieveStoreProxy().reqStoreInfo(); });
    onTap("Button_Go", [] { drawClick(); });
    onTap("Button_Try", [this] {
      // Does nothing until updateLegendaryHero has found a hero to show.
      if (legendary_hero_id_) utils::tryPlayHeroGame(*legendary_hero_id_);
    });
    for (int slot = 1; slot <= PARTNERS; ++slot) {
      // The slot is captured by value, since the loop variable is gone by the time of a tap.
      onTap(fmt::format("Panel_Icon{}", slot), [this, slot] {
        // The model may name fewer than three partners, and a tap on a place without one is
        // ignored. The list is read at the tap, so it matches what was last drawn.
        if (slot <= std::ssize(other_hero_ids_))
          openView(HERO_DISPLAY_LAYER, {.hero_id = other_hero_ids_[static_cast<std::size_t>(slot - 1)]});
      });
    }
    for (int slot = 1; slot <= SLOTS; ++slot)
      onTap(fmt::format("Panel_Head{}", slot), [this, slot] { slotClick(slot); });
    Mediator& mediator = this->mediator("LTLayerMediator");
    // The draw request is sent by drawClick; its answer arrives here and opens the result.
    mediator.on(NOTI_LEGENDARY_TEMPLE_DRAW, [](const LTDrawResult& result) { openView(LT_RESULT_LAYER, result); });
    // FriendListLayer hears the same notification: it closes while this layer redraws its slots.
    mediator.on(NOTI_LEGENDARY_TEMPLE_INVITE_FRIEND_CHANGE, [this] { updateFriendInfo(); });
    mediator.on(NOTI_PLAYER_INFO_CHANGED, [this] { updatePlayerInfo(); });
  }

  void startView() override {
    updatePlayerInfo();
    updateLegendaryHero();
    updatePartners();
    updateFriendInfo();
    updateRemainTime();
    get<Text>("Text_Cost").setText(model().priceDrawCard());
    // Either the privilege or a friend's invitation is enough to light the draw button. The name
    // "draw_btn_effect" is what starting and stopping have in common, so it must be the same in
    // both.
    if (model().isOpenSysByVip() || model().isBeInviteFriend()) {
      playElementAnim("draw_btn_effect",
                      {.res_path = "legendary_temple/LTDrawBtnEffectNode.csb", .parent_node = "Node_draw_effect"});
    } else {
      stopElementAnim("draw_btn_effect");
    }
    playElementAnim("layer_hot_efeect",
                    {.res_path = "legendary_temple/LTLayerEffectNode.csb", .parent_node = "Node_hot_effect"});
    showWithLayer();
  }

  // The draw result shows gained cards and pieces at its own pace.
  void onEnter() override {
    View::onEnter();
    // The scope lasts from entering to leaving the layer. It sits in an optional so that it can
    // end with the visit and not only when the layer is destroyed.
    reveals_.emplace(RevealScope::HOLD);
  }
  void onExit() override {
    // Ended before the base class runs its own exit.
    reveals_.reset();
    View::onExit();
  }

  // Whether the privilege, an invitation or the event's time allows the draw is the server's to say.
  static void drawClick() {
    // Only the price is checked before sending. When it is not met, the store takes over and no
    // draw is requested.
    if (!model().isCanDrawByPrice()) return retrieveStoreProxy().handleDiamondShortage();
    model().reqDraw();
  }

  void updatePlayerInfo() { get<Text>("Text_PlayerDiamond").setText(retrievePlayerProxy().playerDiamond()); }

  void updateLegendaryHero() {
    // Before any cycle is known the temple shows the hero that its event page shows then.
    const std::optional<int> hero_id = model().getLegendaryHeroID().value_or(LegendaryTempleProxy::DEFAULT_HERO);
    const UnitInfoRow* unit = unitOfHero(*hero_id);
    // Without a unit row the page stays as the layout has it, and as no hero is stored, Button_Try
    // has nothing to start.
    if (!unit) return;
    legendary_hero_id_ = *hero_id;
    setNameOf(get<Text>("Text_hero_name"), *unit);
    Image& icon = get<Image>("Spr_MainIcon");
    showBigIcon(icon, *unit);
    const CardUpgradeRow* upgrade = configReader().read(CARD_UPGRADE_CONFIG, *hero_id);
    // A hero without an upgrade row is shown with 0 of the 5 stars.
    utils::setStar(*this, "Sprite_star_", upgrade ? upgrade->initial_star : 0, 5,
                   {.empty = "#s_common2_star_super1.png",
                    .middle = "#s_common2_star_super2.png",
                    .top = "#s_common2_star_super3.png"});
    // A race of 0 or less becomes 1. Text and icon further down both use this number, so they
    // agree.
    const int race = unit->race > 0 ? unit->race : 1;
    const std::string race_key = fmt::format("CARD_RACE_{}", race);
    get<Text>("Text_owner").setText(hasText(race_key) ? tr(race_key) : "");
    get<Text>("Text_location").setText(unit->hero_pos);
    get<Text>("Text_power").setText(unit->power);
    const SkillDataRow* ultimate = configReader().read(SKILL_DATA_CONFIG, unit->skill_ult_id);
    get<Text>("Text_skill").setText(ultimate ? ultimate->name : "");
    // Quality gets the same lower bound, since the number is part of the picture's name: 0 gives
    // s_card_rare1.png.
    get<Image>("Sprite_hero_rare").setImage(fmt::format("s_card_rare{}.png", unit->quality > 0 ? unit->quality : 1));
    get<Image>("Sprite_race_icon").setImage(fmt::format("s_common_race_icon_{}.png", race));
    const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, *hero_id);
    // The hero's row is there, because unitOfHero went through the same row to reach the unit.
    fillSkills(*this, *unit, hero->unit_id);
    playHeroEffects(*hero_id);
  }

  // The hero's own effects round its portrait, from the effect table.
  void playHeroEffects(int hero_id) {
    // One entry for each hero, under a name built from its id: hero 2001 looks for
    // "hero_2001_effect". A hero without one simply has no effects.
    const auto* effects = configReader().read(UI_EFFECT_CONFIG, fmt::format("hero_{}_effect", hero_id));
    if (!effects) return;
    for (const auto& [key, element] : *effects) {
      const std::string layout = layoutPath(element.res_path);
      // The table's key names the animation, so each element of a hero runs under its own name.
      // All are placed at the middle of the portrait, with order 0 where the table gives none.
      playElementAnim(key, {.res_path = layout,
                            .parent_node = "Spr_MainIcon",
                            .offset = get("Spr_MainIcon").center(),
                            .zorder = element.zorder.value_or(0),
                            .loop = element.loop});
    }
  }

  void updatePartners() {
    other_hero_ids_ = model().listPartnerHeros();
    // Any beyond the third are dropped, as the layout has three places.
    if (other_hero_ids_.size() > PARTNERS) other_hero_ids_.resize(PARTNERS);
    for (int slot = 1; slot <= PARTNERS; ++slot) {
      const bool held = slot <= std::ssize(other_hero_ids_);
      // The order of the tests matters: the list is indexed only when the slot is held.
      const UnitInfoRow* unit = held ? unitOfHero(other_hero_ids_[static_cast<std::size_t>(slot - 1)]) : nullptr;
      get(fmt::format("Image_Hero{}", slot)).setVisible(held);
      const std::string effect = fmt::format("other_hero_cell_effect{}", slot);
      // An effect is stopped here as well as started below, so a place that loses its partner does
      // not keep its light.
      if (!held || !unit) {
        stopElementAnim(effect);
        continue;
      }
      showBigIcon(get<Image>(fmt::format("Spr_Hero{}", slot)), *unit);
      setNameOf(get<Text>(fmt::format("Label_Name{}", slot)), *unit);
      Node& frame = get(fmt::format("Image_Hero{}", slot));
      // The order of -1 puts the light below the frame's children of order 0.
      playElementAnim(effect, {.res_path = "legendary_temple/LTOtherHeroCellEffect.csb",
                               .parent_node = fmt::format("Image_Hero{}", slot),
                               .offset = frame.center(),
                               .zorder = -1});
    }
  }

  void updateRemainTime() {
    Text& left = get<Text>("Text_remian_time");
    const TimeStamp seconds = model().getSysRemainTime();
    // A negative time stands for a temple that does not close, so no countdown is started. 0 still
    // goes to the countdown.
    if (seconds < 0) return left.setText(tr("LEGENDARY_TEMPLE_OPEN_FOREVER"));
    utils::setTextCountDown(left, static_cast<double>(seconds), {.format = tr("LEGENDARY_TEMPLE_REMAIN_DES")});
  }

  // The page has two faces. A player who was invited sees how long that lasts; any other player
  // sees the slots for inviting friends.
  void updateFriendInfo() {
    // Emptied first, because slotClick treats a slot found in this map as taken. In the invited
    // case it stays empty.
    invite_friends_.clear();
    const bool invited = model().isBeInviteFriend();
    get("Panel_be_invite").setVisible(invited);
    get("Panel_invite").setVisible(!invited);
    if (invited) {
      utils::setTextCountDown(get<Text>("Text_friend_remain_time"), static_cast<double>(model().timeRemainBeInvited()),
                              {.format = tr("LEGENDARY_TEMPLE_FRIEND_REMAIN_DES")});
      return;
    }
    const std::vector<LTFriendDataVO>& friends = model().listInvitedFriend();
    int shown = 0;
    for (int slot = 1; slot <= SLOTS; ++slot) {
      // A slot needs both the privilege and a high enough number of invitations: with 1 allowed,
      // slot 1 shows and slot 2 is hidden.
      const bool open = model().isOpenSysByVip() && slot <= model().timesInviteFriend();
      get(fmt::format("Sp_Head_Bg{}", slot)).setVisible(open);
      if (!open) continue;
      ++shown;
      // Friends fill the slots in the order of the model's list, and open slots beyond its end
      // show the plus sign.
      if (slot <= std::ssize(friends)) {
        invite_friends_[slot] = friends[static_cast<std::size_t>(slot - 1)];
        fillSlot(slot, invite_friends_[slot]);
      } else {
        emptySlot(slot);
      }
    }
    Text& tips = get<Text>("Text_friend_tips");
    // The tip is for the case that no slot is open, and its words come from the model's check on
    // inviting.
    tips.setVisible(shown == 0);
    if (shown == 0) tips.setText(model().isCanInviteFriend().text());
  }

  // Shows a friend whether or not the invitation still runs. While it runs the hours are seen;
  // afterwards the overdue mark and a grey head take their place.
  void fillSlot(int slot, const LTFriendDataVO& friend_vo) {
    Panel& head = get<Panel>(fmt::format("Panel_Head{}", slot));
    utils::setPlayerHeadSprite(head, static_cast<int>(friend_vo.image), friend_vo.uid);
    utils::setHeadFrameSprite(get<Panel>(fmt::format("Sp_Head_Frame{}", slot)), static_cast<int>(friend_vo.image));
    get(fmt::format("Sprite_Add{}", slot)).setVisible(false);
    const bool runs = friend_vo.isInviedAvailable();
    get(fmt::format("Sprite_overdue_{}", slot)).setVisible(!runs);
    Text& hours = get<Text>(fmt::format("Text_friend_rt_{}", slot));
    hours.setVisible(runs);
    if (runs) {
      // Rounded up to whole hours: 3601 seconds read as 2 and 60 seconds as 1, so an invitation
      // with time left does not show 0. The text is set once for each redraw and does not count
      // down.
      const auto left = static_cast<int>(std::ceil(static_cast<double>(friend_vo.timeRemainInvited()) / 3600));
      hours.setText(fmt::format("{}{}", left, tr("BUILDING_TIME_HOUR")));
    }
    // Set in both cases, since the same panel may have been grey for an earlier friend.
    head.setColor(runs ? LIVE_HEAD : OVER_HEAD);
  }

  // Sets back the nodes that fillSlot changes, as a slot can turn from filled to empty between two
  // redraws. A node newly touched in one of the two needs its counterpart in the other.
  void emptySlot(int slot) {
    Panel& head = get<Panel>(fmt::format("Panel_Head{}", slot));
    head.removeAllChildren();
    head.setColor(LIVE_HEAD);
    utils::setHeadFrameSprite(get<Panel>(fmt::format("Sp_Head_Frame{}", slot)), PLAYER_HEAD_INFO_FRAME_ID_DEFAULT);
    get(fmt::format("Sprite_Add{}", slot)).setVisible(true);
    get(fmt::format("Text_friend_rt_{}", slot)).setVisible(false);
    get(fmt::format("Sprite_overdue_{}", slot)).setVisible(false);
  }

  // A slot that holds a friend keeps it, even once the invitation is over.
  void slotClick(int slot) {
    if (invite_friends_.contains(slot)) return;
    // Asks the model for the list and does not open it directly. The slot number is not passed on,
    // since updateFriendInfo places friends by their order in the list.
    model().reqOpenInviteFriendLayer();
  }

  // Set only once the hero's unit row was found.
  std::optional<int> legendary_hero_id_;
  std::vector<int> other_hero_ids_;
  // Keyed by the slot number, from 1, and rebuilt by each updateFriendInfo.
  std::map<int, LTFriendDataVO> invite_friends_;
  std::optional<RevealScope> reveals_;
};

// Shows one hero, given by the arguments, with its skills and pictures. From here the player can
// try that hero or go on to the temple.
class LTActivityLayer final : public DialogView<LTActivityArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "legendary_temple/LTActivityLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Button_play", [this] { utils::tryPlayHeroGame(hero_id_); });
    // The tap only sends the request. Closing is tied to NOTI_LEGENDARY_TEMPLE_CHANGE, so the page
    // is still there if no change follows.
    onTap("Button_goto", [] { model().reqOpenLTLayer(); });
    mediator("LTActivityLayerMediator").on(NOTI_LEGENDARY_TEMPLE_CHANGE, [this] { closeWhenOpened(); });
  }

  void startView(const LTActivityArgs& args) override {
    // Stored before anything is drawn, as the pictures below and Button_play use it.
    hero_id_ = args.hero_id;
    if (const UnitInfoRow* unit = utils::getUnitInfo(hero_id_)) {
      const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, hero_id_);
      // Without a hero row the skills are still drawn, with 0 as the unit's id.
      fillSkills(*this, *unit, hero ? hero->unit_id : 0);
      showBigIcon(get<Image>("Sprite_hero"), *unit);
    }
    for (const auto& [node, frame] :
         {std::pair{"Sprite_Hero_Character", "s_lt_hc{}.png"}, {"Sprite_Hero_Name", "s_lt_hn{}.png"}}) {
      // The pattern comes from a variable, so it needs fmt::runtime instead of a check while
      // compiling. Hero 2001 gives s_lt_hc2001.png and s_lt_hn2001.png.
      const std::string name = fmt::format(fmt::runtime(frame), hero_id_);
      // Not every hero need have these pictures; where one is missing, the layout's own stays.
      if (pictures().has(name)) get<Image>(node).setImage(name);
    }
    showWithLayer();
  }

  int hero_id_ = LegendaryTempleProxy::DEFAULT_HERO;
};

class FriendListLayerCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "legendary_temple/FriendListLayerCell.csb"};

  void setData(const LTFriendDataVO& friend_vo) {
    const int head = friend_vo.image > 0 ? static_cast<int>(friend_vo.image) : DEFAULT_HEAD;
    Node& holder = get("Panel_Head");
    // The old head goes first, so a cell that is given another friend does not show two on top of
    // each other.
    holder.removeAllChildren();
    const auto picture = utils::newPlayerHeadSprite(head, friend_vo.uid);
    // Stretched to the holder, whatever size the picture has.
    picture->setSize(holder.size());
    picture->setPosition(holder.center());
    holder.addChild(picture);
    utils::setHeadFrameSprite(get<Panel>("Sp_Head_Bg"), head);
    Text& name = get<Text>("Text_name");
    // A friend without a name gets the general text, so the cell is not left blank.
    name.setText(friend_vo.name.empty() ? tr("name_name") : friend_vo.name);
    utils::setNameTextOutline(name);
  }
};

// Keeps its own sorted copy of the friends and hands it to the grid. A tap comes back as an index
// into that order, then a confirmation is asked, and only after that is the invitation sent.
class FriendListLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "legendary_temple/FriendListLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    grid_ = &utils::createComScrollGridView<FriendListLayerCell, LTFriendDataVO>(get("Panel_list"), 4);
    // The index is only right while friends_ has the order that the grid was last given.
    grid_->onTouch(*this, [this](FriendListLayerCell&, const LTFriendDataVO&, int index) { ask(index); });
    mediator("FriendListLayerMediator").on(NOTI_LEGENDARY_TEMPLE_INVITE_FRIEND_CHANGE, [this] { closeWhenOpened(); });
  }

  void startView() override {
    friends_ = model().listFriends();
    // Sorted before the reload; sorting afterwards would make a tap invite a different friend from
    // the one shown.
    std::ranges::sort(friends_, {}, &LTFriendDataVO::name);
    grid_->reload(friends_);
    get("Text_empty").setVisible(friends_.empty());
    showWithLayer();
  }

  void ask(int index) {
    openView(CONFIRM_BOX, {.msg = tr("LEGENDARY_TEMPLE_INVITE_FRIEND_CONFIRM"),
                           .confirm_handle = {*this,
                                              [this, index] {
                                                // Checked when the answer comes, as startView may
                                                // have replaced the list with a shorter one since
                                                // the tap.
                                                if (index < 0 || index >= std::ssize(friends_)) return;
                                                model().reqInviteFriend(friends_[static_cast<std::size_t>(index)].uid);
                                              }},
                           .auto_close = true});
  }

  ComScrollGridView<FriendListLayerCell, LTFriendDataVO>* grid_ = nullptr;
  std::vector<LTFriendDataVO> friends_;
};

// The menu button's looping light, which goes while the button is away.
void lightMenuButton(Node& holder, bool shown) {
  // The name is how later calls find the light again, both to remove it and to see that it is
  // there.
  constexpr std::string_view LIGHT = "menu_lt_btn_effect";
  if (!shown) return holder.removeChildByName(LIGHT);
  // The function may run again for a button that is already lit, and without this check each run
  // would add another endless light.
  if (holder.child(LIGHT)) return;
  TimelineNode& light = TimelineNode::create(holder, {36, 35}, "Effect/CycleBtnLightEffectNode.csb");
  light.setName(std::string(LIGHT));
  // Below the holder's children of order 0, so the light does not cover them.
  light.setZOrder(-1);
  light.play("action", true);
}

}  // namespace

void registerViews(ViewRegistry& views) {
  views.add<LTLayer>(LT_LAYER);
  views.add<LTActivityLayer>(LT_ACTIVITY_LAYER);
  views.add<FriendListLayer>(LT_FRIEND_LIST_LAYER);
  registerResultViews(views);
  // The button depends on the model alone: whether it shows, which picture it has and what a tap
  // asks for. The two notifications under changed_by tell the menu when those answers may differ.
  declareFeature("legendary_temple", {.openers = {{.entry = EntryPoint::ACTIVITY_MENU,
                                                   .place = "Button_legendary_temple",
                                                   .holder = "Image_legendary_temple",
                                                   .order = 110,
                                                   .shown = [] { return model().isCanDisplayActivity(); },
                                                   .picture =
                                                       [] {
                                                         const std::optional<int> hero = model().getLegendaryHeroID();
                                                         // Hero 2001 gives s_lt_btn2001.png. While no cycle
                                                         // is known the name is empty; the default hero used
                                                         // by the temple layer is not used here.
                                                         return hero ? fmt::format("s_lt_btn{}.png", *hero) : "";
                                                       },
                                                   .on_layout = lightMenuButton,
                                                   .open = [] { model().reqOpenLTActivityLayer(); },
                                                   .changed_by = {changedBy(NOTI_LEGENDARY_TEMPLE_STATE_CHANGE),
                                                                  changedBy(NOTI_LEGENDARY_TEMPLE_CHANGE)}}},
                                      .town_fetch = [] { model().tryFetchData(); },
                                      .player_changed =
                                          [](const PlayerStateChange& change) {
                                            // Other changes of the player leave the flag as it is;
                                            // only a change of vip has it worked out again.
                                            if (change.vip) model().refreshSysTypeFlag();
                                          }});
}

}  // namespace tarvo::legendary_temple
