// The animation of a card draw, and its second stage that turns the drawn cards over one by one.
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/draw_card_info_config.h"
#include "frame/sound_manager.h"
#include "models/pub/routes.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/pub/pub_views.h"

namespace tarvo::pub {
namespace {

// Plays once; its end, or a tap before it, leads on to what the opener wants, or else to the second stage.
class PubChoukaAnimLayer final : public View<PubDrawArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "pub/PubChouka.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("UI_Layer", [this] { finish(); }, {.ban_fire_touch = true});
  }

  void startView(const PubDrawArgs& args) override {
    param_ = args;
    showWithLayer();
    timeline().play("action", *this, [this] { finish(); });
    finished_ = false;
    soundManager().playEffect("pub_chouka.mp3");
  }

  void finish() {
    if (std::exchange(finished_, true)) return;
    if (param_.end_cb_func) {
      param_.end_cb_func();
    } else {
      openView(PUB_CHOUKA_ANIM_LAYER2, param_);
    }
    removeFromParent();
  }

  PubDrawArgs param_;
  bool finished_ = true;
};

}  // namespace

void registerDrawLayers(ViewRegistry& views) { views.add<PubChoukaAnimLayer>(PUB_CHOUKA_ANIM_LAYER); }

}  // namespace tarvo::pub
