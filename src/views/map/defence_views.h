#pragma once

#include <array>
#include <optional>

#include "engine/text.h"
#include "engine/widgets/table_view.h"
#include "frame/verdict.h"
#include "models/map/res_info.h"
#include "models/map/routes.h"
#include "ui/cards/hero_frame.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/view.h"

namespace tarvo {
class DeckCell;
}

namespace tarvo::map {

inline constexpr int DEFENCE_LINE_SLOTS = DEFENCE_SLOTS / DEFENCE_LINES;

class ResLandLayer final : public DialogView<DefenceViewArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/ResLandInfo.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override;
  void startView(const DefenceViewArgs& args) override;
  void deckUpdate();
  void attack();
  DefenceViewArgs args_{};
  ScrollHeroFrameList<>* my_deck_ = nullptr;
};

// A hero of a line in the preview, with its quality in the corner. It is made again only for another card.
class ResAdjustPreviewCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/ResAdjustPreviewCell.csb"};
  void setData(const CardPtr& unit);

 private:
  CardPtr unit_;
};

class ResAdjustPreviewLayer final : public DialogView<DefenceViewArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "map/ResAdjustPreviewLayer.csb", .singleton = true, .full_screen = true, .display_full_screen = true};

 private:
  void onCreate() override;
  void startView(const DefenceViewArgs& args) override;
  void load(const DefenceViewArgs& args);
  void drawLine(int line);
  void drawLaird();
  void chooseLaird();

  DefenceViewArgs args_{};
  std::array<std::array<ResAdjustPreviewCell*, DEFENCE_LINE_SLOTS>, DEFENCE_LINES> cells_{};
  std::array<TextStyle, DEFENCE_LINES> name_styles_{};  // as the layout draws an open line's name
  std::optional<ResInfoData> line_up_;
};

// Four lines over a row of the cards that stand in none. A card of the row is chosen, then a line or a hero of one.
class ResAdjustLayer final : public View<DefenceViewArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "map/ResAdjustScene.csb", .singleton = true, .full_screen = true, .display_full_screen = true};

 private:
  // Where a touch on a card of the row went down, counted from 1, and when.
  struct Press {
    int index = 0;
    double time = 0;
  };

  void onCreate() override;
  void startView(const DefenceViewArgs& args) override;
  void redraw();
  void drawLine(int line);
  void drawCost(int line);
  void fillLibraryCell(TableViewCell& cell, int index);
  // Keeps the row where the player scrolled it.
  void drawLibrary();
  void libraryTouched(int index);
  void clearAll();
  void hit(const CardPtr& card);
  void tapLine(int line);
  void refuse(const Verdict& refused, int line);
  void leave();
  // Its place in the row as drawn.
  int libraryIndex(const CardPtr& card) const;
  DeckCell* libraryCell(int index) const;
  void placed(int from_index, int line, int slot);
  void flyToSlot(Vec2 start, int line, int slot);
  // The slot's hero goes up in smoke; the line is drawn again when it has gone.
  void vanishFrom(int line, int slot);
  static void playOn(HeroFrame* frame, std::string_view layout);

  DefenceViewArgs args_{};
  std::array<ScrollHeroFrameList<>*, DEFENCE_LINES> lines_{};
  Bound<TableView> library_{this, "Panel_Library"};
  std::optional<ResInfoData> line_up_;
  CardPtr selected_;
  std::optional<Press> press_;
};

}  // namespace tarvo::map
