// The brotherhood screen: share the game each week and invite friends each day, for a reward each.
#include "config/client_localize.h"
#include "frame/phone.h"
#include "frame/prompts.h"
#include "models/login/binding_proxy.h"
#include "models/login/login_proxy.h"
#include "models/task/notifications.h"
#include "models/task/task_proxy.h"
#include "ui/dialogs_view_base.h"
#include "ui/items/item_cell.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/view.h"
#include "views/task/task_views.h"

namespace tarvo::task {
namespace {

struct FratNodes {
  FratKind kind;
  std::string_view act, fetch, award, info, state_text;
};

constexpr FratNodes SHARE{FratKind::SHARE,    "Button_Share",   "Button_ShareFetch",
                          "Panel_ShareAward", "Text_ShareInfo", "FRAT_SHARE_STATE"};
constexpr FratNodes INVITE{FratKind::INVITE,    "Button_Invite",   "Button_InviteFetch",
                           "Panel_InviteAward", "Text_InviteInfo", "FRAT_INVITE_STATE"};

// A dialog, so that its box and title shrink to stay on a short window.
class FratLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "frat/FratScene.csb", .singleton = true};

 private:
  void onCreate() override {
    for (const char* name : {"UI_Layer", "Button_Back"}) onTap(name, [this] { removeFromParent(); });
    // The list holds copies that end with this call: the handlers keep the kind itself.
    for (const FratNodes& task : {SHARE, INVITE}) {
      onTap(task.act, [this, kind = task.kind] { actClick(kind); });
      onTap(task.fetch, [kind = task.kind] { retrieveTaskProxy().reqFratAward(kind); });
    }
    get("Image_ShareSelected");
    get("Image_InviteSelected");
    mediator().on(NOTI_FRAT_STATE_CHANGE, [this] {
      fillAwards();
      updateLayer();
    });
  }

  void startView() override {
    fillAwards();
    updateLayer();
    showWithLayer();
  }

  Node* getOpenAnimTarget() override { return tryGet("Panel_content"); }

  // Once: the lists come with the fetch that opens the screen.
  void fillAwards() {
    for (const FratNodes& task : {SHARE, INVITE}) {
      const ItemList& award = retrieveTaskProxy().fratTask(task.kind).award;
      Node& panel = get(task.award);
      if (!award.empty() && panel.children().empty()) ScrollItemList<>::on(panel).reload(award);
    }
  }

  void updateLayer() {
    for (const FratNodes& task : {SHARE, INVITE}) {
      const Progress flag = retrieveTaskProxy().fratTask(task.kind).flag;
      if (flag == Progress::UNKNOWN) continue;
      auto& act = get<Button>(task.act);
      auto& fetch = get<Button>(task.fetch);
      act.setVisible(flag == Progress::NOT_DONE);
      act.setEnabled(flag == Progress::NOT_DONE);
      fetch.setVisible(flag != Progress::NOT_DONE);
      fetch.setEnabled(flag == Progress::CLAIMABLE);
      get<Text>(task.info).setText(tr(task.state_text, flag == Progress::NOT_DONE ? 0 : 1));
    }
  }

  // Without an account of the social network nothing is sent: the binding is offered instead.
  void actClick(FratKind kind) {
    if (!retrieveLoginProxy().isFacebookLogin()) return binding();
    retrieveTaskProxy().reqFratAchieve(kind);
    if (kind == FratKind::SHARE) {
      utils::shareLink({*this, [](const std::string&) {}});
    } else {
      utils::invateFriends({*this, [](const std::string&) {}});
    }
  }

  void binding() {
    askPlayer(tr("BINDING_FB_FIRST"),
              {*this, [] {
                 BindingProxy& binding = retrieveBindingProxy();
                 retrieveLoginProxy().doSdkLogin({binding, [&binding](const ChannelCredentials& credentials) {
                                                    binding.reqBindingOpenID(credentials);
                                                  }});
               }});
  }
};

}  // namespace

// The gallery's screen fills itself from the fetch, whose own opening it then stands for.
void registerFratLayer(ViewRegistry& views) {
  views.add<FratLayer>(FRAT_LAYER, [] {
    retrieveTaskProxy().reqFratInfo();
    return FratLayer::Args{};
  });
}

}  // namespace tarvo::task
