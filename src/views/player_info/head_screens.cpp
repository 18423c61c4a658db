// The head and frame screens: each changes one part of the packed head value and keeps the other.
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/head_info.h"
#include "config/tables/avatar_info_config.h"
#include "engine/action.h"
#include "frame/prompts.h"
#include "models/player/player_proxy.h"
#include "models/player_info/notifications.h"
#include "models/player_info/player_info_proxy.h"
#include "models/player_info/routes.h"
#include "ui/art_files.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/node_helpers.h"
#include "ui/player_heads.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/player_info/player_info_views.h"

namespace tarvo::player_info {
namespace {

// Both screens list entries from the player info proxy, mark one of them and send a new packed
// head value built by makePlayerHeadInfo out of a picture id, a frame id and a custom flag. The
// head screen sends at the touch and closes when the success notification arrives. The frame
// screen only notes touches and sends at most one request, on its way out. Either way the parts
// that stay are read from the player's value at the moment of sending.
class HeadCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "player_info/HeadCell.csb"};
  static constexpr std::string_view CELL_NAME = "chghead_layer_cell";

  void setData(const HeadEntry& entry) {
    entry_ = entry;
    auto& holder = get("Node_head");
    auto* head = holder.child<Image>("spr_head");
    // The picture is made once and found again by name, so another setData on the same cell
    // changes it instead of stacking a second one on top.
    if (!head) {
      head = &holder.add<Image>();
      head->setName("spr_head");
      head->setSize({84, 84});
    }
    const std::int64_t uid = retrievePlayerProxy().playerUID();
    // The social picture has no icon of its own: it is drawn from the player's uid, through a head
    // value with id 0, the default frame and the custom flag set.
    if (entry.fb_flag) {
      utils::setPlayerHeadSprite(
          *head, utils::makePlayerHeadInfo(0, PLAYER_HEAD_INFO_FRAME_ID_DEFAULT, PLAYER_HEAD_INFO_CUSTOM_FACEBOOK),
          uid);
    } else {
      utils::setSprite(*head, entry.icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
    }
    // Set in both directions, so a cell that showed a locked head loses its gray when it is given
    // an owned one.
    utils::setGray(*head, !entry.have);
  }

  int getHeadID() const { return entry_.id; }
  bool isCustom() const { return entry_.fb_flag; }
  bool isAct() const { return entry_.have; }
  void setSelect(bool selected) { get("Sprite_headbg2").setVisible(selected); }

 private:
  HeadEntry entry_;
};

// Two values describe the choice: value_ is the packed head the screen was opened with and stays
// as it was, while selected_ is the index of the marked entry and moves with each accepted touch.
class ChgHeadLayer final : public DialogView<ChgHeadArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "player_info/ChgHead.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    heads_->setCellName(HeadCell::CELL_NAME);
    heads_->onUpdate(*this, [this](HeadCell& cell, const HeadEntry&, int index) { cell.setSelect(isSelected(index)); });
    heads_->onTouch(*this, [this](HeadCell&, const HeadEntry& entry, int index) { touch(entry, index); });
    // This is what ends the screen after a touch; until the success arrives it stays open with the
    // new mark already drawn.
    mediator().on(NOTI_ROLEPANNEL_HEAD_CHANGED_REQUEST_SUCCESS, [this] { closeWhenOpened(); });
  }

  void startView(const ChgHeadArgs& args) override {
    // The order matters: findSelected reads value_ and entries_, and the list's update callback
    // reads selected_ as it draws the cells.
    value_ = args.id;
    entries_ = retrievePlayerInfoProxy().listAllHeadData();
    selected_ = findSelected();
    showWithLayer();
    heads_->reload(entries_);
  }

  // The social picture when it is in use, else the first entry of the head in use.
  std::optional<int> findSelected() const {
    const bool custom = utils::getPlayerHeadCustom(value_) == PLAYER_HEAD_INFO_CUSTOM_FACEBOOK;
    for (int index = 0; index < std::ssize(entries_); ++index) {
      const HeadEntry& entry = entries_[static_cast<std::size_t>(index)];
      // The social flag outweighs the id, which stays in the packed value beside it. With entries
      // social, 3 and 5 and a value holding id 5, the result is index 2 without the flag and index
      // 0 with it.
      if (custom ? entry.fb_flag : !entry.fb_flag && entry.id == utils::getPlayerHeadID(value_)) return index;
    }
    return std::nullopt;
  }
  // An empty selected_ equals no index, so nothing is marked when the head in use is not listed.
  bool isSelected(int index) const { return selected_ == index; }

  void touch(const HeadEntry& entry, int index) {
    const bool custom = utils::getPlayerHeadCustom(value_) == PLAYER_HEAD_INFO_CUSTOM_FACEBOOK;
    // Touching what was in use at opening does nothing. The id alone cannot decide this, since it
    // is still stored while the social picture is shown.
    if (entry.fb_flag && custom) return;
    if (!entry.fb_flag && !custom && entry.id == utils::getPlayerHeadID(value_)) return;
    if (!entry.have) return floatMsg(tr("PLAYERINFO_HEAD_UNLOCK"));
    // Read afresh rather than taken from value_, so the frame sent along is the one the player has
    // now.
    const int present = retrievePlayerProxy().playerHeadValue();
    // Choosing the social picture keeps the ordinary head's id in the value and changes only the
    // flag.
    const int head_id = entry.fb_flag ? utils::getPlayerHeadID(present) : entry.id;
    retrievePlayerInfoProxy().reqChgHead(
        utils::makePlayerHeadInfo(head_id, utils::getPlayerHeadFrameID(present),
                                  entry.fb_flag ? PLAYER_HEAD_INFO_CUSTOM_FACEBOOK : PLAYER_HEAD_INFO_CUSTOM_DEFAULT));
    selected_ = index;
    heads_->refresh();
  }

  BoundList<HeadCell, HeadEntry> heads_{this, "Panel_heads"};
  std::vector<HeadEntry> entries_;
  int value_ = 0;
  std::optional<int> selected_;
};

// The lock and the tick share the one Sprite_state image, so a cell shows one of them or neither.
// The selection mark is a separate sprite and can stand beside either.
class HeadFrameCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "player_info/HeadFrameCell.csb"};
  static constexpr std::string_view CELL_NAME = "head_frame_cell_name";

  void setData(const HeadFrameEntry& entry) {
    entry_ = entry;
    utils::setHeadFrameSprite(get<Panel>("Sprite_frame"), entry.id);
  }
  const HeadFrameEntry& entry() const { return entry_; }

  void displayLockState() { setState("s_player_info18.png"); }
  void displayCurrentUseState() { setState("s_common_gou_big.png"); }
  void displayCurrentNormalState() { get("Sprite_state").setVisible(false); }
  void displaySelect() { get("Sprite_select").setVisible(true); }
  void displayUnselect() { get("Sprite_select").setVisible(false); }
  Size getCellSize() const { return size(); }

 private:
  void setState(std::string_view frame) {
    auto& state = get<Image>("Sprite_state");
    state.setImage(std::string(frame));
    state.setVisible(true);
  }

  HeadFrameEntry entry_;
};

// Here in_use_ is the frame wearing the tick and selected_ the one whose details are shown. They
// part when a locked frame is touched: the selection moves and the tick stays.
class ChgHeadFrameLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "player_info/ChgHeadFrameLayer.csb", .full_screen = true};
  // The numbers serve twice: as the ending of the Panel_tab_ names and, except for ALL, as the
  // type asked of the proxy. The loop in onCreate needs them to be consecutive.
  enum FRAME_TYPE_TAG { ALL = 0, QUALIFYING = 1, ACTIVITY = 2 };
  static constexpr int HIGHLIGHT_MOVE_TAG = 17;

 private:
  void onCreate() override {
    // Both ways out go through closeAndSend; a plain close here would drop the choice.
    for (const char* name : {"UI_Layer", "Button_back"}) onTap(name, [this] { closeAndSend(); });
    frames_->setCellName(HeadFrameCell::CELL_NAME);
    frames_->onUpdate(*this, [this](HeadFrameCell& cell, const HeadFrameEntry&, int) { drawCell(cell); });
    frames_->onTouch(*this, [this](HeadFrameCell&, const HeadFrameEntry& entry, int) { touch(entry); });
    for (int tab = ALL; tab <= ACTIVITY; ++tab)
      onTap(fmt::format("Panel_tab_{}", tab), [this, tab] { switchTab(tab); });
  }

  void startView() override {
    in_use_ = utils::getPlayerHeadFrameID(retrievePlayerProxy().playerHeadValue());
    // A frame without a configuration row leaves nothing selected and the details untouched, so
    // closing without a touch sends nothing.
    if (configReader().read(AVATAR_INFO_CONFIG, in_use_)) {
      selected_ = in_use_;
      showDetail(in_use_);
    }
    // Loaded after in_use_ and selected_ are set, because drawCell reads both.
    loadTab(ALL);
    showWithLayer();
  }

  void loadTab(int tab) {
    tab_ = tab;
    PlayerInfoProxy& panel = retrievePlayerInfoProxy();
    frames_->reload(tab == ALL ? panel.listAllHeadFrameData() : panel.listHeadFrameByType(tab));
  }

  void switchTab(int tab) {
    if (tab == tab_) return;
    auto& highlight = get("Sprite_select");
    const Vec2 target{highlight.position().x, get(fmt::format("Panel_tab_{}", tab)).position().y};
    // A slide still running from an earlier tap is stopped by its tag, or two moves would pull the
    // highlight at once.
    highlight.stopActionsByTag(HIGHLIGHT_MOVE_TAG);
    highlight.runAction(action::moveTo(0.25, target).eased(Ease::BACK_OUT), HIGHLIGHT_MOVE_TAG);
    loadTab(tab);
    const auto& shown = frames_->entries();
    // The search needs the new tab's entries, so it follows loadTab. The cells drawn meanwhile are
    // still right: a selection dropped here matches none of them.
    if (selected_ && std::ranges::find(shown, *selected_, &HeadFrameEntry::id) == shown.end()) selected_.reset();
  }

  void drawCell(HeadFrameCell& cell) {
    const HeadFrameEntry& entry = cell.entry();
    // Being in use is tested before being unlocked, so the ticked frame keeps its tick whatever
    // its unlock flag says.
    if (entry.id == in_use_) {
      cell.displayCurrentUseState();
    } else if (entry.is_unlock) {
      cell.displayCurrentNormalState();
    } else {
      cell.displayLockState();
    }
    selected_ == entry.id ? cell.displaySelect() : cell.displayUnselect();
  }

  void showDetail(int frame_id) {
    // A missing row empties both texts, so they never describe the frame shown before.
    const AvatarInfoRow* row = configReader().read(AVATAR_INFO_CONFIG, frame_id);
    utils::setHeadFrameSprite(get<Panel>("Sprite_display_frame"), frame_id);
    get<Text>("Text_name").setText(row ? row->avatar_name : "");
    get<Text>("Text_info").setText(row ? row->require_des : "");
  }

  void touch(const HeadFrameEntry& entry) {
    if (selected_ == entry.id) return;
    selected_ = entry.id;
    showDetail(entry.id);
    // A locked frame answers with its requirement, or an empty message without a row. An unlocked
    // one takes the tick at once, though nothing is sent yet.
    if (!entry.is_unlock) {
      floatMsg(entry.config ? entry.config->require_des : "");
    } else {
      in_use_ = entry.id;
    }
    frames_->refresh();
  }

  // The frame last touched is sent, when it may be worn: a locked one touched last sends nothing, even while an
  // earlier one shows the tick.
  void closeAndSend() {
    const int present = retrievePlayerProxy().playerHeadValue();
    const AvatarInfoRow* row = selected_ ? configReader().read(AVATAR_INFO_CONFIG, *selected_) : nullptr;
    // The unlock is asked of the proxy again, and the frame already worn is not sent. With frame 5
    // worn, touching an unlocked 7 and then 5 again ends with no request.
    if (row && retrievePlayerInfoProxy().checkHeadFrameUnlock(*row) &&
        *selected_ != utils::getPlayerHeadFrameID(present)) {
      retrievePlayerInfoProxy().reqChgHead(
          utils::makePlayerHeadInfo(utils::getPlayerHeadID(present), *selected_, utils::getPlayerHeadCustom(present)));
    }
    closeWhenOpened();
  }

  BoundList<HeadFrameCell, HeadFrameEntry> frames_{this, "Panel_container"};
  // No tab has this number, so it stands for nothing loaded yet.
  int tab_ = -1;
  int in_use_ = PLAYER_HEAD_INFO_FRAME_ID_DEFAULT;
  std::optional<int> selected_;
};

}  // namespace

void registerHeadScreens(ViewRegistry& views) {
  views.add<ChgHeadLayer>(CHG_HEAD_LAYER, [] { return ChgHeadArgs{.id = retrievePlayerProxy().playerHeadValue()}; });
  views.add<ChgHeadFrameLayer>(CHG_HEAD_FRAME_LAYER);
}

}  // namespace tarvo::player_info
