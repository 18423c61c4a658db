/*
 * Draws one building of the town and turns touches on it into changes of its ItemData, which holds
 * the place and the state. Since the choice is kept in the item and not in the view, updateState
 * has to follow each change of state or place: it rebuilds the stacking, the tiles and the buttons
 * from the item. The workers' heads take another path: drawWorkers rebuilds the row on the
 * building notification, while update moves the progress bars and redraws only when the number of
 * workers differs from what was drawn.
 */
#include "ui/home/moveable_item.h"

#include <algorithm>

#include "battle/stage/tile_coords.h"
#include "battle/unit/unit_data.h"
#include "config/art_constants.h"
#include "config/config_reader.h"
#include "config/tables/building_info.h"
#include "config/tables/hero_words_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/loading_bar.h"
#include "frame/facade.h"
#include "models/building/notifications.h"
#include "models/building/tile_home.h"
#include "models/player/game_data.h"
#include "ui/art_files.h"
#include "ui/puppets/effects.h"

namespace tarvo {
namespace {

constexpr std::string_view TILE_FREE = "home_tiled_01.png";
constexpr std::string_view TILE_TAKEN = "home_tiled_02.png";
// How far above its lower edge a building's picture has its foot, for its width.
constexpr double BUILDING_FOOT = 24.0 / 260;

constexpr double HEAD_GAP = 10;
constexpr Size PROGRESS_SIZE{MoveableItem::HEAD_SIZE, 16};

std::string buildingPicture(const std::string& name) { return utils::findFile(name, ART_TYPE::BUILDING2).value_or(""); }

// A hero's line about a building, from the hero's own words; nothing for a building that no words name.
std::optional<std::string> wordsAbout(const CommonUnit& hero, int building_id) {
  const std::optional<int> column = utils::buildingToWords(building_id);
  if (!column) return std::nullopt;
  const HeroWordsRow* words = hero.data ? configReader().read(HERO_WORDS_CONFIG, hero.data->id) : nullptr;
  if (!words) return std::string(MoveableItem::NO_WORDS);
  // Columns count from 1, so column 1 reads word 0. A column past the end of the row throws from
  // at().
  const std::string& line = words->word.at(static_cast<std::size_t>(*column - 1));
  return line.empty() ? std::nullopt : std::optional(line);
}

// A worker that is not a HomeUnit has no progress to tell and shows an empty bar. The result is a
// fraction that the callers multiply by 100: 0.4 fills 40 percent.
double workDone(const CommonUnit& worker) {
  const auto* hero = dynamic_cast<const HomeUnit*>(&worker);
  return hero ? hero->workDone() : 0;
}

}  // namespace

MoveableItem::MoveableItem(TileHome& home, int item_id, const TileMapData& map)
    : home_(home), item_id_(item_id), map_(map) {}

void MoveableItem::onCreate() {
  const ItemData* item = home_.itemData(item_id_);
  if (!item) return;
  // Must come before setTilePosition, which does nothing until the map is known.
  init(item->tile_size, map_);
  const Size footprint = utils::tileSizeToScreenSize(item->tile_size, map_);
  setSize(footprint);
  const BuildingInfoRow* building = item->building_info;
  // The paved plate fills the footprint, under the tiles a chosen building shows.
  Image* base = nullptr;
  if (building && building->base_type != 0) {
    base = &add<Image>(buildingPicture("base" + std::to_string(building->base_type)), footprint);
    base->setAnchor({0, 0});
  }
  // The order of adding is the order of drawing: plate, tiles, shadow, building, then buttons and
  // heads.
  tiles_ = &add<Node>();
  // The building stands with its foot on the middle of its plate, over its shadow.
  const std::string name = building ? building->res_name : "";
  // The shadow is added first so that the building covers it. picture_ ends on the last of the
  // two, and the touches and the heights of buttons and heads are taken from that one.
  for (const std::string& picture : {name + "03-s", name + "03"}) {
    auto& image = add<Image>(buildingPicture(picture), Size{footprint.width, footprint.width});
    image.setAnchor({0.5, 0});
    // On a footprint of 260 by 130 the lower edge goes to 65 - 24 = 41, which puts the foot at 65,
    // the middle of the plate.
    image.setPosition({footprint.width / 2, footprint.height / 2 - footprint.width * BUILDING_FOOT});
    picture_ = &image;
  }
  for (Image* touched : {base, picture_}) {
    if (!touched) continue;
    touched->setTouchEnabled(true);
    touched->onTouch(*this, [this](const TouchEvent& event) {
      if (event.phase == TouchPhase::MOVED) onDragged(event.touch);
      // dragging_ is set only once the finger has left the click range, so at the end of a touch
      // it tells a drag from a tap.
      if (event.phase == TouchPhase::ENDED) dragging_ ? onReleased() : onClicked();
    });
  }
  buttons_ = &add<Node>();
  workers_ = &add<Node>();
  workers_->setPosition({footprint.width / 2, picture_->position().y + picture_->height() + HEAD_GAP});
  setTilePosition(item->tile_pos);
  updateState();
  mediator().on(NOTI_BUILDING_INFO_CHANGED, [this](const BuildingChange& change) {
    // A change without ids counts for every building.
    if (change.ids.empty() || std::ranges::find(change.ids, buildingId()) != change.ids.end()) drawWorkers();
  });
  drawWorkers();
  // Comes last because update walks workers_, which is null until the nodes above are made.
  setUpdating(true);
}

int MoveableItem::buildingId() const {
  const ItemData* item = home_.itemData(item_id_);
  return item && item->building_info ? item->building_info->id : 0;
}

// The heads stand in a row centred over the building, each over a bar of its work's progress.
void MoveableItem::drawWorkers() {
  workers_->removeAllChildren();
  const HomeWorkData* work = home_.works().getHomeWorkInfoById(buildingId());
  // The list is copied, and is empty when the building has no work, so the rest of the method
  // needs no null test.
  const std::vector<const CommonUnit*> workers = work ? work->worker_list : std::vector<const CommonUnit*>{};
  std::vector<int> drawn;
  const double step = HEAD_SIZE + HEAD_GAP;
  // With a step of 110, two heads stand at -55 and 55, three at -110, 0 and 110.
  double x = -(static_cast<double>(workers.size()) - 1) * step / 2;
  for (const CommonUnit* worker : workers) {
    Node& cell = workers_->add<Node>();
    // The head's centre is at 16 + 50 = 66 and the bar's at 66 - 58 = 8, so the bar fills the 16
    // points under the head.
    cell.setPosition({x, PROGRESS_SIZE.height + HEAD_SIZE / 2});
    x += step;
    auto& head = cell.add<Image>("", Size{HEAD_SIZE, HEAD_SIZE});
    head.setName("Image_head");
    if (worker->info) utils::setSprite(head, worker->info->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
    auto& bar = cell.add<LoadingBar>("art_res/ui/bar_green.png");
    bar.setName("LoadingBar_work");
    bar.setImage("art_res/ui/bar_track.png");
    bar.setSize(PROGRESS_SIZE);
    bar.setPosition({0, -(HEAD_SIZE + PROGRESS_SIZE.height) / 2});
    bar.setPercent(workDone(*worker) * 100);
    drawn.push_back(worker->entity_id);
    // The id has been noted already, so skipping here drops only the bubble. A hero who leaves and
    // returns between drawings is new again and speaks again.
    if (std::ranges::find(drawn_workers_, worker->entity_id) != drawn_workers_.end()) continue;
    if (const std::optional<std::string> words = wordsAbout(*worker, buildingId())) {
      const PuppetPtr bubble = utils::createBubble(*words);
      bubble->setPosition({0, HEAD_SIZE / 2});
      cell.addChild(bubble, 1);
    }
  }
  // Replaced only after the loop, which compares each worker with the former drawing.
  drawn_workers_ = std::move(drawn);
}

// A hero freed by the town leaves its work without a word: the row is drawn again without it.
void MoveableItem::update(double /*dt*/) {
  const HomeWorkData* work = home_.works().getHomeWorkInfoById(buildingId());
  const std::size_t count = work ? work->worker_list.size() : 0;
  // Matching counts also guard the loop below: with no work the count is 0 and work is not
  // dereferenced.
  if (count != drawn_workers_.size()) return drawWorkers();
  for (std::size_t index = 0; index < count; ++index) {
    // The cells were added in the order of worker_list, so one index serves both.
    auto* bar = workers_->children()[index]->find<LoadingBar>("LoadingBar_work");
    if (bar) bar->setPercent(workDone(*work->worker_list[index]) * 100);
  }
}

bool MoveableItem::isSelected() const {
  const ItemData* item = home_.itemData(item_id_);
  // An item being placed counts as selected; any other is selected when its state differs from its
  // own normal state.
  return item && (item->state == ITEM_STATE::PRE_BUILD || ItemData::findNormalState(item->state) != item->state);
}

// A selected building stands above the others, over its tiles, coloured by whether it may stay there.
void MoveableItem::updateState() {
  const bool selected = isSelected();
  setTopZOrder(selected);
  showTiles(selected);
  showButtons();
}

void MoveableItem::showTiles(bool shown) {
  tiles_->removeAllChildren();
  const ItemData* item = home_.itemData(item_id_);
  if (!shown || !item) return;
  // The place is judged once for the whole footprint, so all its tiles take the same colour.
  const bool free = home_.isFreePlace(*item, item->tile_pos);
  const TilePanel panel = utils::buildTilePanel(item->tile_size, map_);
  for (const Vec2 corner : panel.corners) {
    auto& tile = tiles_->add<Image>(free ? TILE_FREE : TILE_TAKEN, map_.tile_size);
    tile.setAnchor({0.5, 1});
    tile.setPosition(corner);
  }
  for (std::size_t side = 0; side < panel.arrows.size(); ++side) {
    auto& arrow = tiles_->add<Image>(side % 2 == 0 ? "common_right_down.png" : "common_left_up.png");
    arrow.setPosition(panel.arrows[side]);
    // Sides 0 and 1 use the two arrow pictures as they are; later sides reuse them flipped.
    arrow.setFlipped(side >= 2, false);
  }
}

// Placing shows a confirmation and a cancel above the building; the other chosen states two buttons below it.
void MoveableItem::showButtons() {
  buttons_->removeAllChildren();
  const ItemData* item = home_.itemData(item_id_);
  if (!item || !isSelected()) return;
  const bool placing = item->state == ITEM_STATE::PRE_BUILD;
  // While placing, the centres lie 50 above the picture's top; otherwise 60 below the footprint's
  // lower edge.
  const double y =
      placing ? picture_->position().y + picture_->height() + BUTTON_SIZE / 2 : -BUTTON_SIZE / 2 - BUTTON_GAP;
  const double x = width() / 2;
  for (int index = 0; index < 2; ++index) {
    auto& button = buttons_->add<Button>();
    button.setSize({BUTTON_SIZE, BUTTON_SIZE});
    button.setImage(index == 0 ? "art_res/ui/button_green.png" : "art_res/ui/button_red.png");
    // The first button goes 55 to the left of the middle and the second 55 to the right, which
    // leaves a gap of 10.
    button.setPosition({x + (index == 0 ? -1 : 1) * (BUTTON_SIZE + BUTTON_GAP) / 2, y});
    if (!placing) continue;
    button.onTap(button, [this, index] {
      if (index == 0) {
        if (home_.confirmItem(item_id_)) updateState();
      } else {
        home_.removeItem(item_id_);
        // Kept last, as leaving the parent may end this view's life.
        removeFromParent();
      }
    });
  }
}

void MoveableItem::onDragged(const Touch& touch) {
  if (!isSelected() || !parent()) return;
  const Vec2 moved = touch.location - touch.start;
  if (!dragging_) {
    // Squared distances are compared, so the range is 10 points: a move of (6, 8) gives 100 and is
    // still a tap, (7, 8) gives 113 and starts the drag.
    if (moved.x * moved.x + moved.y * moved.y <= CLICK_OFFSET_SQ) return;
    dragging_ = true;
    drag_start_ = tilePos();
    facade().sendNotification(NOTI_ITEM_EDITER_SHOW_GRID);
  }
  // The drag counts in the map's points, whatever its scale.
  const Vec2 start = parent()->toLocal(touch.start);
  const Vec2 now = parent()->toLocal(touch.location);
  const TilePos from = utils::coordScreenToTile1(start, map_.map_size, map_.tile_size);
  const TilePos to = utils::coordScreenToTile1(now, map_.map_size, map_.tile_size);
  // The shift is counted from the start of the drag, so the building keeps its offset from the
  // finger and no error adds up. Started at (10, 10), with the finger going from tile (3, 4) to
  // (5, 4), it moves to (12, 10).
  const TilePos tile{drag_start_.x + to.x - from.x, drag_start_.y + to.y - from.y};
  if (tile == tilePos()) return;
  // The town is told first, because updateState reads the place from the item when it colours the
  // tiles.
  home_.moveItem(item_id_, tile);
  setTilePosition(tile);
  updateState();
}

void MoveableItem::onReleased() {
  dragging_ = false;
  facade().sendNotification(NOTI_ITEM_EDITER_HIDE_GRID);
}

// A tap chooses the building, or lets it go.
void MoveableItem::onClicked() {
  ItemData* item = home_.itemData(item_id_);
  // An item being placed ignores taps; it leaves that state through its two buttons.
  if (!item || item->state == ITEM_STATE::PRE_BUILD) return;
  const ITEM_STATE normal = ItemData::findNormalState(item->state);
  item->state = normal == item->state ? ItemData::findClickState(item->state) : normal;
  updateState();
}

}  // namespace tarvo
