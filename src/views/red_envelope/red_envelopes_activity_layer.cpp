/*
 * Runs the main red envelope screen: two tabbed pages, the red dots on the tabs, the count of
 * grabs left today and the animation after a gift. Pages are built when their tab is first shown,
 * then kept in pages_ and only hidden or shown. cur_tab_index_ decides which page is visible, and
 * tabTo() is where it changes. The model's notifications refresh the dots and the count, while a
 * successful gift also starts a chain: masked animation, reward popup, then rain over the running
 * scene.
 */
#include "base/log.h"
#include "config/client_localize.h"
#include "config/constants.h"
#include "engine/particles.h"
#include "engine/picture.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/activity/activity_proxy.h"
#include "models/bag/routes.h"
#include "models/screens/layer_routes.h"
#include "ui/display_priority.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "views/red_envelope/red_envelope_pages.h"

namespace tarvo::red_envelope {
namespace {

constexpr std::string_view RULES = "010.txt";
constexpr std::string_view COMPLETE_NODE = "activity/RedEnvelopes/GiveRedEnvelopesCompleteNode.csb";
constexpr std::string_view RAIN = "Effect/UItexiao/xxhongbao/hby.csb";
constexpr double RAIN_STOPS = 2;
// Counted from the moment the rain stops, not from its start: the node lives for 2 + 2.5 = 4.5 in
// all.
constexpr double RAIN_GOES = 2.5;
// Tabs are numbered from 1 to this value. Another tab needs a case in makePage() as well as its
// Button_select and Image_select nodes in the layout.
constexpr int PAGES = 2;

std::shared_ptr<RedEnvelopesPage> makePage(int page) {
  switch (page) {
    case RedEnvelopesActivityLayer::GRAB_PAGE:
      return makeNode<GrabRedEnvelopesLayer>();
    case RedEnvelopesActivityLayer::DISMANTLING_PAGE:
      return makeNode<DismantlingRedEnvelopesLayer>();
    default:
      return nullptr;
  }
}

}  // namespace

void RedEnvelopesActivityLayer::onCreate() {
  closeOnTap({"UI_Layer", "Button_Close"});
  for (int page = 1; page <= PAGES; ++page) {
    Button& tab = get<Button>(fmt::format("Button_select{}", page));
    // The page comes from the button's tag, not from the loop, so the tags set in the layout must
    // equal the page numbers.
    onTap(tab, [this, &tab] { tabTo(tab.tag()); });
  }
  onTap("Button_give_re", [] { openView(GIVE_RED_ENVELOPES_LAYER); });
  onTap("Button_info", [] { openView(GAME_RULE_LAYER, {.rule_path = std::string(RULES)}); });
  mediator()
      .on(NOTI_ACTIVITY_RED_ENVELOPES_GIVE_SUCCESS,
          [this](const RedEnvelopeGiven& given) {
            onGiveRedEnvelopes(given);
            updateReds();
          })
      .on(NOTI_ACTIVITY_RED_ENVELOPES_GRAB,
          [this] {
            updateGrabTimes();
            updateReds();
          })
      .on(NOTI_ACTIVITY_RED_ENVELOPES_BROADCAST_GIVE, [this] { updateReds(); })
      .on(NOTI_ACTIVITY_RED_ENVELOPES_GET_DRAW_AWARD, [this] { updateReds(); })
      .on(NOTI_ACTIVITY_RED_ENVELOPES_DRAW, [this] { updateReds(); });
}

void RedEnvelopesActivityLayer::startView(const RedEnvelopesActivityArgs& args) {
  // Chooses the page before the layer is shown, so it opens with its content in place.
  tabTo(args.page);
  updateReds();
  updateGrabTimes();
  showWithLayer();
  retrieveActivityProxy().removeActivityNewRemindeByID(ACTIVITY_ID_SPRING_RED_ENVELOPES);
}

void RedEnvelopesActivityLayer::onEnter() {
  DialogsViewBase::onEnter();
  const ActivityInfoVO* info = retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_SPRING_RED_ENVELOPES);
  // Without activity info the countdown starts from 0.
  utils::setTextCountDown(get<Text>("Text_remian_time"), info ? info->timeRemain() : 0,
                          {.format = tr("ACTIVITY_RED_EVELOPES_REMAIN_TIMES_DES")});
}

void RedEnvelopesActivityLayer::tabTo(int page) {
  // cur_tab_index_ is empty until the first call, and an empty optional equals no page number, so
  // the first tab always gets through. Choosing the current tab again does nothing.
  if (cur_tab_index_ == page) return;
  cur_tab_index_ = page;
  updateCurrentPage(false);
  updateTabState();
}

// Shows the current page and builds it if this is its first visit. A new page is updated with
// force whatever the caller passed. Returns false when the number has no page; by then the other
// pages are already hidden.
bool RedEnvelopesActivityLayer::updateCurrentPage(bool force) {
  for (auto& [number, page] : pages_) page->setVisible(number == cur_tab_index_);
  auto found = pages_.find(*cur_tab_index_);
  if (found == pages_.end()) {
    std::shared_ptr<RedEnvelopesPage> page = makePage(*cur_tab_index_);
    if (!page) {
      logError("not found page-class:{}", *cur_tab_index_);
      return false;
    }
    page->setParentLayer(*this);
    get("Panel_content").addChild(page);
    // The move empties the local pointer, so the page gets its parent layer and its place in the
    // panel first.
    found = pages_.emplace(*cur_tab_index_, std::move(page)).first;
    force = true;
  }
  found->second->updateLayer(force);
  return true;
}

// The chosen tab swaps its button for a plain image, so it offers nothing to tap.
void RedEnvelopesActivityLayer::updateTabState() {
  for (int page = 1; page <= PAGES; ++page) {
    get(fmt::format("Button_select{}", page)).setVisible(page != cur_tab_index_);
    get(fmt::format("Image_select{}", page)).setVisible(page == cur_tab_index_);
  }
}

void RedEnvelopesActivityLayer::updateReds() {
  const RedEnvelopesProxy& envelopes = retrieveRedEnvelopesProxy();
  get("Sprite_t_red1").setVisible(envelopes.checkGrabRemind());
  get("Sprite_t_red2").setVisible(envelopes.checkDrawRemind());
}

void RedEnvelopesActivityLayer::updateGrabTimes() {
  const RedEnvelopesProxy& envelopes = retrieveRedEnvelopesProxy();
  const int left = envelopes.timesRemainGrabRedEnvelopesOnToday();
  auto& count = get<Text>("Text_grab_remain");
  // The text is set before the layout below, which measures the new width. At x 200, width 40 and
  // anchor 0.5, the right edge is 200 + 40 * 0.5 = 220.
  count.setText(fmt::format("{}/{}", left, envelopes.timesMaxGrabRedEnvelopesOnToday()));
  utils::switchUITextColor(left > 0, count, {.color = BAD_TEXT_COLOR.color, .outline = 0},
                           {.color = GOOD_TEXT_COLOR.color, .outline = 0});
  // The number keeps its right edge; its label stands just left of it.
  utils::doLayoutUILineReverse(0, count.position().x + count.size().width * (1 - count.anchor().x),
                               {&count, &get("Label_grab_remain")});
}

void RedEnvelopesActivityLayer::showMask() { get("Panel_mask").setVisible(true); }

void RedEnvelopesActivityLayer::hideMask() { get("Panel_mask").setVisible(false); }

// The envelope flies up, then the giver's reward shows while envelopes rain over the screen.
void RedEnvelopesActivityLayer::onGiveRedEnvelopes(const RedEnvelopeGiven& given) {
  // The items are copied into the callback because it runs when the animation ends, after the
  // reference to the notification's data may be gone.
  playGiveCompleteAnim(given.re_type, [items = given.items] {
    utils::showGainItemsLayer(items);
    // The rain hangs on the scene and not on this layer, so closing the layer does not take it
    // away.
    Node& scene = runningScene();
    TimelineNode& rain = TimelineNode::create(scene, {scene.size().width / 2, scene.size().height - 10}, RAIN);
    rain.setZOrder(DISPLAY_PRIORITY::POPUP_TIPS);
    // Emission stops first and the node goes later, which gives the envelopes already in the air
    // time to fall. If the emitter is not found, the node is still removed.
    rain.after(RAIN_STOPS, [&rain] {
      if (auto* particles = rain.findChildByName<ParticleEmitter>("Particle_1")) particles->stop();
      rain.after(RAIN_GOES, [&rain] { rain.removeFromParent(); });
    });
  });
}

void RedEnvelopesActivityLayer::playGiveCompleteAnim(int type, std::function<void()> then) {
  Node& panel = get("Panel");
  TimelineNode& node = TimelineNode::create(panel, {panel.size().width / 2, panel.size().height * 0.65}, COMPLETE_NODE);
  const std::string frame = fmt::format("s_activity_re_tl2t{}.png", type);
  // The layout's own picture stays when the type is not positive or has no picture loaded.
  if (auto* picture = node.findChildByName<Image>("Sprite_type"); picture && type > 0 && pictures().has(frame)) {
    picture->setImage(frame);
  }
  // The mask covers the layer from here until the callback hides it. The callback also removes the
  // node before it runs the next step, so the reward popup appears with the animation gone.
  showMask();
  node.timeline().play("action", *this, [this, &node, then = std::move(then)] {
    hideMask();
    node.removeFromParent();
    then();
  });
}

}  // namespace tarvo::red_envelope
