// A highlight's row, as the ranked and the drafting highlights both show it: each side's head, name and server, the
// winner's flag, the rank and stage (not in drafting), the lord and the first eight cards of the deck.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/constants.h"
#include "ui/view_base.h"

namespace tarvo::qualifying {

struct ReplayCard {
  int unit_id = 0;
  int step = 0;  // gradation
};

// How a highlight's card is framed: a magic card by its unit's quality, a hero by its gradation.
GradationQuality replayCardQuality(const ReplayCard& card);

// A card of a highlight's deck, or an empty slot.
class QualifyingReplayHero final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/QualifyingReplayHero.csb"};

  void setData(std::optional<ReplayCard> card);
  bool isMagic() const;
  int quality() const { return look_.quality; }
  int subQuality() const { return look_.sub_quality; }

 private:
  void showParts(bool shown);

  ReplayCard card_;
  GradationQuality look_{};
};

struct ReplayRowSide {
  std::int64_t uid = 0;
  std::string name;
  int server_id = 0;
  int image = 0;            // the packed head; 0 for none
  std::string icon;         // the hero head shown without one
  std::optional<int> rank;  // none in drafting: rank, label and stage are hidden
  int stage = 1;
  int lord_hero_id = 0;  // 0: the lord's picture stays as it is
  std::vector<ReplayCard> cards;
};

// Fills side 1 or 2 of a row laid out as rank_arena's ReplayRow.
void showReplaySide(ViewBase& row, int side, const ReplayRowSide& player, std::int64_t winner);
// The row's match length.
void showReplayDuration(ViewBase& row, int seconds);

}  // namespace tarvo::qualifying
