// The system mail: its cell in chat lists, its page, and a dialog that shows the page alone.
#include "frame/feature_registry.h"
#include "models/mail/routes.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/mail/system_msg_cell.h"
#include "views/mail/system_msg_page.h"

namespace tarvo::mail {
namespace {

class SystemMailLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "mail/SystemMailLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    auto& holder = get("Panel_page");
    page_ = &holder.add<SystemMsgPage>();
    page_->setAnchor({0, 0});
    page_->setPosition({0, 0});
    page_->setSize(holder.size());
  }
  void startView() override {
    showWithLayer();
    page_->show();
  }

  SystemMsgPage* page_ = nullptr;
};

}  // namespace

void registerViews(ViewRegistry& views) {
  views.add<SystemMailLayer>(SYSTEM_MAIL_LAYER);
  ChatBaseCell::registerMsgCell(CHAT_TYPE::SYSTEM, [](const ChatDataVO&) { return makeView<SystemMsgCell>({}); });
}

}  // namespace tarvo::mail
