// The player's own panel, and its rename and gift-code dialogs.
#include "base/utf8.h"
#include "config/client_localize.h"
#include "frame/channel_config.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/login/session_proxy.h"
#include "models/player/player_proxy.h"
#include "models/player_info/notifications.h"
#include "models/player_info/player_info_proxy.h"
#include "models/player_info/routes.h"
#include "models/qualifying/fight_proxy.h"
#include "models/store/store_proxy.h"
#include "ui/custom_edit_box.h"
#include "ui/icons.h"
#include "ui/player_heads.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/player_info/player_info_views.h"

namespace tarvo::player_info {
namespace {

// The panel draws itself from the player info proxy's data and redraws on its notifications, while
// its buttons lead to the other screens. The rename and gift-code dialogs take text from an edit
// box and hand it to the same proxy. A rename closes its dialog through the success notification,
// which also refreshes the panel, whereas the code dialog stays open for another code.
constexpr int WIDEST_NAME = 14;

int rankedScore() { return retrieveFightProxy().allScore(); }

class PlayerInfoLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "player_info/PlayerInfoLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Sprite_headbg", [this] { openHeads(); });
    onTap("Panel_headevent", [this] { openHeads(); });
    onTap("Button_chgframe", [] { openView(CHG_HEAD_FRAME_LAYER); });
    onTap("Button_chgnick", [this] {
      // The terms are asked for at the tap, so the dialog opens with the price and first-rename
      // state of that moment.
      const RenameTerms terms = retrievePlayerInfoProxy().chgNameData();
      openView(CHG_NAME_LAYER, {.name = name_, .is_first = terms.is_first, .fee = terms.price});
    });
    onTap("Button_cdkey", [] { openView(INPUT_CDKEY_LAYER); });
    onTap("Button_sound", [this] {
      // The switch is flipped in the sound manager and saved, then drawn from what the manager
      // reports, so the knob follows the real setting. The effects button works the same way.
      soundManager().setBgMusicEnable(!soundManager().bgMusicEnabled());
      soundManager().saveSoundConfig();
      drawSwitches();
    });
    onTap("Button_effect", [this] {
      soundManager().setEffectSoundEnable(!soundManager().effectSoundEnabled());
      soundManager().saveSoundConfig();
      drawSwitches();
    });
    onTap("Button_chghead", [this] {
      // The logout stands in the question's callback, not beside it, so the tap alone does not end
      // the session.
      askPlayer(tr("PLAYERINFO_SWITCH_ACCOUNT"), {*this, [] { retrieveSessionProxy().logout(); }});
    });
    onTap("btn_go", [this] {
      openView(PLAYER_COMMENT_LAYER);
      closeWhenOpened();
    });
    const std::string channel = utils::getAccountChannelId();
    // On these two account channels the way to the feedback form is hidden.
    if (channel == ACCOUNT_CHANNEL::VOSKU || channel == ACCOUNT_CHANNEL::PELMORA) get("btn_go").setVisible(false);
    // Info, head and name changes share one full redraw, so a change made in a dialog opened from
    // here shows without reopening the panel.
    for (const auto& notification : {&NOTI_ROLEPANNEL_INFO_CHANGED, &NOTI_ROLEPANNEL_HEAD_CHANGED_REQUEST_SUCCESS,
                                     &NOTI_ROLEPANNEL_NICK_CHANGED_REQUEST_SUCCESS})
      mediator().on(*notification, [this] { updatePlayerData(); });
    // Draws what the proxy already holds, so the panel is not blank while the request made in
    // startView is under way.
    updatePlayerData();
  }

  void startView() override {
    showWithLayer();
    retrievePlayerInfoProxy().reqPlayerInfo();
  }

  void openHeads() { openView(CHG_HEAD_LAYER, {.id = head_}); }

  void updatePlayerData() {
    const PlayerDataVO& player = retrievePlayerInfoProxy().rolepannelData();
    // The name and packed head are kept because the dialogs get them as arguments: the rename
    // compares against the name, and the head screen marks the head in use.
    name_ = player.name;
    head_ = player.player_head;
    get<Text>("Text_nick").setText(player.name);
    get<Text>("Text_lv").setText(player.player_level);
    get<Text>("Text_award").setText(player.trophy);
    get<Text>("Text_rank").setText(player.rank);
    get<Text>("Text_uid").setText(fmt::format("UID:{}", player.uid));
    get<Text>("Text_exp").setText(fmt::format("{}/{}", player.curr_exp, player.total_exp));
    get<LoadingBar>("LoadingBar_exp").setProgress(player.curr_exp, player.total_exp);
    auto& head_bg = get<Panel>("Sprite_headbg");
    auto* head = head_bg.child<Image>("spr_head");
    // This runs on each redraw, so the picture is created only the first time and found by name
    // afterwards.
    if (!head) {
      head = &head_bg.add<Image>();
      head->setName("spr_head");
      head->setSize(head_bg.size());
      head->setPosition({head_bg.size().width / 2, head_bg.size().height / 2});
    }
    utils::setPlayerHeadSprite(*head, head_, player.uid);
    utils::setHeadFrameSprite(get<Panel>("Sprite_headframe"), head_);
    drawTier();
    drawSwitches();
  }

  // The stars are not passed one by one: the helper gets this view and the prefix their names
  // start with.
  void drawTier() {
    utils::setQualifyingRank({.name = &get<Text>("Text_score"),
                              .emblem = &get<Panel>("Sprite_rank"),
                              .star_owner = this,
                              .star_prefix = "Sprite_star"},
                             rankedScore());
  }

  void drawSwitches() {
    const auto draw = [this](std::string_view id, bool on) {
      auto& knob = get<Image>(fmt::format("Sprite_{}_bar", id));
      const Size track = knob.parent()->size();
      // The knob's middle sits half its width from the track's end. On a track 100 wide with a
      // knob of 40, on is 80 and off is 20.
      knob.setPosition({on ? track.width - knob.size().width / 2 : knob.size().width / 2, track.height / 2});
      get(fmt::format("Text_{}_on", id)).setVisible(on);
      get(fmt::format("Text_{}_off", id)).setVisible(!on);
    };
    draw("sound", soundManager().bgMusicEnabled());
    draw("effect", soundManager().effectSoundEnabled());
  }

  std::string name_;
  int head_ = 0;
};

// Letters, digits and the common ideographs; at most 14 wide, where an ideograph counts two.
std::string cleanName(const std::string& typed, bool& removed) {
  // The characters are filtered before the width is cut, so dropped ones take up no room. Only the
  // filter sets removed: eight ideographs are 16 wide and come back as seven, with removed still
  // false.
  const std::string kept = utils::utfSubCAD(typed);
  removed = kept != typed;
  return utils::utfStrSub(kept, WIDEST_NAME);
}

// The name is cleaned when editing ends, so confirm tests and sends what the box shows. is_first
// only chooses between the first-rename tip and the fee panel.
class ChgNameLayer final : public DialogView<ChgNameArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "player_info/ChgName.csb", .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_cancle"});
    edit_ = &CustomEditBox::promptOver(get<Text>("Text_edit"));
    edit_->addEditEventListener(*this, [](CustomEditBox& box, EditEvent event) {
      if (event != EditEvent::ENDED) return;
      bool removed = false;
      std::string name = cleanName(box.getString(), removed);
      if (removed) floatMsg(tr("PLAYERINFO_NAME_NOT_SPACE"));
      // Written back even when no character was removed, since the name may have been shortened.
      box.setString(std::move(name));
    });
    onTap("Button_ok", [this] { confirm(); });
    // The dialog does not close on confirming but here, so a rename that does not succeed leaves
    // the typed name in place.
    mediator().on(NOTI_ROLEPANNEL_NICK_CHANGED_REQUEST_SUCCESS, [this] { closeWhenOpened(); });
  }

  void startView(const ChgNameArgs& args) override {
    name_ = args.name;
    fee_ = args.fee;
    get("Text_tips_first").setVisible(args.is_first);
    get("Panel_fee").setVisible(!args.is_first);
    get<Text>("Text_fee1").setText(fee_);
    get<Text>("Text_fee2").setText(fee_);
    showWithLayer();
  }

  void confirm() {
    const std::string& name = edit_->getString();
    // The tests run from the name to the purse, so a player is not sent to the diamond shortage
    // over a name that would be turned down anyway.
    if (name == name_) return floatMsg(tr("PLAYERINFO_NAME_NOT_NEW"));
    if (name.empty()) return floatMsg(tr("PLAYERINFO_NAME_NOT_NULL"));
    // The fee is tested as it was passed in, without a look at is_first, so a free rename must
    // arrive with a fee of 0.
    if (retrievePlayerProxy().playerDiamond() < fee_) return retrieveStoreProxy().handleDiamondShortage();
    retrievePlayerInfoProxy().reqChgName(name);
  }

  CustomEditBox* edit_ = nullptr;
  std::string name_;
  int fee_ = 0;
};

class InputCDKeyLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "player_info/InputCDKey.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_cancle"});
    edit_ = &CustomEditBox::promptOver(get<Text>("Text_edit"));
    onTap("Button_ok", [this] {
      // An empty field is ignored without a message. That also covers a second tap on the button,
      // as the first one empties the box after passing the code on.
      if (edit_->getString().empty()) return;
      retrievePlayerInfoProxy().reqUseCDKey(edit_->getString());
      edit_->setString("");
    });
  }

  void startView() override { showWithLayer(); }

  CustomEditBox* edit_ = nullptr;
};

}  // namespace

void registerPanels(ViewRegistry& views) {
  views.add<PlayerInfoLayer>(PLAYER_INFO_LAYER);
  views.add<ChgNameLayer>(CHG_NAME_LAYER, [] { return ChgNameArgs{.name = "Rowan", .is_first = false, .fee = 100}; });
  views.add<InputCDKeyLayer>(INPUT_CDKEY_LAYER);
}

}  // namespace tarvo::player_info
