/*
 * Packs the guide's progress into numbers for the server and back, and holds the one guide object
 * that the models reach. The object is made on first use by the registered maker, or as a plain
 * NewbieGuide when there is none, and renewGuide() swaps it for a new one.
 */
#include "models/guide/newbie_guide.h"

#include "base/runtime.h"
#include "base/scheduler.h"
#include "models/guide/guide_section.h"
#include "models/guide/newbie_map_proxy.h"
#include "models/player_info/player_info_proxy.h"

namespace tarvo {
namespace {

constexpr int CHAIN_FACTOR = 1000;
constexpr int MASK_BITS = 32;

struct GuideSlot {
  std::function<std::unique_ptr<NewbieGuide>()> maker;
  std::shared_ptr<NewbieGuide> guide;

  std::shared_ptr<NewbieGuide> make() const { return maker ? maker() : std::make_unique<NewbieGuide>(); }
};

}  // namespace

int NewbieGuide::toBin() const { return section_id_ + 1 + CHAIN_FACTOR * section_shangzhen_id_; }

void NewbieGuide::fromBin(int value) {
  if (value == 0) return;
  // 203005 splits into chain section 203 and main section 4, since the main part is stored one
  // higher. 203000 gives -1, so the player still counts as new.
  section_shangzhen_id_ = value / CHAIN_FACTOR;
  section_id_ = value % CHAIN_FACTOR - 1;
  onProgressLoaded();
}

std::uint32_t NewbieGuide::toOptionalBin() const {
  std::uint32_t mask = 0;
  for (const int id : optional_finish_list_) {
    // Section 103 sets bit 2, worth 4. From 133 on an id has no bit and is left out of the mask.
    if (id - FIRST_OPTIONAL_SECTION < MASK_BITS) mask |= std::uint32_t{1} << (id - FIRST_OPTIONAL_SECTION);
  }
  return mask;
}

void NewbieGuide::fromOptionalBin(std::uint32_t mask) {
  optional_finish_list_.clear();
  for (int bit = 0; bit < MASK_BITS; ++bit) {
    if (mask & (std::uint32_t{1} << bit)) optional_finish_list_.insert(FIRST_OPTIONAL_SECTION + bit);
  }
  onOptionalLoaded();
}

void NewbieGuide::save(int id) {
  section_id_ = id;
  sendProgress(toBin());
}

void NewbieGuide::sendProgress(int value) const { retrievePlayerInfoProxy().reqSetGuideMsg(value); }

NewbieGuide& newbieGuide() {
  GuideSlot& slot = service<GuideSlot>();
  if (!slot.guide) slot.guide = slot.make();
  return *slot.guide;
}

void renewGuide() {
  GuideSlot& slot = service<GuideSlot>();
  // The old guide may be running a handler: it goes at the end of the frame, like a removed node.
  const std::shared_ptr<NewbieGuide> old = std::exchange(slot.guide, slot.make());
  if (!old) return;
  old->dropCallbacks();
  scheduler().releaseLater(old);
}

void setNewbieGuideMaker(std::function<std::unique_ptr<NewbieGuide>()> maker) {
  // Takes effect at the next make: a guide already in the slot stays until renewGuide().
  service<GuideSlot>().maker = std::move(maker);
}

bool isNewBier() { return newbieGuide().isNewBier(); }

bool isNewbieMapCompleted() { return retrieveNewbieMapProxy().isCompleted(); }

}  // namespace tarvo
