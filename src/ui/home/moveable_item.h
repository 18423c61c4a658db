// A building of the tile-map town on the grid: chosen by a tap, dragged tile by tile, and, while it is being placed,
// confirmed or taken back. Above it stand the heads of the heroes at work there, each over the progress of its work.
#pragma once

#include <vector>

#include "ui/home/tile_item_base.h"

namespace tarvo {

class Button;
class Image;
class TileHome;

class MoveableItem final : public TileItemBase {
 public:
  static constexpr ViewTraits TRAITS{};
  static constexpr double BUTTON_SIZE = 100;
  static constexpr double BUTTON_GAP = 10;
  static constexpr double CLICK_OFFSET_SQ = 100;
  static constexpr double HEAD_SIZE = 100;
  // What a hero says of a building that has no words of its own for it.
  static constexpr std::string_view NO_WORDS = "......";

  // The item and the map outlive the view.
  MoveableItem(TileHome& home, int item_id, const TileMapData& map);

  void updateState();
  int itemId() const { return item_id_; }
  // The heroes at work here, as they stand: a hero who has come since the last drawing says its line about the
  // building, once.
  void drawWorkers();

 private:
  void onCreate() override;
  bool isSelected() const;
  void showTiles(bool shown);
  void showButtons();
  void onDragged(const Touch& touch);
  void onReleased();
  void onClicked();
  void update(double dt) override;
  int buildingId() const;

  TileHome& home_;
  int item_id_;
  const TileMapData& map_;
  Image* picture_ = nullptr;  // the building, over its shadow
  Node* tiles_ = nullptr;
  Node* buttons_ = nullptr;
  Node* workers_ = nullptr;
  std::vector<int> drawn_workers_;  // the entity ids of the heads shown
  TilePos drag_start_;
  bool dragging_ = false;
};

}  // namespace tarvo
