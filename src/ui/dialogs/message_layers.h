// Small layers above a screen: the broadcast band, messages that fade, a touch catcher and the web page dialog.
#pragma once

#include "models/screens/layer_routes.h"
#include "ui/view.h"

namespace tarvo {

class ScrollBroadcastLayer final : public View<BroadcastArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/ScrollBroadcastLayer.csb", .full_screen = true};
  static constexpr double SCROLL_SPEED = 100;  // points a second

  // Without a text it only goes on the screen, and stays for playBroadcast.
  void startView(const BroadcastArgs& args) override;
  // In place of the one that is playing, whose callback is dropped.
  void playBroadcast(const BroadcastArgs& broadcast);

 private:
  Bound<Image> band_{this, "Image_bg"};
  Bound<Panel> container_{this, "Panel_container"};
  Bound<Text> template_{this, "Text_template"};
};

// These two stand on the running scene above the dialogs, outside the layer manager, until their animation ends.
class MessageLayer final : public View<MessageArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "login/MessageLayer.csb"};

  void startView(const MessageArgs& args) override;
  void setString(std::string text) { get<Text>("Text_Message").setText(std::move(text)); }
  void setTitleString(std::string text) { get<Text>("Text_11").setText(std::move(text)); }
};

class PopupTextLayer final : public View<std::string> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "CommonPopupView.csb"};

  void startView(const std::string& text) override;
};

// Swallows every touch that its children leave, and closes when one ends.
class ModalLayer : public ViewBase {
 public:
  ModalLayer();

  void showLayer(int priority = DISPLAY_PRIORITY::MODAL_LAYER) {
    runningScene().addChild(shared_from_this(), priority);
  }
  virtual void removeLayer() { removeFromParent(); }
};

// A page that a phone's browser control shows over the node's box, scaled to fit.
class WebView : public Node {
 public:
  virtual void loadURL(const std::string& url, Callback<> on_loaded) = 0;
};

// A host that has a browser control sets `make`. The desktop has none.
struct WebViewHost {
  std::function<std::shared_ptr<WebView>()> make;
};
WebViewHost& webViewHost();

class WebViewLayer final : public View<WebViewArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "store/WebViewLayer.csb", .singleton = true, .full_screen = true};

  void startView(const WebViewArgs& args) override;
  void loadURL(const std::string& url);

 private:
  void onCreate() override;

  std::shared_ptr<WebView> web_view_;
};

}  // namespace tarvo
