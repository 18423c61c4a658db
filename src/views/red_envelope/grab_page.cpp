/*
 * Shows the envelopes that can be grabbed as a table of rows, system ones first and then players'
 * ones, and sends the taps on them to the proxy. A reload copies the proxy's two lists, counts
 * their lines and lets the table build cells from the copies. A tap sends a grab request; its
 * answer comes back as a notification, which opens the award view or a message and then redraws
 * one cell. Other notifications reload the whole list while keeping the scroll place. Letting go
 * of a drag past the end asks the proxy for more, and the scroll bar is placed again after each
 * reload or scroll.
 */
#include <algorithm>

#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "engine/picture.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "models/red_envelope/routes.h"
#include "ui/items/item_cell.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "views/red_envelope/red_envelope_pages.h"

namespace tarvo::red_envelope {
namespace {

constexpr std::string_view CELL_NAME = "re_cell_name_";
constexpr Color PRESSED{128, 128, 128};
constexpr double HELD_PAST_END = 20;
constexpr double MORE_ROOM = 0.8;  // of the bar's track while more can be fetched
constexpr double LEAST_BAR = 15;
constexpr double BAR_WIDTH = 7;
constexpr double EMPTY_TIPS_Y = 80;

// The result holds colour tags, so it has to go through setMarkup; setText is used here for plain
// strings. With 3 left the text is green, with 0 it is red.
std::string coloured(int left, std::string shown) {
  return fmt::format("{}{}<!>", left > 0 ? "<#00FF00>" : "<#FF0000>", shown);
}

// "12:00", from seconds of the day.
std::string clockOf(int seconds) { return fmt::format("{:02}:{:02}", seconds / 3600, seconds % 3600 / 60); }

// The whole cell greys while it is pressed; a tap that has not moved away grabs.
void pressToGrab(ViewBase& cell, Widget& panel, std::function<void()> on_tap) {
  // The panel lets touches through, so that a drag which starts on a cell can still reach the
  // table and scroll it.
  panel.setSwallowTouches(false);
  utils::setWidgetTouchHandler(panel, cell,
                               {.light = [&cell](Widget&) { cell.setColor(PRESSED); },
                                .unlight = [&cell](Widget&) { cell.setColor(colors::WHITE); },
                                .ended = [on_tap = std::move(on_tap)](Widget&) { on_tap(); }});
}

// Large cell for a system envelope. Those of the limited type can run out and show rewards and a
// tips button; the others have neither an empty state nor rewards. setData runs again on the same
// cell, after a grab or when the timer ends, so it must set whatever an earlier state may have
// changed.
class RedEnvelopesCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/RedEnvelopes/RedEnvelopesCell.csb"};

  void setData(const ActivityRedEnvelopeDataVO& envelope) {
    id_ = envelope.id;
    const int left = envelope.numberRemain();
    const EnvelopeWindow window = envelope.isOpen(RedEnvelopesProxy::secondOfDay());
    // A closed window with negative seconds is over, one with positive seconds is still to open.
    // Without a value the 0 stands in, so the envelope counts as not yet open rather than ended.
    const bool ended = !window.open && window.seconds.value_or(0) < 0;
    const bool limited = envelope.typeConfig() == RED_ENVELOPE_LIMITED_SYSTEM_TYPE;
    // An envelope that this player already took keeps its normal panel and shows as got, even when
    // none are left.
    const bool empty = limited && left <= 0 && !envelope.isGot();
    get("Panel_nothing_state").setVisible(empty);
    get("Panel_normal_state").setVisible(!empty);
    get<Text>(empty ? "Text_name_not" : "Text_name_nor").setText(envelope.nameRedEnvelopes());
    if (!empty) showState(envelope, window, ended, limited);
    showKind(envelope, window, ended, limited);

    const int most = envelope.numberMaxConfig();
    // A configured maximum of 0 means no limit, so the text then leaves out the number.
    get<Text>("Text_count_des")
        .setMarkup(most == 0 ? tr("ACTIVITY_RED_EVELOPES_INFINITE_NUMBER_DES")
                             : tr("ACTIVITY_RED_EVELOPES_REMAIN_NUMBER_DES", coloured(left, std::to_string(left))));
    std::string span = clockOf(envelope.timeOpenConfig());
    // An end time of 0 leaves only the start: 43200 and 50400 give "12:00-14:00", while 43200 and
    // 0 give "12:00".
    if (envelope.timeEndConfig() > 0) span += "-" + clockOf(envelope.timeEndConfig());
    get<Text>("Text_open_des").setMarkup(tr("ACTIVITY_RED_EVELOPES_GET_TIME_DES", span));
    armTimer(envelope, window);
  }

 private:
  void onCreate() override {
    // The handlers read id_ when the tap comes, so they follow whatever envelope setData stored
    // last.
    pressToGrab(*this, get<Widget>("Panel_normal_state"),
                [this] { retrieveRedEnvelopesProxy().reqGrabRedEnvelopes(id_); });
    onTap("Button_tips", [this] { retrieveRedEnvelopesProxy().reqFetchInfoOnRedEnvelopes(id_); });
  }

  void showState(const ActivityRedEnvelopeDataVO& envelope, const EnvelopeWindow& window, bool ended, bool limited) {
    // All three are hidden first because the cell may be leaving another state. An open envelope
    // that can still be taken shows none of them.
    for (const char* panel : {"Panel_got", "Panel_unopen", "Panel_finished"}) get(panel).setVisible(false);
    std::string state = "ACTIVITY_RED_EVELOPES_STATE_GET_DES";
    // The order matters: got is tested before the window, so a taken envelope still reads as got
    // after its time has ended.
    if (envelope.isGot()) {
      state = "ACTIVITY_RED_EVELOPES_STATE_GOT_DES";
      get("Panel_got").setVisible(true);
    } else if (ended) {
      state = "ACTIVITY_RED_EVELOPES_STATE_END_DES";
      get("Panel_finished").setVisible(true);
    } else if (!window.open) {
      state = "ACTIVITY_RED_EVELOPES_STATE_UNOPEN_DES";
      get("Panel_unopen").setVisible(true);
      get("Image_mask").setVisible(limited);
      get("Sprite_unopen_1").setVisible(limited);
      get("Sprite_unopen_2").setVisible(!limited);
    }
    get<Text>("Text_state_des").setText(tr(state));
  }

  // What an envelope that runs out shows in every state: its rewards, and who took shares once it opened.
  void showKind(const ActivityRedEnvelopeDataVO& envelope, const EnvelopeWindow& window, bool ended, bool limited) {
    get("Button_tips").setVisible(limited && (window.open || ended));
    get("Panel_awards").setVisible(limited);
    get<Image>("Sprite_envelopes_nor").setImage(limited ? "s_activity_re_13.png" : "s_activity_re_15.png");
    if (limited) showAwards(envelope);
  }

  // Only the icons: what the envelope may hold, and diamonds.
  void showAwards(const ActivityRedEnvelopeDataVO& envelope) {
    const ItemList& drop = envelope.getDropItems();
    // With an empty drop list the first icon falls back to diamonds, so both places show the same
    // item.
    const int first = drop.empty() ? ITEM_ID_DIAMOND : drop.front().item_id;
    for (const auto& [node, item_id] : {std::pair{"Node_item_1", first}, std::pair{"Node_item_2", ITEM_ID_DIAMOND}}) {
      Node& holder = get(node);
      // An icon made by an earlier setData is used again, so that redrawing the cell does not
      // stack a second one on top.
      auto* cell = holder.children().empty() ? nullptr : dynamic_cast<ItemAnimationCell*>(holder.children()[0].get());
      if (!cell) cell = &holder.add<ItemAnimationCell>();
      cell->setData(BagItemVO(item_id, 0));
      cell->setCountVisiable(false);
    }
  }

  // Counts down to the next change of the window, then draws the cell again.
  void armTimer(const ActivityRedEnvelopeDataVO& envelope, const EnvelopeWindow& window) {
    // The old countdown goes first, so a record with no coming change leaves no timer from the
    // previous one running.
    unscheduleUpdate();
    if (window.seconds.value_or(0) <= 0) return;
    // The remaining time is the closure's own copy, lowered by each frame's dt. The id is copied
    // too, because the record passed in may be gone by the time the countdown ends.
    scheduleUpdate([this, left = static_cast<double>(*window.seconds), id = envelope.id](double dt) mutable {
      left -= dt;
      if (left >= 0) return;
      unscheduleUpdate();
      // setData arms the timer again, so the countdown to opening is followed by the one to
      // closing. If the proxy no longer has the envelope, the cell stays as it was.
      if (const ActivityRedEnvelopeDataVO* now = retrieveRedEnvelopesProxy().dataRedEnvelopes(id)) setData(*now);
    });
  }

  int id_ = 0;
};

// Small cell for an envelope given by a player. One id can stand for several gifts, so requests
// and lookups pass only_key_ along with it.
class RedEnvelopesSmallCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/RedEnvelopes/RedEnvelopesSmallCell.csb"};

  void setData(const ActivityRedEnvelopeDataVO& envelope) {
    id_ = envelope.id;
    only_key_ = envelope.only_key;
    const int left = envelope.numberRemain();
    const bool got = envelope.isGot();
    const bool empty = !got && left <= 0;
    Node& tips = get("Button_tips");
    get("Panel_normal_state").setVisible(!empty);
    get("Panel_nothing_state").setVisible(empty);
    get("Panel_got").setVisible(!empty && got);
    // The empty state moves the button to its own height and keeps its x. Both cases start from
    // the place saved in onCreate, so repeated calls do not shift it further.
    tips.setPosition(empty ? Vec2{tips_at_.x, EMPTY_TIPS_Y} : tips_at_);
    if (!empty) {
      get<Text>("Text_player_name").setText(envelope.nameProvider());
      get<Text>("Text_state_des")
          .setText(tr(got ? "ACTIVITY_RED_EVELOPES_STATE_GOT_DES" : "ACTIVITY_RED_EVELOPES_STATE_GET_DES"));
    }
    const int type = envelope.typeConfig();
    // The picture name is built from the type, such as "s_activity_re_tt12.png" for 12; a type
    // without a loaded picture gets the one for 11.
    const std::string type_frame = fmt::format("s_activity_re_tt{}.png", type);
    get<Image>("Sprite_type").setImage(pictures().has(type_frame) ? type_frame : "s_activity_re_tt11.png");
    get<Text>("Text_count_des")
        .setMarkup(tr("ACTIVITY_RED_EVELOPES_REMAIN_NUMBER_DES",
                      coloured(left, fmt::format("{}/{}", left, envelope.numberMaxConfig()))));
    get<Image>("Sprite_envelopes_nor").setImage(type == 11 ? "s_activity_re_27_1.png" : "s_activity_re_27.png");
  }

 private:
  void onCreate() override {
    tips_at_ = get("Button_tips").position();
    utils::setNameTextOutline(get<Text>("Text_player_name"));
    pressToGrab(*this, get<Widget>("Panel_normal_state"), [this] { grab(); });
    onTap("Button_tips", [this] { retrieveRedEnvelopesProxy().reqFetchInfoOnRedEnvelopes(id_, only_key_); });
  }

  // The normal panel also takes taps when the envelope is already got, so the proxy's current
  // record is checked first and a tap that cannot succeed sends nothing.
  void grab() const {
    RedEnvelopesProxy& envelopes = retrieveRedEnvelopesProxy();
    const ActivityRedEnvelopeDataVO* envelope = envelopes.dataRedEnvelopes(id_, only_key_);
    if (envelope && envelope->isCanGet(RedEnvelopesProxy::secondOfDay())) envelopes.reqGrabRedEnvelopes(id_, only_key_);
  }

  int id_ = 0;
  std::int64_t only_key_ = 0;
  Vec2 tips_at_;
};

// Rounds up, so a part-filled row counts: 5 envelopes give (5 + 3) / 4 = 2 lines, and 0 give 0.
int linesOf(std::size_t count) {
  return static_cast<int>((count + GrabRedEnvelopesLayer::ROW_PLACES - 1) / GrabRedEnvelopesLayer::ROW_PLACES);
}

}  // namespace

void GrabRedEnvelopesLayer::onCreate() {
  mediator()
      .on(NOTI_ACTIVITY_RED_ENVELOPES_FETCH_INFO,
          [](const RedEnvelopeInfo& info) { openView(RED_ENVELOPES_INFO_LAYER, {info.role_infos}); })
      .on(NOTI_ACTIVITY_RED_ENVELOPES_FETCH_MOST, [this] { updateRedEnvelopes(); })
      .on(NOTI_ACTIVITY_RED_ENVELOPES_GRAB, [this](const RedEnvelopeGrab& grab) { onGrabRedEnvelopes(grab); })
      .on(NOTI_ACTIVITY_RED_ENVELOPES_BROADCAST_GIVE, [this] { updateRedEnvelopes(); });
}

// Once the table exists, an unforced call does nothing; from then on the notifications keep the
// list current.
void GrabRedEnvelopesLayer::updateLayer(bool force) {
  if (force || !table_) updateRedEnvelopes();
}

void GrabRedEnvelopesLayer::updateRedEnvelopes() {
  std::optional<std::pair<Vec2, double>> kept;
  if (!table_) {
    Node& area = get("Panel_list");
    table_ = &area.add<TableView>(ScrollDirection::VERTICAL, area.size());
    table_->setName("Table_envelopes");
    table_->setSource(*this,
                      {.count = [this] { return rowCount(); },
                       .fill = [this](TableViewCell& row, int index) { fillRow(row, index); },
                       .extent = [this](int index) { return index < official_line_count_ ? SYSTEM_ROW : PLAYER_ROW; }});
    table_->onScroll(*this, [this](ScrollEvent) { onScrolled(); });
  } else {
    // Offset and height have to be read before the reload, which changes both.
    kept = std::pair{table_->contentOffset(), table_->content().size().height};
  }
  const RedEnvelopesProxy& envelopes = retrieveRedEnvelopesProxy();
  const auto copies = [](const std::vector<const ActivityRedEnvelopeDataVO*>& listed) {
    std::vector<ActivityRedEnvelopeDataVO> kept;
    for (const ActivityRedEnvelopeDataVO* envelope : listed) kept.push_back(*envelope);
    return kept;
  };
  official_data_ = copies(envelopes.listSysRedEnvelopes());
  player_data_ = copies(envelopes.listPlayerRedEnvelopes());
  // Both line counts must be set before reloadData, since the table's callbacks use them for the
  // number, height and kind of rows.
  official_line_count_ = linesOf(official_data_.size());
  player_line_count_ = linesOf(player_data_.size());
  table_->reloadData();
  get("Text_empty").setVisible(rowCount() == 0);
  // The rows that were in view stay in view.
  if (kept) {
    // The offset counts from the list's end, so added height is taken off it. In a view of 500,
    // content growing from 800 to 990 moves an offset of -100 to -290, and 200 stays hidden above
    // in both cases.
    const double growth = table_->content().size().height - kept->second;
    table_->setContentOffset({kept->first.x, kept->first.y - growth});
  }
  updateScrollBar();
}

// Envelope cells are made anew each time their row shows.
void GrabRedEnvelopesLayer::fillRow(TableViewCell& row, int index) {
  row.removeAllChildren();
  const bool system = index < official_line_count_;
  const auto& entries = system ? official_data_ : player_data_;
  const int line = system ? index : index - official_line_count_;
  for (int place = 1; place <= ROW_PLACES; ++place) {
    const std::size_t at = static_cast<std::size_t>(line * ROW_PLACES + place - 1);
    if (at >= entries.size()) break;
    std::shared_ptr<ViewBase> cell;
    if (system) {
      auto made = makeNode<RedEnvelopesCell>();
      made->setData(entries[at]);
      cell = made;
    } else {
      auto made = makeNode<RedEnvelopesSmallCell>();
      made->setData(entries[at]);
      cell = made;
    }
    // updateRedEnvelopesCell finds the cell by this name, so both must number the places from 1.
    cell->setName(fmt::format("{}{}", CELL_NAME, place));
    cell->setAnchor({0.5, 0.5});
    cell->setPosition({(place - 0.5) * PLACE_WIDTH, (system ? SYSTEM_ROW : PLAYER_ROW) / 2});
    row.addChild(cell);
  }
}

// A drag let go past the end pulls the finished envelopes in.
void GrabRedEnvelopesLayer::onScrolled() {
  const bool moving = table_->isDragging();
  const bool all_in_view = table_->content().size().height <= table_->size().height;
  // True just at the release, when the last event was a drag and this one is not. A list that fits
  // its view has no end to pull past, so there any released drag counts.
  if (was_moving_ && !moving && (all_in_view || table_->contentOffset().y > 0)) {
    RedEnvelopesProxy& envelopes = retrieveRedEnvelopesProxy();
    if (envelopes.isCanFetchMoreRedEnvelopes()) {
      envelopes.reqFetchInvalidRedEnvelopesInfo();
      if (table_->minContentOffset().y < 1) table_->setContentOffset({0, HELD_PAST_END}, 0.2);
    } else {
      floatMsg(tr("ACTIVITY_RED_EVELOPES_NO_MOST_DES"));
    }
  }
  // Stored after the test above, which needs the value from the previous event.
  was_moving_ = moving;
  updateScrollBar();
}

void GrabRedEnvelopesLayer::updateScrollBar() {
  const double track = get("Panel_list_bar").size().height;
  const bool more = retrieveRedEnvelopesProxy().isCanFetchMoreRedEnvelopes();
  const double room = more ? MORE_ROOM : 1;
  // While more can be fetched, a fifth of the track stays free at the list's end. A track of 500
  // then has 400 for the bar, starting at 100.
  const double base = more ? (1 - MORE_ROOM) * track : 0;
  const double content = table_->content().size().height;
  const double view = table_->size().height;
  double y = base;
  double length = track * room;
  if (content > view) {
    const double offset = table_->contentOffset().y;
    // The limits at 0 and 1 keep a list dragged past either end from pushing the bar off its
    // track. With that 400, content 1000 and view 500, offset -500 gives a bar from 300 to 500,
    // and offset 0 one from 100 to 300.
    const double top = std::max(-offset / content, 0.0) * track * room;
    const double bottom = std::min((-offset + view) / content, 1.0) * track * room;
    y = base + top;
    length = std::max(bottom - top, LEAST_BAR);
  }
  Node& bar = get("Image_bar");
  bar.setSize({BAR_WIDTH, length});
  bar.setPosition({bar.position().x, y + length / 2});
}

void GrabRedEnvelopesLayer::onGrabRedEnvelopes(const RedEnvelopeGrab& grab) {
  if (!grab.result) {
    floatMsg(tr("ACTIVITY_RED_EVELOPES_GRAB_FAILURE_DES"));
  } else {
    openView(DRAW_RED_ENVELOPES_AWARD_LAYER, {.items = grab.items});
  }
  // Runs after a failure too, so the cell then shows what the proxy now knows, such as an envelope
  // that has run out.
  updateRedEnvelopesCell(grab.id, grab.onlykey);
}

// The one cell of that envelope, from the record that the proxy has already brought up to date.
void GrabRedEnvelopesLayer::updateRedEnvelopesCell(int id, std::int64_t onlykey) {
  const RedEnvelopesProxy& envelopes = retrieveRedEnvelopesProxy();
  int row = 0;
  int i = 0;
  ActivityRedEnvelopeDataVO* entry = nullptr;
  // System envelopes are matched by id alone and are searched first; player ones need the key as
  // well.
  if (const auto at = std::ranges::find(official_data_, id, &ActivityRedEnvelopeDataVO::id);
      at != official_data_.end()) {
    i = static_cast<int>(at - official_data_.begin());
    row = i / ROW_PLACES;
    entry = &*at;
  } else if (const auto mine =
                 std::ranges::find_if(player_data_, [&](const auto& e) { return e.id == id && e.only_key == onlykey; });
             mine != player_data_.end()) {
    i = static_cast<int>(mine - player_data_.begin());
    row = official_line_count_ + i / ROW_PLACES;
    entry = &*mine;
  }
  if (!entry) return;
  // The copy is refreshed even when its row is out of view, so fillRow draws the new state once
  // the row is scrolled in.
  if (const ActivityRedEnvelopeDataVO* now = envelopes.dataRedEnvelopes(id, onlykey)) *entry = *now;
  TableViewCell* holder = table_ ? table_->cellAtIndex(row) : nullptr;
  // Entry 6 of a list is in its second line at place 3. Without a row or cell the pointer stays
  // null, and both casts below then do nothing.
  Node* cell = holder ? holder->child(fmt::format("{}{}", CELL_NAME, i % ROW_PLACES + 1)) : nullptr;
  if (auto* system = dynamic_cast<RedEnvelopesCell*>(cell)) system->setData(*entry);
  if (auto* player = dynamic_cast<RedEnvelopesSmallCell*>(cell)) player->setData(*entry);
}

}  // namespace tarvo::red_envelope
