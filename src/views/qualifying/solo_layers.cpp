// A duel's end: its victory and draw screens, which lead home, and the notice that an invitation went unanswered.
#include "models/home/routes.h"
#include "models/loading/routes.h"
#include "models/qualifying/routes.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/fight/result/result_layers.h"
#include "views/qualifying/qualifying_views.h"

namespace tarvo::qualifying {
namespace {

// The result closes before the loading scene opens, and the home scene travels along as the
// loading scene's argument. The view is not touched again after close().
void leaveHome(ViewBase& view) {
  view.close();
  openView(LOADING_SCENE, {HOME_SCENE.with()});
}

// Both lead home; the draw is sung as a win.
template <class Base>
class SoloResult : public View<OverInfoVO, fight::OkShareResult<Base>> {
 private:
  // The match data is ignored: nothing on these screens depends on the score. The calls below need
  // this-> because the base class depends on the template parameter.
  void startView(const OverInfoVO&) override {
    this->showWithLayer();
    this->playResult({.win = true});
  }

  void leave() override { leaveHome(*this); }
};

class SoloWinLayer final : public SoloResult<fight::FightWinBaseLayer> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/result/SoloWinLayer.csb", .singleton = true, .full_screen = true};
};

// Differs from the victory in its layout and in its base, the plain ResultScreen instead of
// FightWinBaseLayer; start and leaving are shared through SoloResult.
class SoloDrawLayer final : public SoloResult<fight::ResultScreen> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight/result/SoloDrawLayer.csb", .singleton = true, .full_screen = true};
};

class SoloWaitTimeoutLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "solo/SoleInvateTimeout.csb", .singleton = true};

 private:
  void onCreate() override { closeOnTap({"Button_confirm"}); }
  void startView() override { showWithLayer(); }
};

}  // namespace

void registerSolo(ViewRegistry& views) {
  // is_win is 1 for a victory and 2 for a draw, though startView reads neither.
  views.add<SoloWinLayer>(SOLO_WIN_LAYER, [] { return OverInfoVO{.is_win = 1}; });
  views.add<SoloDrawLayer>(SOLO_DRAW_LAYER, [] { return OverInfoVO{.is_win = 2}; });
  views.add<SoloWaitTimeoutLayer>(SOLO_WAIT_TIMEOUT_LAYER);
}

}  // namespace tarvo::qualifying
