/*
 * Finds the numbered pictures that exist and plays them one after another from a queue, then calls
 * the finish callback. The static run() builds the node, puts it on the emptied scene and starts
 * the chain, in which each picture's action sequence asks for the next.
 */
#include "app/splash_screen_scene.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "ui/view_base.h"

namespace tarvo {
namespace {

constexpr int MAX_SPLASHES = 4;
constexpr Color BACKGROUND{247, 247, 247};
constexpr int FIRST_OPACITY = 64;
constexpr double FADE_SECONDS = 0.5;
constexpr double HOLD_SECONDS = 0.5;

}  // namespace

std::deque<Splash> findSplashes() {
  std::deque<Splash> splashs;
  for (int number = 1; number <= MAX_SPLASHES; ++number) {
    const Splash plain{fmt::format("art_res/splash/splash_{}.png", number)};
    const Splash global{fmt::format("art_res/splash/splash_global_{}.png", number), true};
    // The plain picture wins over the global one of the same number, and a number with neither is
    // skipped without ending the search.
    if (pictures().has(plain.path)) {
      splashs.push_back(plain);
    } else if (pictures().has(global.path)) {
      splashs.push_back(global);
    }
  }
  return splashs;
}

void SplashScreenScene::run(std::deque<Splash> splashs, Callback<> on_finish) {
  if (splashs.empty()) return on_finish();
  const auto view = makeNode<SplashScreenScene>(std::move(splashs), std::move(on_finish));
  view->showWithScene();
  view->after(0, [&view = *view] { view.runOneSplash(); });
}

void SplashScreenScene::showWithScene() {
  const Size visible = director().visibleSize();
  const double scale = visible.height / director().designSize().height;
  setName("SplashScreenScene");
  // Dividing the size by the scale makes the scaled node cover the visible area: at a visible
  // height of 1440 and a design height of 720 the scale is 2 and the size is halved.
  setSize(visible * (1 / scale));
  setScale(scale);

  Node& scene = runningScene();
  scene.removeAllChildren();
  scene.add<ColorLayer>(BACKGROUND, size());
  scene.addChild(shared_from_this());
}

void SplashScreenScene::runOneSplash() {
  if (splashs_.empty()) return on_finish_();
  const Splash splash = std::move(splashs_.front());
  splashs_.pop_front();
  const auto sprite = makeNode<Sprite>(splash.path);
  // A picture that cannot be loaded is passed over at once, so it cannot stop the chain before
  // on_finish_.
  if (!sprite->picture()) return runOneSplash();

  addChild(sprite);
  sprite->setPosition(center());
  sprite->setOpacity(FIRST_OPACITY);
  if (splash.auto_scale) {
    // The smaller ratio keeps the whole picture in view: 640x480 on 1280x720 gives min(2, 1.5) =
    // 1.5.
    sprite->setScale(std::max(1.0, std::min(width() / sprite->width(), height() / sprite->height())));
  }
  using namespace action;
  sprite->runAction(
      sequence({fadeIn(FADE_SECONDS), delay(HOLD_SECONDS), call(*this, [this] { runOneSplash(); }), removeSelf()}));
}

}  // namespace tarvo
