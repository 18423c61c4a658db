// The pages of the card detail scene. Each is made the first time it is shown, then only hidden and updated.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/unit/property.h"
#include "battle/unit/unit_data.h"
#include "battle/unit/unit_record.h"
#include "ui/view.h"

namespace tarvo {
class Image;
class Verdict;
}  // namespace tarvo

namespace tarvo::card {

// What a page may ask of the scene that holds it.
class CardPageHost {
 public:
  virtual void hideAllPage() = 0;
  virtual void showAndUpdateProtertyPage() = 0;
  virtual void showAndUpdateBiographyLayer() = 0;

 protected:
  ~CardPageHost() = default;
};

class CardPage : public ViewBase {
 public:
  // As large as the scene's content panel.
  void doLayerSize(Size size);
  // Redraws when the card differs from the one shown, or when forced.
  virtual void updateLayer(const CardPtr& unit, bool force) = 0;

 protected:
  bool takesCard(const CardPtr& unit, bool force);

  CardPtr unit_data_;
};

// Floats why an upgrade was refused; the model has already offered the way to an item that is short.
void floatRefusal(const Verdict& verdict);

// "Attack+12" and the like, for each property that rose from `old` to `unit`, in the property page's order.
std::vector<std::string> propertyGainTexts(const UnitDataParam& old, const UnitData& unit);

// The gains of an upgrade floating up over a node one after another, each starting as the one before fades.
class PropertyFloats : public Owner {
 public:
  // Floats the properties that rose from `old` to `unit` over `anchor`, after those still waiting.
  void queue(Node& anchor, const UnitDataParam& old, const UnitData& unit);
  // Drops those still waiting; the one on the screen fades alone.
  void clear();

 private:
  void next();

  Node* anchor_ = nullptr;
  std::vector<std::string> waiting_;
  bool floating_ = false;
  int chain_ = 0;
};

std::shared_ptr<CardPage> makePropertyPage(CardPageHost& host);
std::shared_ptr<CardPage> makeBiographyPage(CardPageHost& host);
std::shared_ptr<CardPage> makeSkillPage();
std::shared_ptr<CardPage> makeExclusivePage();
std::shared_ptr<CardPage> makeTipsPage();
std::shared_ptr<CardPage> makeGradationPage();
// A magic card shows this page alone; its button leads to the magic college, which raises the card.
std::shared_ptr<CardPage> makeMagicPropertyPage();

// The skill page starts on its first skill at every showing.
void selectFirstSkill(CardPage& skill_page);
// A rune's readiness to advance on its flag: ready, short of what hero battles yield, or hidden; it bobs for ever.
// Whether the rune is ready.
bool drawRuneFlag(Image& flag, const Rune& rune);

// Slots 1 to 4 that gained levels play their strengthening; only the gradation page has runes.
void playRuneUpEffect(CardPage& gradation_page, const std::array<int, 4>& flags);

}  // namespace tarvo::card
