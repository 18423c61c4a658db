// The account pages over the login scene, one at a time.
#include "base/utf8.h"
#include "config/client_localize.h"
#include "engine/widgets/text_field.h"
#include "frame/socket_mgr.h"
#include "models/login/login_proxy.h"
#include "models/login/notifications.h"
#include "models/login/routes.h"
#include "models/update/game_loading_proxy.h"
#include "ui/lists/drop_list.h"
#include "ui/view.h"
#include "views/login/login_views.h"

namespace tarvo::login {
namespace {

// changePage uses these values as indexes into LoginLayer::pages(), so both must keep the same
// order, and a new page has to be added to both at the same place.
enum class Page { REMEMBERED, NAME_AND_PASSWORD, REGISTER, REGISTER_COMPLETE, BINDING };

class LoginPage : public ViewBase {
 public:
  // Set by LoginLayer in its onCreate. A page asks for another page through it and doesn't need to
  // know the layer.
  Callback<Page> turn_to;
};

// A page with the two fields. Enter moves from the name to the password, and from there submits.
class FormPage : public LoginPage {
 protected:
  // A derived page that overrides onCreate must call this one, or Enter does nothing in its
  // fields.
  void onCreate() override {
    name_->onEdit(*this, [this](EditEvent event) {
      // Deferred, so that the name field is done with its own edit event before the password field
      // takes over the input.
      if (event == EditEvent::RETURN) after(0, [this] { password_->beginEditing(); });
    });
    password_->onEdit(*this, [this](EditEvent event) {
      if (event == EditEvent::RETURN) submit();
    });
  }

  void submit() { allowedOrExplain(send(name_->text(), password_->text())); }
  // The request that belongs to the page. The verdict it returns goes to allowedOrExplain in
  // submit, so a page doesn't report a refusal itself.
  virtual Verdict send(const std::string& name, const std::string& password) = 0;

 private:
  Bound<TextField> name_{this, "Sprite_UserName"};
  Bound<TextField> password_{this, "Sprite_Password"};
};

class UserNameCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "login/UserNameCell.csb"};

  void setData(const Account& account) {
    get<Text>("Text_UserName").setText(account.username);
    // The name is copied into the handler, so it doesn't depend on the account object that the row
    // was filled from.
    onTap("Button_Delete", [name = account.username] { retrieveLoginProxy().deleteAccount(name); });
  }
  void setSelected(bool selected) { get<Image>("Image_Bg").setImage(selected ? "s_login39.png" : "s_login40.png"); }
};

// The remembered accounts of the game's own channel.
class Login2PageView final : public LoginPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "login/Login2Page.csb"};

  void start(bool can_close) {
    get("Button_Back").setVisible(can_close);
    reloadDropList();
  }

 private:
  static constexpr int VISIBLE_ROWS = 3;

  void onCreate() override {
    onTap("Button_Login", [this] { loginClick(); });
    onTap("Text_OtherUser", [this] { turn_to(Page::NAME_AND_PASSWORD); });
    onTap("Button_Back", [] { sendNotification(NOTI_LOGIN_CANCEL); });
    drop_list_.onSelect(*this, [this](int index) { choose(listed_.at(index)); });
    mediator("Login2PageMediator").on(NOTI_RELOAD_DROPLIST, [this] { reloadDropList(); });
  }

  // Rebuilds the list and keeps the choice where it can. With A, B and C listed and B chosen, B
  // stays chosen as long as it is there; once B is deleted, the choice falls to A. With no account
  // left, the choice and its text are cleared.
  void reloadDropList() {
    listed_.clear();
    std::ranges::copy_if(retrieveLoginProxy().accountList(), std::back_inserter(listed_), &Account::hasOwnChannel);
    auto row = std::ranges::find(listed_, chosen_ ? chosen_->username : "", &Account::username);
    if (row == listed_.end()) row = listed_.begin();
    choose(row == listed_.end() ? std::nullopt : std::optional(*row));
    // After an empty result row equals both begin and end, so the selected index passed here is 0.
    drop_list_.initialize<UserNameCell>(get<Widget>("Button_DropDown"), listed_, row - listed_.begin(), VISIBLE_ROWS);
  }

  // The one place that sets chosen_, so the text on the page and the account that loginClick uses
  // stay the same.
  void choose(std::optional<Account> account) {
    get<Text>("Text_UserName").setText(account ? account->username : "");
    chosen_ = std::move(account);
  }

  void loginClick() {
    if (!chosen_) return;
    // A copy, since a reload of the list during the calls below would replace chosen_.
    const Account account = *chosen_;
    retrieveLoginProxy().topAccount(account.account_id);
    // Without a connection the tap only moves the account up and asks for the connection; login
    // isn't called from here in that case.
    if (!socketMgr().isConnectSocket(AUTH_NAME)) return retrieveGameLoadingProxy().createAuthSocket();
    allowedOrExplain(retrieveLoginProxy().login(account.account_id, account.username));
  }

  std::vector<Account> listed_;
  std::optional<Account> chosen_;
  DropList drop_list_;
};

class Login1PageView final : public FormPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "login/Login1Page.csb"};

  // Back leads to the remembered accounts if there are any, and otherwise closes the layer where that may be.
  void start(bool need_back, bool can_close) {
    need_back_ = need_back;
    get("Button_Back").setVisible(need_back || can_close);
  }

 private:
  void onCreate() override {
    FormPage::onCreate();
    onTap("Button_Login", [this] { submit(); });
    onTap("Button_Register", [this] { turn_to(Page::REGISTER); });
    onTap("Button_Tourists", [] { retrieveLoginProxy().touristLogin(); });
    onTap("Button_Back", [this] { need_back_ ? turn_to(Page::REMEMBERED) : sendNotification(NOTI_LOGIN_CANCEL); });
  }

  Verdict send(const std::string& name, const std::string& password) override {
    return retrieveLoginProxy().login1(name, password);
  }

  bool need_back_ = false;
};

class RegisterPageView final : public FormPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "login/RegisterPage.csb"};

  // binding_ decides three things: the button's title, the page that Back leads to, and the
  // request made in send.
  void start(bool binding) {
    binding_ = binding;
    get<Button>("Button_Register").setTitle(binding ? tr("ACCOUNT_REGISTER_AND_BINDING") : tr("ACCOUNT_REGISTER"));
  }

 private:
  void onCreate() override {
    FormPage::onCreate();
    onTap("Button_Register", [this] { submit(); });
    onTap("Image_Adult", [this] { setAdult(true); });
    onTap("Image_NotAdult", [this] { setAdult(false); });
    onTap("Button_Back", [this] { turn_to(binding_ ? Page::BINDING : Page::NAME_AND_PASSWORD); });
    // Brings the two sprites in line with the initial is_adult_, whatever the layout shows.
    setAdult(true);
  }

  void setAdult(bool adult) {
    is_adult_ = adult;
    get("Sprite_Adult").setVisible(adult);
    get("Sprite_NotAdult").setVisible(!adult);
  }

  Verdict send(const std::string& name, const std::string& password) override {
    LoginProxy& accounts = retrieveLoginProxy();
    return binding_ ? accounts.touristRAndB(name, password, is_adult_) : accounts.addAccount(name, password, is_adult_);
  }

  bool binding_ = false;
  bool is_adult_ = true;
};

class RegisterCompletePageView final : public LoginPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "login/RegisterCompletePage.csb"};

  void start(const RegisteredAccount& account) {
    // The mask has one star per character and not per byte: a password of six two-byte characters
    // gives 6 stars, not 12.
    const std::string mask(utils::utfStrLen(account.password), '*');
    get<Text>("Text_UserName").setText(tr("ACCOUNT_USERNAME_PREFIX") + " " + account.username);
    get<Text>("Text_Password").setText(tr("ACCOUNT_PASSWORD_PREFIX") + " " + mask);
  }

 private:
  void onCreate() override {
    // The layer stays open on this page until the tap; the notification then closes it and tells
    // the login scene that the player is signed in.
    onTap("Button_EnterGame", [] { sendNotification(NOTI_LOGIN_COMPLETE); });
  }
};

// For a guest who wants to keep the progress under an account. The form binds an existing account,
// and the register page, started with binding set, creates one and binds it.
class BindingPageView final : public FormPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "login/BindingPage.csb"};

 private:
  void onCreate() override {
    FormPage::onCreate();
    onTap("Button_Binding", [this] { submit(); });
    onTap("Button_RAndB", [this] { turn_to(Page::REGISTER); });
    onTap("Button_BindingFacebook", [] { retrieveLoginProxy().sdkLoginBinding(); });
    onTap("Button_Back", [] { sendNotification(NOTI_BINDING_CANCEL); });
    get("Button_BindingFacebook").setVisible(utils::isFBAccountChannel());
  }

  Verdict send(const std::string& name, const std::string& password) override {
    return retrieveLoginProxy().touristBinding(name, password);
  }
};

// Holds all five pages at once and shows one of them. startView prepares them and picks the first;
// after that the pages switch through turn_to, and the layer closes on the notifications for a
// finished or cancelled login or binding.
class LoginLayer final : public View<LoginLayerArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "login/LoginLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    const auto remove = [this] { close(); };
    mediator("LoginLayerMediator")
        .on(NOTI_CHANGE_PAGE, [this](const RegisteredAccount& account) { showRegistered(account); })
        .on(NOTI_LOGIN_COMPLETE, remove)
        .on(NOTI_LOGIN_CANCEL, remove)
        .on(NOTI_BINDING_CANCEL, remove);
    for (LoginPage* page : pages()) page->turn_to = {*this, [this](Page next) { changePage(next); }};
  }

  void startView(const LoginLayerArgs& args) override {
    const bool binding = args.mode == AUTH_TYPE_BINDING;
    // On the default channel the login scene opens this layer by itself, and there the pages offer
    // no way to close it.
    const bool can_close = utils::getAccountChannelId() != DEFAULT_CHANNEL_ID;
    const bool remembers = !retrieveLoginProxy().accountList().empty();
    showWithLayer();
    remembered_->start(can_close);
    name_and_password_->start(remembers, can_close);
    // Set once for the layer's whole life, because the register page can be reached from the
    // binding page as well as from the name and password page.
    register_->start(binding);
    // Binding comes first: a player with remembered accounts who opened the layer to bind still
    // lands on the binding page.
    changePage(binding ? Page::BINDING : remembers ? Page::REMEMBERED : Page::NAME_AND_PASSWORD);
  }

  void showRegistered(const RegisteredAccount& account) {
    // Filled before it is shown, so the page doesn't appear with the texts of an earlier account.
    register_complete_->start(account);
    changePage(Page::REGISTER_COMPLETE);
  }

  void changePage(Page next) {
    for (LoginPage* page : pages()) page->setVisible(page == pages()[static_cast<int>(next)]);
  }

  // In the order of Page: REGISTER has the value 2 and finds register_ at index 2.
  std::array<LoginPage*, 5> pages() {
    return {&*remembered_, &*name_and_password_, &*register_, &*register_complete_, &*binding_};
  }

  Bound<Login2PageView> remembered_{this, "Login2Page"};
  Bound<Login1PageView> name_and_password_{this, "Login1Page"};
  Bound<RegisterPageView> register_{this, "RegisterPage"};
  Bound<RegisterCompletePageView> register_complete_{this, "RegisterCompletePage"};
  Bound<BindingPageView> binding_{this, "BindingPage"};
};

}  // namespace

// The page names registered here are the same strings that LoginLayer's Bound members use, so a
// rename has to be made in both places.
void registerLoginLayer(ViewRegistry& views) {
  views.addElement<Login2PageView>("Login2Page");
  views.addElement<Login1PageView>("Login1Page");
  views.addElement<RegisterPageView>("RegisterPage");
  views.addElement<RegisterCompletePageView>("RegisterCompletePage");
  views.addElement<BindingPageView>("BindingPage");
  views.add<LoginLayer>(LOGIN_LAYER);
}

}  // namespace tarvo::login
