// The title screen, on which the player signs in, chooses a server and starts; and its forms for other editions.
#include <algorithm>
#include <optional>

#include "base/numbers.h"
#include "config/client_localize.h"
#include "engine/picture.h"
#include "engine/renderer.h"
#include "engine/widgets/image.h"
#include "frame/phone.h"
#include "frame/prompts.h"
#include "frame/socket_mgr.h"
#include "frame/sound_manager.h"
#include "models/debug/debug_proxy.h"
#include "models/guide/newbie_guide.h"
#include "models/login/login_feature.h"
#include "models/login/login_proxy.h"
#include "models/login/notifications.h"
#include "models/login/routes.h"
#include "models/qualifying/fight_proxy.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/update/game_loading_proxy.h"
#include "platform/settings_store.h"
#include "ui/art_files.h"
#include "ui/dialogs/message_layers.h"
#include "ui/puppets/puppet.h"
#include "ui/secret_knock.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "views/login/login_views.h"

namespace tarvo::login {
namespace {

constexpr std::string_view CHANNEL_LAYOUT = "platform_csd/LoginScene_facebook.csb";
constexpr std::string_view SCENE_ANIM = "Effect/UItexiao/dengluxinjiemian/dengluxin.csb";
constexpr double SCENE_ANIM_SCALE = 0.9;
constexpr std::string_view SCENE_ANIM_FLASH = "main_1.bin";
constexpr Vec2 SCENE_ANIM_FLASH_AT{0, 65};

bool isAuthConnected() { return socketMgr().isConnectSocket(AUTH_NAME); }

// The title's land, which covers the frame as a backdrop, is opaque from its first ridge down: no point of the ridge
// lies below 0.653 of the picture's height from its top, and its soft edge is gone a few points below that. Above the
// ridge its top third is wholly clear: no row above 0.32 of its height has a point that shows.
constexpr std::string_view TITLE_LAND = "UI_res0/login/title_land.png";
constexpr double LAND_OPAQUE_FROM_TOP = 0.66;
// A little above the first row that shows, for the rows that filtering reads beside it, at any size it is drawn.
constexpr double LAND_SEEN_FROM_TOP = 0.31;

// The row of a node as large as the land, which it meets as the land meets the frame (covered and centred), that lies
// at that share of the land's height from its top; none without the land's picture.
std::optional<double> landRow(const Node& node, double from_top) {
  const Size land = pictures().get(TITLE_LAND).size;
  if (land.width <= 0 || land.height <= 0) return std::nullopt;
  const double scale = std::max(node.width() / land.width, node.height() / land.height);
  const double land_bottom = (node.height() - land.height * scale) / 2;
  return std::clamp(land_bottom + (1 - from_top) * land.height * scale, 0.0, node.height());
}

// The title's land and what lies behind it, each drawn only where it can be seen: the rays turn behind the land over
// the whole frame, and each of their steps draws again all that they cover, so the panel behind the land shows only
// above its opaque part; the land's clear top rows change no pixel as the rays, the glow and the logo change the sky,
// so the land's own panel shows only below them. Each is as large as the land.
enum class LandCut { BEHIND, LAND };

template <LandCut CUT>
class TitleLandPart final : public Panel {
 protected:
  NodePtr copy() const override { return std::make_shared<TitleLandPart>(*this); }

  void drawTree(Renderer& renderer) override {
    const bool behind = CUT == LandCut::BEHIND;
    const std::optional<double> row = landRow(*this, behind ? LAND_OPAQUE_FROM_TOP : LAND_SEEN_FROM_TOP);
    if (!row) return Panel::drawTree(renderer);
    const Rect seen = behind ? Rect{0, *row, width(), height() - *row} : Rect{0, 0, width(), *row};
    renderer.clipped(seen, [&] { Panel::drawTree(renderer); });
  }
};

using BehindTitleLand = TitleLandPart<LandCut::BEHIND>;
using TitleLand = TitleLandPart<LandCut::LAND>;

class LoginScene : public View<LoginSceneArgs> {
 public:
  // No singleton: a logout that happens here starts the scene afresh.
  static constexpr ViewTraits TRAITS{.full_screen = true, .is_login_scene = true};

 protected:
  void onCreate() override {
    utils::recordLangResTextures();
    createResoueceNode(layoutName());
    enableRemoveTex(true);
    soundManager().playBgMusic("login_music.mp3");
    renewGuide();
    retrieveFightProxy();  // it hears made matches and results from the login on
    retrieveDebugProxy().applyAllSetting();
    bindButtons();
    mediator("LoginMediator")
        .on(NOTI_SERVER_AUTH_CONNECT, [this] { onAuthConnect(); })
        .on(NOTI_LOGIN_COMPLETE, [this] { onLoginComplete(); })
        .on(NOTI_LOGIN_CANCEL, [this] { onLoginCancel(); })
        .on(NOTI_BINDING_CANCEL, [this] { onBindingCancel(); })
        .on(NOTI_LOGIN_SHOW_TOUR_BINDING, [this](bool shown) { showTourBinding(shown); })
        .on(NOTI_LOGIN_ADD_LOGIN_LAYER, [] { openView(LOGIN_LAYER); })
        .on(NOTI_SERVER_LOAD_COMPLETE, [this] { updateServerInfo(); })
        .on(NOTI_LOGIN_GAME_SERVER_FAILURE, [this] { onSessionRefused(); });
  }

  void startView(const LoginSceneArgs& args) override {
    auto_login_ = args.auto_login;
    const std::string version = retrieveGameLoadingProxy().getLongVersion();
    get<Text>("Text_CurrVersion").setText(version);
    get<Text>("Text_NewestVersion").setText(version);
    playSceneAnim();
    showSwitchUser(false);
    showTourBinding(false);
    showWithScene();
    if (utils::getAccountChannelId() == DEFAULT_CHANNEL_ID) openView(LOGIN_LAYER);
    get("Button_notice").setVisible(!retrieveGameLoadingProxy().notice.empty());
    openView(NOTICE_LAYER);
    // The connection may be up already, and may still report to whoever led here.
    retrieveGameLoadingProxy().createAuthSocket();
    if (isAuthConnected()) onAuthConnect();
  }

  // The account pages do not outlast the login scenes.
  void onExit() override {
    const UIManagerProxy& screens = retrieveUIManagerProxy();
    if (screens.curScene() && !screens.curScene()->traits().is_login_scene) {
      const auto pages = std::ranges::find(screens.openLayers(), LOGIN_LAYER.path, &ManagedView::path);
      if (pages != screens.openLayers().end()) (*pages)->dismiss();
    }
    View::onExit();
  }

  virtual std::string_view layoutName() const {
    return utils::isFBAccountChannel() ? CHANNEL_LAYOUT : "login/LoginScene.csb";
  }

  virtual void onAuthConnect() {
    if (auto_login_) retrieveLoginProxy().autoLogin();
  }

  virtual void onLoginComplete() {
    showSwitchUser(true);
    allowedOrExplain(retrieveServerProxy().reqServerInfo());
  }

  virtual void onLoginCancel() {
    showSwitchUser(false);
    showTourBinding(false);
  }

  virtual void showSwitchUser(bool logged_in) {
    panel_select_->setVisible(!logged_in);
    panel_logined_->setVisible(logged_in);
    get("Button_SwitchUser").setVisible(logged_in);
    get("Panel_server_info").setVisible(logged_in);
    const Account* account = logged_in ? retrieveLoginProxy().getloginAccount() : nullptr;
    get("Image_UserName").setVisible(account && !account->username.empty());
    get<Text>("Text_UserName").setText(account ? account->username : "");
    get<Text>("Text_AccountID")
        .setText(account ? tr("ACCOUNT_ID", std::to_string(utils::numberEncode(account->account_id))) : "");
  }

  virtual void loginClick() {
    retrieveGameLoadingProxy().closeAuthSocket();
    retrieveServerProxy().connectServer();
  }

  virtual void switchUserClick() {
    if (isAuthConnected()) return retrieveLoginProxy().logout();
    auto_login_ = false;
    retrieveGameLoadingProxy().createAuthSocket();
    openView(LOGIN_LAYER);
  }

  void playSceneAnim() {
    if (!std::exchange(is_playing_scene_anim_, true)) playTitleAnim(get("Panel_sky"));
  }

  bool auto_login_ = false;
  bool is_playing_scene_anim_ = false;
  Bound<Widget> panel_select_{this, "Panel_Select"};
  Bound<Widget> panel_logined_{this, "Panel_Logined"};
  Bound<Text> server_name_{this, "Text_Server"};

 private:
  void bindButtons() {
    onTap("Button_Login", [this] { loginClick(); });
    onTap("Button_SwitchUser", [this] { switchUserClick(); });
    onTap("Button_TourBinding", [] { openView(LOGIN_LAYER, {AUTH_TYPE_BINDING}); });
    onTap("Text_SelectServer", [] { openView(SERVER_LAYER); });
    onTap("Panel_server_info", [] { openView(SERVER_LAYER); });
    onTap("Button_notice", [] { openView(NOTICE_LAYER); });
    onTap("Button_KvtLogin", [] { openView(LOGIN_LAYER); });
    onTap("Button_TourLogin", [] { retrieveLoginProxy().touristLogin(); });
    onTap("Button_customer_service", [this] { customerServiceClick(); });
    if (tryGet("Button_SdkLogin")) onTap("Button_SdkLogin", [] { retrieveLoginProxy().sdkLogin(); });
    if (tryGet("Button_FBBinding")) onTap("Button_FBBinding", [this] { tourFBClick(); });
    onTouches("Panel_Left", {.click = [this](const Touch&) { knock_.tapLeft(); }});
    onTouches("Panel_Right", {.click = [this](const Touch&) {
                if (knock_.tapRight()) openView(DEBUG_LAYER);
              }});
  }

  void onBindingCancel() {
    showSwitchUser(true);
    showTourBinding(true);
  }

  // Starting closed the connection that the next login needs.
  void onSessionRefused() {
    onLoginCancel();
    auto_login_ = false;
    retrieveGameLoadingProxy().createAuthSocket();
  }

  void showTourBinding(bool shown) {
    const bool facebook = utils::isFBAccountChannel();
    get("Button_TourBinding").setVisible(shown && !facebook);
    if (Node* button = tryGet("Button_FBBinding")) button->setVisible(shown && facebook);
  }

  void updateServerInfo() {
    const ServerProxy& servers = retrieveServerProxy();
    const ServerEntry* server = servers.findServer(servers.getCurrentServerID());
    if (!server) return;
    server_name_->setText(server->name);
    showServerState(get<Image>("Sprite_State"), server->state);
    get("Text_IsNew").setVisible(server->is_new);
  }

  void tourFBClick() {
    const auto bind = [](const ChannelCredentials& credentials) { retrieveLoginProxy().bindingToOpenID(credentials); };
    retrieveLoginProxy().doSdkLogin({*this, bind});
  }

  void customerServiceClick() {
    const std::string page = utils::getChannelFacebookUrl().value_or(
        settingsStore().getString("social_page", "https://social.tarvo.example"));
    openView(CONFIRM_BOX, {.msg = tr("ACCOUNT_CUSTOMER_SERVICE_DES"),
                           .confirm_handle = {*this, [page] { utils::openApp(page, ""); }},
                           .auto_close = true,
                           .panel_close = true,
                           .text_confirm = tr("ACCOUNT_CUSTOMER_SERVICE_GOTO")});
  }

  SecretKnock knock_;
};

// An edition whose players log in only through its SDK, which starts by itself whenever no layer is in the way.
class PelmoraLoginScene : public LoginScene {
 protected:
  void onCreate() override {
    LoginScene::onCreate();
    unknown_server_text_ = server_name_->text();
    eventpool().registerEvent(EVENT_LAYER_CLOSE, *this, [this] { checkAutoLogin(); });
  }

 private:
  std::string_view layoutName() const override { return CHANNEL_LAYOUT; }
  void onAuthConnect() override { checkAutoLogin(); }

  void checkAutoLogin() const {
    if (isRunning() && auto_login_ && !logged_in_ && isAuthConnected() && !retrieveUIManagerProxy().hasLayer()) {
      retrieveLoginProxy().sdkLogin();
    }
  }

  void onLoginComplete() override {
    logged_in_ = true;
    LoginScene::onLoginComplete();
  }

  void onLoginCancel() override {
    logged_in_ = false;
    server_name_->setText(unknown_server_text_);
    LoginScene::onLoginCancel();
  }

  void showSwitchUser(bool logged_in) override {
    LoginScene::showSwitchUser(logged_in);
    panel_select_->setVisible(false);
    panel_logined_->setVisible(true);
  }

  void loginClick() override {
    if (!isAuthConnected()) return reconnect();
    logged_in_ ? LoginScene::loginClick() : retrieveLoginProxy().sdkLogin();
  }

  void switchUserClick() override { isAuthConnected() ? retrieveLoginProxy().logout() : reconnect(); }

  void reconnect() {
    auto_login_ = true;
    retrieveGameLoadingProxy().createAuthSocket();
  }

  bool logged_in_ = false;
  std::string unknown_server_text_;
};

class VoskuLoginScene final : public PelmoraLoginScene {
  struct PublicationLine {
    std::string_view node;
    std::string_view text_key;
    const char* field;
  };
  static constexpr PublicationLine PUBLICATION_LINES[] = {
      {"Text_wenhao", "PUBLICATION_APPROVAL", "approval_number"},
      {"Text_isbn", "PUBLICATION_ISBN", "isbn"},
      {"Text_zhuzuo", "PUBLICATION_RIGHTS_HOLDER", "rights_holder"},
      {"Text_zhuzuohao", "PUBLICATION_RIGHTS_NUMBER", "rights_number"},
      {"Text_chuban", "PUBLICATION_PUBLISHER", "publisher"},
  };

  void onCreate() override {
    PelmoraLoginScene::onCreate();
    get("Button_customer_service").setVisible(false);
    bool any = false;
    for (const auto& [node, text_key, field] : PUBLICATION_LINES) any |= showPublication(node, text_key, field);
    get("Panel_game_des").setVisible(any);
  }

  // A label without its value says nothing, so it is left out. Whether it is shown.
  bool showPublication(std::string_view node, std::string_view text_key, const std::string& field) {
    const std::string value = utils::getChannelPublication(field);
    auto& line = get<Text>(node);
    line.setVisible(!value.empty());
    line.setText(tr(text_key, value));
    return !value.empty();
  }
};

// The web page that the patch server names. Without a browser control it shows the address.
class NoticeLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "login/NoticeLayer.csb", .singleton = true, .full_screen = true};

 private:
  void startView() override {
    const std::string& address = retrieveGameLoadingProxy().notice;
    if (address.empty()) return;
    closeOnTap({"Bg_Layer", "Button_Back"});
    showWithLayer(DISPLAY_PRIORITY::LOADING_LAYER);
    if (!webViewHost().make) return get<Text>("Text_Address").setText(address);

    Node& content = get("Panel_Content");
    const std::shared_ptr<WebView> page = webViewHost().make();
    page->setSize(content.size());
    page->setVisible(false);
    content.addChild(page);
    page->loadURL(address, {*page, [&page = *page] { page.setVisible(true); }});
  }
};

}  // namespace

void registerTitlePicture(ViewRegistry& views) {
  views.addElement<BehindTitleLand>("BehindTitleLand");
  views.addElement<TitleLand>("TitleLand");
}

// At the middle of the picture, inside what lies behind the land, where only the sky above the land is drawn again.
void playTitleAnim(Node& sky) {
  TimelineNode& anim = TimelineNode::create(sky, sky.center(), SCENE_ANIM);
  anim.setScale(SCENE_ANIM_SCALE);
  anim.play("action", true);
  const PuppetPtr rays = utils::createPuppet(SCENE_ANIM_FLASH, ANIM_TYPE::SWF, "main");
  rays->setPosition(SCENE_ANIM_FLASH_AT);
  rays->setAction("main_ac");
  rays->setLoop(true);
  rays->play();
  anim.findChildByName("Node_flash")->addChild(rays, ZORDER_ACTION);
}

void registerViews(ViewRegistry& views) {
  views.add<LoginScene>(LOGIN_SCENE);
  views.add<LoginScene>(UPDATE_LOGIN_SCENE, nullptr);
  views.add<PelmoraLoginScene>(PELMORA_LOGIN_SCENE);
  views.add<VoskuLoginScene>(VOSKU_LOGIN_SCENE);
  views.add<NoticeLayer>(NOTICE_LAYER, nullptr);
  registerTitlePicture(views);
  registerLoginLayer(views);
  registerServerLayer(views);
  registerRoleSelectScene(views);
  registerDebugLayer(views);
  registerTestScenes(views);
  declareFeature("login", loginFeature());
}

}  // namespace tarvo::login
