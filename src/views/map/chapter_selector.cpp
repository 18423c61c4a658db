/*
 * Turns a tap on a chapter button into a battle launch, then removes the picker. The launch comes
 * ready from the arguments and gets the chapter filled in; a resource battle also gets its own
 * scene and a defence read from the chapter's layout.
 */
#include "views/map/chapter_selector.h"

#include <fmt/format.h>

#include "base/log.h"
#include "engine/widgets/widget.h"
#include "models/map/editer_proxy.h"

namespace tarvo::map {

void ChapterSelectorLayer::onCreate() {
  for (int number = 1; number <= CHAPTER_COUNT; ++number) {
    auto& button = get<Widget>(fmt::format("Button_Chapter_{}", number));
    // The chapter comes from the button's tag, not from the number in its name, so the layout must
    // keep the two in step.
    onTap(button, [this, &button] { buttonChapterClick(button.tag()); });
  }
  onTap("UI_Layer", [this] { removeFromParent(); });
}

void ChapterSelectorLayer::startView(const ChapterSelectorArgs& args) {
  args_ = args;
  showWithLayer(DISPLAY_PRIORITY::MODAL_LAYER);
}

void ChapterSelectorLayer::buttonChapterClick(int chapter_id) {
  BattleLaunch launch = args_.launch;
  launch.params.battle.chapter_id = chapter_id;
  if (launch.params.battle.mode == MODE_RESOURCE) {
    takeChapterLayout(launch.params, chapter_id);
    launch.scene = RESOURCE_FIGHT_SCENE;
  }
  launchBattle(std::move(launch));
  removeFromParent();
}

void takeChapterLayout(FightParams& params, int chapter_id) {
  EditerProxy& layout = retrieveEditerProxy();
  // The chapter's data is read before the marker positions, and the units are taken last, so that
  // they reflect both.
  layout.readData(chapter_id);
  const Result<TileMapData> map = loadTileMap(params.battle.map.bg_tmx);
  if (map) {
    layout.readTilePosFromMap(&*map);
  } else {
    // An unreadable map is only logged: the units are still taken, without positions from the
    // markers.
    logWarn("the chapter's battlefield cannot be read: {}", map.error());
  }
  params.battle.defence_layout = layout.layoutUnits();
}

}  // namespace tarvo::map
