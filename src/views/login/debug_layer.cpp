// The developer's screen behind the secret knock: other servers, four switches, and wiping the patches.
#include "engine/widgets/text_field.h"
#include "frame/prompts.h"
#include "models/debug/debug_proxy.h"
#include "models/update/game_loading_proxy.h"
#include "platform/settings_store.h"
#include "ui/lists/drop_list.h"
#include "ui/view.h"
#include "views/gm/gm_dp_cell.h"
#include "views/login/login_views.h"

namespace tarvo::login {
namespace {

// The drop list shows name; choosing the row writes data into the text field.
struct Preset {
  std::string name;
  std::string data;
};

// The addresses are the settings "debug_server_1" to "debug_server_5".
std::vector<Preset> addressPresets() {
  std::vector<Preset> presets;
  for (const char* label : {"预发布", "外网", "内网", "台湾2", "ucloud"}) {
    // The number in the key comes from the label's position, since presets grows by one each
    // round: the first label reads "debug_server_1", the fifth "debug_server_5". Reordering the
    // labels therefore gives them other addresses. A setting that is absent falls back to the
    // loopback address.
    const auto address = settingsStore().getString(fmt::format("debug_server_{}", presets.size() + 1), "127.0.0.1");
    presets.push_back({fmt::format("{}：{}", label, address), address});
  }
  return presets;
}

std::vector<Preset> portPresets(std::initializer_list<const char*> ports) {
  std::vector<Preset> presets;
  for (const char* port : ports) presets.push_back({port, port});
  return presets;
}

// Ties a button and its state text to a getter and setter of DebugProxy, so flip and refresh need
// no code for a single switch. A further switch takes one more row in SWITCHES and the two nodes
// in the layout.
struct Switch {
  std::string_view button;
  std::string_view text;
  bool (DebugProxy::*state)() const;
  void (DebugProxy::*set)(bool);
};

constexpr Switch SWITCHES[] = {
    {"Button_OpenDebug", "Text_DebugState", &DebugProxy::getDebugState, &DebugProxy::setDebugState},
    {"Button_OpenGuide", "Text_GuideState", &DebugProxy::getGuideState, &DebugProxy::setGuideState},
    {"Button_OpenGuideMap", "Text_GuideStateMap", &DebugProxy::getGuideMapState, &DebugProxy::setGuideMapState},
    {"Button_OpenGM", "Text_GMState", &DebugProxy::getGMState, &DebugProxy::setGMState},
};

class DebugLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "login/DebugLayer.csb", .singleton = true, .full_screen = true};

 private:
  using Apply = void (DebugProxy::*)(const std::string& ip, const std::string& port);
  static constexpr int VISIBLE_PRESETS = 8;

  void startView() override {
    closeOnTap({"Button_Close"});
    mediator("DebugLayerMediator").on(NOTI_CLOSE_DEBUG_LAYER, [this] { close(); });
    onTap("Button_CleanPatch", [this] { cleanPatchClick(); });
    // Capturing item by reference is sound because it refers to an element of the constant
    // SWITCHES array, which outlives the layer.
    for (const Switch& item : SWITCHES) onTap(item.button, [this, &item] { flip(item); });
    showWithLayer();
    const DebugProxy& debug = retrieveDebugProxy();
    bindServer("Update", debug.patchEndpoint(), portPresets({"19940", "29940"}), &DebugProxy::saveUpdateIP);
    bindServer("Account", debug.authEndpoint(), portPresets({"5001", "9947", "9940", "8840", "6640"}),
               &DebugProxy::applyAccountIP);
    refresh();
  }

  // The node names are built from server: "Update" leads to TextField_UpdateIP, Button_UpdateIPDp
  // and Button_UpdateConfirm, with the same pattern for the port. Renaming a node in the layout
  // breaks this lookup.
  void bindServer(const std::string& server, const Endpoint& endpoint, std::vector<Preset> ports, Apply apply) {
    TextField& ip = bindField(server + "IP", endpoint.host, addressPresets());
    TextField& port = bindField(server + "Port", std::to_string(endpoint.port), std::move(ports));
    onTap("Button_" + server + "Confirm", [&ip, &port, apply] {
      // Both fields must hold something before apply is called. Nothing else is checked here, and
      // the port is handed over as text.
      if (!ip.text().empty() && !port.text().empty()) return (retrieveDebugProxy().*apply)(ip.text(), port.text());
      floatMsg(fmt::format("Error ip:{} or port:{}", ip.text(), port.text()));
    });
  }

  TextField& bindField(const std::string& name, std::string value, std::vector<Preset> presets) {
    auto& field = get<TextField>("TextField_" + name);
    field.setText(std::move(value));
    std::vector<gm::GMDpRow> rows;
    // The rows are numbered from 1 for display, while the index that onSelect delivers counts from
    // 0 into presets.
    for (const Preset& preset : presets) rows.push_back({preset.name, static_cast<int>(rows.size()) + 1});
    DropList& list = drop_lists_.emplace_back();
    list.initialize<gm::GMDpCell>(get<Widget>("Button_" + name + "Dp"), rows, 0, VISIBLE_PRESETS);
    // The presets are captured by value because the parameter is gone by the time a row is chosen.
    list.onSelect(*this, [&field, presets](int index) { field.setText(presets.at(index).data); });
    return field;
  }

  // The setter alone isn't the end of it: applyAllSetting follows, and refresh then reads the
  // states back from the proxy, so the texts show what it really holds.
  void flip(const Switch& item) {
    DebugProxy& debug = retrieveDebugProxy();
    (debug.*item.set)(!(debug.*item.state)());
    debug.applyAllSetting();
    refresh();
  }

  void cleanPatchClick() {
    floatMsg(retrieveGameLoadingProxy().wipePatches() ? "Clean patch success" : "Clean patch failed");
    refresh();
  }

  void refresh() {
    for (const Switch& item : SWITCHES) {
      get<Text>(item.text).setText((retrieveDebugProxy().*item.state)() ? "open" : "close");
    }
    get<Text>("Text_PatchState").setText(retrieveGameLoadingProxy().getLongVersion());
  }

  // A deque, because adding a list at its end leaves references to the earlier ones valid; a
  // vector could move them while their callbacks are in use.
  std::deque<DropList> drop_lists_;
};

}  // namespace

void registerDebugLayer(ViewRegistry& views) { views.add<DebugLayer>(DEBUG_LAYER); }

}  // namespace tarvo::login
