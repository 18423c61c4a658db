// The first charge's reward: a page of the activity screen, and a layer of its own from the town's button.
#include <fmt/format.h>

#include "config/client_localize.h"
#include "config/constants.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "frame/verdict.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/activity/routes.h"
#include "models/fight/hero_trial.h"
#include "models/store/pay_gather_proxy.h"
#include "models/store/store_proxy.h"
#include "ui/activity_pages.h"
#include "ui/barrage.h"
#include "ui/items/item_lists.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace tarvo::first_charge {
namespace {

// INTER is the page inside the activity screen, OUTER the page inside its own layer, where it also
// has a back button and flying comments.
enum class Mode { INTER = 1, OUTER = 2 };
// The values double as indices into ACTIONS in setData, so their order must match the texts there.
enum FirstChargeFlag { NOT_RECHARGED = 0, WAITING = 1, COLLECTED = 2 };

constexpr int HERO_SHOW = 30;
constexpr int ADVERTISE_ROW = 1;
// The comments come in from beyond the right of the screen and fly over the whole of it.
constexpr Size BARRAGE_AREA{1500, 146};
// Inside the activity screen the page's content sits a little to the left of the page's centre.
constexpr Vec2 INTER_SHIFT{-25, 0};

// One page serves both hosts. Each host adds it, calls setData for the state and then setMode for
// the surroundings; the own layer also sets on_leave.
class FirstChargePage final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/FirstCharge.csb"};

  void setMode(Mode mode, std::optional<int> from = {}) {
    // The shift is applied on a change of mode only, so calling this twice with INTER moves the
    // content by -25 once, and going back to OUTER undoes it. This relies on mode_ starting as
    // OUTER, the position in the layout.
    if (mode != mode_) {
      Node& content = get("Panel_Content");
      content.setPosition(content.position() + (mode == Mode::INTER ? INTER_SHIFT : -INTER_SHIFT));
    }
    mode_ = mode;
    // The origin is kept for the own layer, with FROM_FIRST_CHARGE_LAYER when none is given.
    // Inside the activity screen it is dropped, even if the caller passes one.
    from_ = mode == Mode::OUTER ? std::optional(from.value_or(FROM_FIRST_CHARGE_LAYER)) : std::nullopt;
    auto& back = get<Button>("Button_Back");
    back.setVisible(mode == Mode::OUTER);
    back.setEnabled(mode == Mode::OUTER);
    if (mode == Mode::OUTER) playBarrage();
  }

  // The state it was made with; of the changes only the collection is shown while it is open.
  void setData() {
    const ActivityProxy& activity = retrieveActivityProxy();
    // A flag that isn't known yet is treated as not recharged, so the button leads to the store.
    flag_ = activity.firstChargeFlag().value_or(NOT_RECHARGED);
    ItemAnimationList::on(get("Panel_Award")).configure({.centered = true}).reload(activity.firstChargeAward());
    static constexpr std::string_view ACTIONS[] = {"GOTO_FIRST_CHARGE", "ACTIVITY_FETCH_AWARD",
                                                   "FETCHED_FIRST_CHARGE_AWARD"};
    // The clamp keeps the index inside the three texts, whatever number the flag holds.
    get<Text>("Text_Action").setText(tr(ACTIONS[std::clamp(flag_, 0, 2)]));
    if (flag_ == COLLECTED) fetchedAward();
  }

  // Called when the page wants its host to go away. It stays empty inside the activity screen,
  // where leave() then does nothing.
  std::function<void()> on_leave;

 private:
  void onCreate() override {
    onTap("Button_Charge", [this] { chargeClick(); });
    onTap("Button_Back", [this] { leave(); });
    onTap("Button_play", [] { utils::tryPlayHeroGame(HERO_SHOW); });
    mediator().on(NOTI_ACTIVITY_FIRST_CHARGE_COLLECTED, [this] { fetchedAward(); });
  }

  void leave() {
    if (on_leave) on_leave();
  }

  void chargeClick() {
    // The award is waiting, so the tap asks for it. The button doesn't change here; it changes
    // when the collected notification reaches fetchedAward.
    if (flag_ == WAITING) {
      allowedOrExplain(retrieveActivityProxy().reqAwardFirst());
      return;
    }
    // Past this point only a player who has not recharged goes on; after the collection a tap has
    // no effect.
    if (flag_ != NOT_RECHARGED) return;
    retrieveStoreProxy().reqStoreInfo(false, false, {.from = FROM_FIRST_CHARGE_LAYER});
    // The origin is passed on before the layer closes, since leave() ends the page's use. The
    // activity screen is hidden last, whichever host the page is in.
    retrievePayGatherProxy().onGotoCharge(from_);
    if (mode_ == Mode::OUTER) leave();
    sendNotification(NOTI_ACTIVITY_HIDE);
  }

  // Reached from setData when the award was collected before opening, and from the notification
  // when it is collected while open. Running it twice gives the same result.
  void fetchedAward() {
    flag_ = COLLECTED;
    get<Text>("Text_Action").setText(tr("FETCHED_FIRST_CHARGE_AWARD"));
    auto& charge = get<Button>("Button_Charge");
    charge.setEnabled(false);
    charge.setBright(false);
  }

  void playBarrage() {
    barrage_.play(get("Panel_barrage"), get<Text>("Text_barrage"), Barrage::linesOfAdvertise(ADVERTISE_ROW),
                  BARRAGE_AREA);
  }

  // Must agree with the position in the layout, because setMode shifts the content relative to
  // this starting value.
  Mode mode_ = Mode::OUTER;
  int flag_ = NOT_RECHARGED;
  std::optional<int> from_;
  Barrage barrage_;
};

class FirstChargeLayer final : public DialogView<FirstChargeArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/FirstChargeLayer.csb", .singleton = true, .full_screen = true};

 private:
  // A tap on the background closes the layer directly; the page's own back button comes through
  // on_leave instead.
  void onCreate() override { closeOnTap({"Bg_Layer"}); }

  void startView(const FirstChargeArgs& args) override {
    page_ = &get("Panel").add<FirstChargePage>();
    page_->setAnchor({0.5, 0.5});
    page_->setData();
    page_->setMode(Mode::OUTER, args.from);
    // The page is a child of this layer, so the captured pointer is used while the layer exists.
    page_->on_leave = [this] { ViewBase::close(); };
    showWithLayer();
    // Opening the layer counts as having seen the activity, so its "new" reminder is taken away.
    retrieveActivityProxy().removeActivityNewRemindeByID(ACTIVITY_ID_FIRST_CHARGE);
  }

  FirstChargePage* page_ = nullptr;
};

}  // namespace

void registerViews(ViewRegistry& views) {
  views.add<FirstChargeLayer>(FIRST_CHARGE_LAYER);
  // The activity screen gets the same page in INTER mode, with no on_leave, as that screen handles
  // its own closing.
  addActivityPage(ACTIVITY_ID_FIRST_CHARGE, {.fetch = [] { retrieveActivityProxy().reqFetchFirst(); },
                                             .make = [](Node& holder) -> ViewBase& {
                                               auto& page = holder.add<FirstChargePage>();
                                               page.setData();
                                               page.setMode(Mode::INTER);
                                               return page;
                                             }});
  // Missing activity info counts as closed, so the button stays hidden until the info is there.
  const auto open = [] {
    const ActivityInfoVO* info = retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_FIRST_CHARGE);
    return info && info->open;
  };
  // The button doesn't open the layer itself: it sends the fetch with true, while the activity
  // page above sends it without an argument. The dot's two states, lit and fresh, are read from
  // separate fields of the same info and checked again on NOTI_ACTIVITY_CHANGE.
  declareFeature("first_charge",
                 {.openers = {{.entry = EntryPoint::ACTIVITY_MENU,
                               .place = "Button_first_charge",
                               .holder = "Image_first_charge",
                               .order = 30,
                               .guarded = true,
                               .shown = open,
                               .open = [] { retrieveActivityProxy().reqFetchFirst(true); }}},
                  .red_dots = {{.sprite = "Sprite_fc_red",
                                .lit =
                                    [] {
                                      const ActivityInfoVO* info =
                                          retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_FIRST_CHARGE);
                                      return info && info->red;
                                    },
                                .fresh =
                                    [] {
                                      const ActivityInfoVO* info =
                                          retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_FIRST_CHARGE);
                                      return info && info->is_new;
                                    },
                                .changed_by = {changedBy(NOTI_ACTIVITY_CHANGE)}}}});
}

}  // namespace tarvo::first_charge
