// The feedback form, sent to the feedback service over HTTP.
#include "base/markup.h"
#include "base/utf8.h"
#include "config/client_localize.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rich_text.h"
#include "frame/channel_config.h"
#include "frame/phone.h"
#include "frame/prompts.h"
#include "models/player_info/player_posts.h"
#include "models/player_info/routes.h"
#include "ui/custom_edit_box.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/player_info/player_info_views.h"

namespace tarvo::player_info {
namespace {

// The form gathers a message and three contacts and hands them to reqPostFeedback. Whether it can
// be sent hangs on has_input_, which is worked out when editing of the message ends and drives
// both the button and the contact fields. The outcome then decides whether the form is cleared,
// closed or left as written. These link names travel inside the markup and come back on a touch,
// where openLink turns them into the channel's address.
constexpr std::string_view FACEBOOK_LINK = "facebook";
constexpr std::string_view LINE_LINK = "line";

// The shown text goes through literalMarkup, while the link and the color are put in as they are,
// so callers must pass values that are valid inside a tag.
std::string linkMarkup(std::string_view link, std::string_view text, std::string_view color) {
  return fmt::format("<touch {}><{}><underLine true>{}<!>", link, color, literalMarkup(text));
}

class PlayerCommentLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "player_comment/PlayerCommentLayer.csb", .singleton = true, .full_screen = true};

 private:
  Node* getOpenAnimTarget() override { return tryGet("Panel_18"); }

  void onCreate() override {
    // A touch on the form itself keeps it, and the message being written; one beside it closes it.
    closeOnTap({"btn_stop", "UI_Layer"});
    onTap("btn_put", [this] { send(); });
    showLinks();
    // The edit boxes are laid over the texts first, because field looks a box up by its text and
    // dereferences the result.
    for (const auto* name : {"Text_Input_Main", "Text_Input_Line", "Text_Input_Weixin", "Text_Input_Email"}) {
      CustomEditBox::promptOver(get<Text>(name), {.text_color = colors::WHITE});
    }
    // Kept so that a message equal to the prompt can be told from a real one.
    prompt_ = field("Main").placeHolder();
    field("Main").setInputMode(TextField::Mode::MULTI_LINE);
    field("Email").setInputMode(TextField::Mode::EMAIL);
    field("Main").addEditEventListener(*this, [this](CustomEditBox& box, EditEvent event) {
      // Only the end of editing counts, so the button does not change while the player is still
      // typing.
      if (event != EditEvent::ENDED) return;
      has_input_ = !box.getString().empty() && box.getString() != prompt_;
      if (!has_input_) box.setString("");
      updateSend();
    });
    // These two ids may hold only letters and digits. Anything else is wiped with a message when
    // editing ends; an empty field passes silently, as the contacts are optional.
    for (const auto* id : {"Line", "Weixin"}) {
      field(id).addEditEventListener(*this, [](CustomEditBox& box, EditEvent event) {
        if (event != EditEvent::ENDED || box.getString().empty() || utils::isOnlyNumberAndChar(box.getString())) return;
        box.setString("");
        floatMsg(tr("KEFU_ERROR_INPUT"));
      });
    }
    // Puts the form in its starting state: no input yet, so the button is off.
    updateSend();
  }

  void startView() override { showWithLayer(); }

  CustomEditBox& field(std::string_view id) { return *CustomEditBox::of(get<Text>(fmt::format("Text_Input_{}", id))); }

  void showLinks() {
    const std::string facebook = utils::getChannelFacebookUrl().value_or("");
    auto& top = get<Text>("Text_Tips_Top");
    // The label's own text is the pattern the link is set into, so it is made literal before
    // formatting; doing it afterwards would take in the link's tags as well. What is shown is the
    // address, and what a touch reports is the link's name.
    top.setMarkup(formatText(literalMarkup(top.text()), linkMarkup(FACEBOOK_LINK, facebook, "#7be27f")))
        .onLink(*this, [](const std::string& link) { openLink(link); });
    for (const auto& [name, link] : {std::pair{"Text_fb_des", FACEBOOK_LINK}, std::pair{"Text_line_des", LINE_LINK}}) {
      auto& text = get<Text>(name);
      // The label from the layout is kept as the link's visible text; only its look and its touch
      // are added.
      text.setMarkup(linkMarkup(link, text.text(), "#7cc4ff")).onLink(*this, [](const std::string& touched) {
        openLink(touched);
      });
    }
    get<Text>("Text_qq").setText(utils::getChannelQQGroup().value_or(""));
  }

  static void openLink(std::string_view link) {
    // Every name other than the Facebook one leads to the LINE address. A channel without an
    // address makes the touch do nothing.
    const auto address = link == FACEBOOK_LINK ? utils::getChannelFacebookUrl() : utils::getChannelLineUrl();
    if (address) utils::openApp(*address, "");
  }

  // Without a message there is nothing to answer by: the contacts go with it.
  void updateSend() {
    get<Button>("btn_put").setEnabled(has_input_);
    if (has_input_) return;
    for (const auto* id : {"Line", "Weixin", "Email"}) field(id).setString("");
  }

  void send() {
    if (!has_input_) return;
    // Switched off while the answer is awaited, so a second tap does not post the same message
    // again.
    get<Button>("btn_put").setEnabled(false);
    const Feedback feedback{.message = field("Main").getString(),
                            .line_id = field("Line").getString(),
                            .wechat_id = field("Weixin").getString(),
                            .email = field("Email").getString()};
    reqPostFeedback(feedback, *this, [this](FeedbackOutcome outcome) { onAnswer(outcome); });
  }

  // A sent message clears and closes the form, while a plain answer clears it but leaves it open.
  // The failures keep the text, and only the failed mail switches the button back on by itself.
  void onAnswer(FeedbackOutcome outcome) {
    switch (outcome) {
      case FeedbackOutcome::SENT:
        reset();
        closeWhenOpened();
        break;
      case FeedbackOutcome::ANSWERED:
        reset();
        break;
      case FeedbackOutcome::MAIL_FAILED:
        // What was written stays, and may be sent again.
        get<Button>("btn_put").setEnabled(true);
        break;
      case FeedbackOutcome::UNANSWERED:
        // What was written stays; editing the message again lets it go again.
        break;
    }
  }

  // The prompt comes back, which is no input.
  void reset() {
    // Cleared before updateSend, which then disables the button and empties the contacts too.
    has_input_ = false;
    field("Main").setString("");
    updateSend();
  }

  std::string prompt_;
  bool has_input_ = false;
};

}  // namespace

void registerComment(ViewRegistry& views) { views.add<PlayerCommentLayer>(PLAYER_COMMENT_LAYER); }

}  // namespace tarvo::player_info
