#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/text.h"
#include "frame/verdict.h"
#include "models/map/res_info.h"
#include "models/map/routes.h"
#include "ui/cards/hero_frame.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/view.h"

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
  static constexpr ViewTraits TRAITS{.layout = "map/ResAdjustPreviewLayer.csb", .singleton = true, .full_screen = true};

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

// A hero of the editor's library: it stays lit while it is the chosen one.
class LibraryFrame final : public HeroFrame {
 public:
  using IsChosen = std::function<bool(const CardPtr&)>;
  void chooseWith(IsChosen is_chosen) { is_chosen_ = std::move(is_chosen); }
  void setData(const CardPtr& unit);
  bool isLit() const { return lit_; }

 private:
  void setLit(bool lit);
  IsChosen is_chosen_;
  bool lit_ = false;
};

class ResAdjustLayer final : public DialogView<DefenceViewArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/ResAdjustScene.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override;
  void startView(const DefenceViewArgs& args) override;
  void redraw();
  void drawLine(int line);
  void drawCost(int line);
  // Keeps the library where the player scrolled it.
  void drawLibrary();
  void select(const CardPtr& card);
  void hit(const CardPtr& card);
  void tapLine(int line);
  void refuse(const Verdict& refused, int line);
  void leave();
  // Its place in the library as drawn.
  int libraryIndex(const CardPtr& card) const;
  void placed(int from_index, int line, CardPtr card);
  void flyToSlot(Vec2 start, int line, const CardPtr& card);
  // The slot's hero goes up in smoke; the line is drawn again when it has gone.
  void vanishFrom(int line, int slot);
  static void playOn(HeroFrame* frame, std::string_view layout);
  void listenForLongPress(HeroFrame& frame);

  DefenceViewArgs args_{};
  std::array<ScrollHeroFrameList<>*, DEFENCE_LINES> lines_{};
  ScrollHeroFrameList<LibraryFrame, CardPtr>* library_ = nullptr;
  std::optional<ResInfoData> line_up_;
  CardPtr selected_;
  int press_ = 0;      // counts the presses on library heroes, and their ends
  bool held_ = false;  // the last press lasted long enough for the details
};

}  // namespace tarvo::map
