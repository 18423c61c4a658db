// The list of game servers to choose from.
#include "config/client_localize.h"
#include "config/number_words.h"
#include "models/login/routes.h"
#include "ui/lists/com_menu_list_view.h"
#include "ui/player_heads.h"
#include "ui/view.h"
#include "views/login/login_views.h"

namespace tarvo::login {
namespace {

class ServerLayerCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "login/ServerLayerCell.csb"};

  void setData(const ServerEntry& server) {
    // A server without an area is shown with the default area's values.
    const utils::ServerArea area = server.area.value_or(utils::ServerArea{});
    get<Text>("Text_ServerName").setText(server.name);
    get<Text>("Text_area_info")
        .setText(tr("SERVER_MENU_AREA_SERVER_DES", utils::numToChinese2(area.group), area.position));
    get("Sprite_New").setVisible(server.is_new);
    get("Text_New").setVisible(server.is_recommend);
    get("Image_Selected").setVisible(server.server_id == retrieveServerProxy().getCurrentServerID());
    showServerState(get<Image>("Sprite_State"), server.state);

    head_->setVisible(server.has_role);
    if (!server.has_role) return;
    utils::setPlayerHead(*head_, server.player_head_id);
    get<Text>("Text_Level").setText(server.player_level);
  }

 private:
  static constexpr double PRESSED_SCALE = 0.95;

  void onCreate() override {
    // Centred, so that a press shrinks the cell about its middle.
    Node& layout = *getResourceNode();
    layout.setAnchor({0.5, 0.5});
    // The position now names the layout's middle instead of its old anchor point, so the offset to
    // the middle is added to keep the cell where it was.
    layout.setPosition(layout.position() + layout.center());
    const auto release = [this](const Touch&) { showPressed(false); };
    // Ending and cancelling share one handler, so the cell gets its normal look back however the
    // touch finishes.
    onTouches("Image_Bg", {.began = [this](const Touch&) { showPressed(true); },
                           .moved =
                               [this](const Touch& touch) {
                                 // Once the touch counts as a drag the pressed look goes, and it
                                 // does not return before a new touch begins.
                                 if (isDrag(touch)) showPressed(false);
                               },
                           .ended = release,
                           .cancelled = release});
  }

  // Sets absolute values, not steps from the present ones, so calling it twice with false, as
  // after a drag that ends, changes nothing more.
  void showPressed(bool pressed) {
    Node& cell = *getResourceNode();
    cell.setScale(pressed ? PRESSED_SCALE : 1);
    cell.setColor(pressed ? Color{128, 128, 128} : colors::WHITE);
  }

  Bound<Image> head_{this, "Sprite_HeadBg0"};
};

class ServerLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "login/ServerLayer.csb", .singleton = true, .full_screen = true};

 private:
  // Page numbers index both pages_ and the menu's entries. With three areas, pages 2, 3 and 4 are
  // theirs, in the order of by_area.areas.
  static constexpr int ROLE_PAGE = 0;
  static constexpr int RECENT_PAGE = 1;
  static constexpr int FIRST_AREA_PAGE = 2;
  static constexpr int COLUMNS = 2;

  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    const auto select = [this](ServerLayerCell&, const ServerEntry& server, int) {
      retrieveServerProxy().setCurrServer(server.server_id);
      // Put off through after(0), so that the layer is not dismissed in the middle of the list's
      // own touch handler.
      after(0, [this] { dismiss(); });
    };
    servers_->onTouch(*this, select);
    recommended_->onTouch(*this, select);
    menu_->onSelect(*this, [this](int page) { toPage(page); });
  }

  // The order matters: selecting an entry leads to toPage(), which reads pages_ and the count of
  // recommended_, so both are filled before selectTo().
  void startView() override {
    const ServerProxy& directory = retrieveServerProxy();
    const AreaServers by_area = directory.getAllAreaServers();
    pages_ = {directory.getRoleServers(), directory.getRecentlyServers()};
    std::vector<MenuEntry> entries{{tr("SERVER_MENU_ROLE")}, {tr("SERVER_MENU_RECENTLY")}};
    // Each area adds one page and one entry in the same turn, which keeps the two lists in step.
    for (const auto& [area_id, servers] : by_area.areas) {
      pages_.push_back(servers);
      entries.push_back({tr("SERVER_MENU_AREA", utils::numToChinese2(area_id))});
    }
    recommended_->reload(directory.getRecommendServers());
    // Up to two recommended servers fit in one row of COLUMNS, so the list bounces only from the
    // third on.
    recommended_->setBounceable(recommended_->count() > COLUMNS);
    menu_->reloadMenu(std::move(entries));
    // Opening at FIRST_AREA_PAGE relies on by_area.areas holding at least one area.
    menu_->selectTo(by_area.new_area ? FIRST_AREA_PAGE : ROLE_PAGE);
    showWithLayer();
  }

  // The recommended servers appear on the recent page only, and only if there are some.
  // pages_.at() throws for a page that has no list.
  void toPage(int page) {
    get("Panel_new_servers").setVisible(page == RECENT_PAGE && recommended_->count() > 0);
    get("Text_Empty").setVisible(pages_.at(page).empty());
    servers_->reload(pages_.at(page));
  }

  // One list of servers for each menu entry, in the menu's order.
  std::vector<ServerList> pages_;
  BoundMenu<> menu_{this, "Panel_menu"};
  BoundList<ServerLayerCell> servers_{this, "Panel_ServerList"};
  BoundList<ServerLayerCell> recommended_{this, "Panel_recommend"};
};

}  // namespace

void showServerState(Image& icon, ServerState state) {
  // Indexed by the number of the state, so the order must follow the enum: state 1 shows
  // s_login_10.png, state 4 s_login_7.png. at() throws for a number above 4.
  constexpr std::array BY_STATE{"", "s_login_10.png", "s_login_9.png", "s_login_8.png", "s_login_7.png"};
  if (state != ServerState::UNKNOWN) icon.setImage(BY_STATE.at(static_cast<int>(state)));
}

void registerServerLayer(ViewRegistry& views) { views.add<ServerLayer>(SERVER_LAYER); }

}  // namespace tarvo::login
