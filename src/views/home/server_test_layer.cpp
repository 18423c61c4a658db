/*
 * Shows the text of a request file, sends the server test on a tap, and turns the reply into an
 * indented listing. A reply passes from submit to onReply, goes through replyTree if it parses as
 * JSON, and ends up in both the log and the label. The recursive walk behind replyTree keeps no
 * state, so it can be used without the layer.
 */
#include "views/home/server_test_layer.h"

#include "base/json.h"
#include "base/log.h"
#include "base/resources.h"
#include "config/client_localize.h"
#include "frame/message_codec.h"
#include "frame/prompts.h"
#include "models/home/routes.h"
#include "ui/scroll_text.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/home/home_views.h"

namespace tarvo::home {
namespace {

constexpr std::string_view REQUEST_FILE = "pb/server_test";
constexpr std::string_view INDENT = "    ";

// Calls itself one level deeper for each nested object or array: {"a":{"b":[7]}} gives +a, then +b
// indented by 4 spaces, then +1 [7] indented by 8. A bare value at the top matches neither branch
// and writes nothing.
void writeTree(const Json& node, int depth, std::string& out) {
  const auto line = [&](const std::string& key, const Json& value) {
    for (int i = 0; i < depth; ++i) out += INDENT;
    if (value.is_structured()) {
      out += fmt::format("+{}\r\n", key);
      writeTree(value, depth + 1, out);
    } else {
      // dump would put quotes round a string, so strings are taken out with get; numbers, booleans
      // and null go through dump.
      out += fmt::format("+{} [{}]\r\n", key, value.is_string() ? value.get<std::string>() : value.dump());
    }
  };
  if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) line(std::to_string(i + 1), node[i]);
  } else if (node.is_object()) {
    for (const auto& [key, value] : node.items()) line(key, value);
  }
}

class ServerTestLayer final : public View<ServerTestArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "home/ServerTestLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("Button_Update", [this] { show(resources().read(std::string(REQUEST_FILE)).value_or("")); });
    onTap("Button_Submit", [this] { submit(); });
    onTap("Button_Close", [this] { close(); });
  }

  void startView(const ServerTestArgs& args) override { showWithLayer(args.priority); }

  void submit() {
    const Result<> sent = sendServerTest({*this, [this](const std::string& reply) { onReply(reply); }});
    if (!sent) return show(sent.error());
    floatMsg(tr("SERVER_TEST_SUBMITTED"));
  }

  void onReply(const std::string& reply) {
    const Result<Json> fields = parseJson(reply);
    // A reply that is not JSON is still shown, unchanged.
    const std::string tree = fields ? replyTree(*fields) : reply;
    logInfo("server test reply:\r\n{}", tree);
    show(tree);
  }

  void show(std::string text) {
    Text& label = get<Text>("Text");
    label.setText(std::move(text));
    utils::setTextScroll(label, ScrollDirection::VERTICAL);
    label.setText({});
  }
};

}  // namespace

std::string replyTree(const Json& reply) {
  std::string out;
  writeTree(reply, 0, out);
  return out;
}

void registerServerTestLayer(ViewRegistry& views) { views.add<ServerTestLayer>(SERVER_TEST_LAYER); }

}  // namespace tarvo::home
