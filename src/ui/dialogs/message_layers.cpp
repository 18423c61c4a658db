/*
 * Shows passing messages, a scrolling broadcast and a web page above the running scene. The
 * broadcast leaves after its last pass or on a stop notification, and the message and popup layers
 * remove themselves when their timelines say so. The web layer asks the registered host for a
 * browser widget and shows a substitute panel if it gets none.
 */
#include "ui/dialogs/message_layers.h"

#include "base/log.h"
#include "base/runtime.h"
#include "engine/widgets/rich_text.h"
#include "frame/phone.h"
#include "ui/lists/hosted.h"

namespace tarvo {
namespace {

constexpr double BAND_DROP = 75;  // below the top edge, clear of the title bar
constexpr std::string_view BROADCAST_NAME = "Text_broadcast";

}  // namespace

void ScrollBroadcastLayer::startView(const BroadcastArgs& args) {
  runningScene().addChild(shared_from_this(), DISPLAY_PRIORITY::NEW_CARD_LAYER + 1);
  mediator().on(NOTI_SCROLL_BROADCAST_STOP, [this] { close(); });
  // Without a text the layer stays up with nothing scrolling; the stop notification still closes
  // it.
  if (args.text.empty()) return;
  // The arguments are copied so that the callback can be wrapped: the layer closes first, and then
  // the caller's own callback runs.
  BroadcastArgs once = args;
  once.on_done = {*this, [this, on_done = args.on_done] {
                    close();
                    on_done();
                  }};
  playBroadcast(once);
}

void ScrollBroadcastLayer::playBroadcast(const BroadcastArgs& broadcast) {
  Placement& place = *band_->component<Placement>();
  place.y = Length{.share = 1, .offset = broadcast.compact ? 0 : -BAND_DROP};
  place.follow(*band_, size());

  // A line that is still scrolling is taken away first, so that two never overlap in the band.
  container_->removeChildByName(BROADCAST_NAME);
  std::string line = broadcast.text;
  std::ranges::replace(line, '\n', ' ');
  auto& text = container_->add<RichText>(std::move(line), template_->style());
  text.setName(std::string(BROADCAST_NAME));
  text.setAnchor({0, 0.5});

  const Vec2 start{container_->width() / (broadcast.compact ? 2 : 1), container_->height() / 2};
  // The path runs from the start until the text's right end has left on the left. A text 300 wide
  // that starts at 600 covers 900, so long and short lines move at the same speed.
  const double seconds = (text.width() + start.x) / SCROLL_SPEED;
  using namespace action;
  // The move of zero seconds puts the text back at the start for every repeat.
  const Action pass = sequence({moveTo(0, start), moveTo(seconds, {-text.width(), start.y})});
  text.setPosition(start);
  // A repeat count of 0 or less still plays once, and the callback follows the last pass.
  text.runAction(sequence({repeat(pass, std::max(1, broadcast.repeats)), call(*this, broadcast.on_done)}));
}

void MessageLayer::startView(const MessageArgs& args) {
  setString(args.message);
  if (!args.title.empty()) setTitleString(args.title);
  runningScene().addChild(shared_from_this(), DISPLAY_PRIORITY::POPUP_TIPS);
  timeline().play("disappear", *this, [this] { removeFromParent(); });
}

void PopupTextLayer::startView(const std::string& text) {
  get<Text>("Text_Popup").setText(text);
  runningScene().addChild(shared_from_this(), DISPLAY_PRIORITY::POPUP_TIPS);
  // The handler is in place before the animation starts, so an early event is not missed.
  timeline().onEvent("popup", *this, [this] { removeFromParent(); });
  timeline().play("popup");
}

ModalLayer::ModalLayer() {
  addTouchListener(*this, {.ended = [this](const Touch&) { removeLayer(); }, .anywhere = true});
}

WebViewHost& webViewHost() { return service<WebViewHost>(); }

void WebViewLayer::onCreate() {
  closeOnTap({"UI_Layer", "Button_Back"});
  web_view_ = webViewHost().make ? webViewHost().make() : nullptr;
  get("Panel_NoBrowser").setVisible(!web_view_);
  if (!web_view_) return;
  // Kept hidden until the callback given in loadURL() reveals it, so that no blank page covers the
  // panel meanwhile.
  web_view_->setVisible(false);
  get("Panel_Content").addChild(web_view_);
  fillParent(*web_view_);
}

void WebViewLayer::startView(const WebViewArgs& args) {
  loadURL(args.url);
  showWithLayer();
}

void WebViewLayer::loadURL(const std::string& url) {
  if (!web_view_) return;
  // An address without a query is logged whole, because find() then returns npos and substr()
  // takes everything.
  if (!utils::isWebPage(url)) return logWarn("WebViewLayer: not a web page: {}", url.substr(0, url.find('?')));
  logInfo("WebViewLayer:loadURL {}", url.substr(0, url.find('?')));  // a payment page's query holds its token
  web_view_->loadURL(url, {*this, [this] { web_view_->setVisible(true); }});
}

}  // namespace tarvo
