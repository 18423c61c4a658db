// The guide's saved progress, and what models ask of the guide. The guide itself leads the player over the screens
// (ui/guide); the models reach it through this base, which is all that runs where no screen is.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string_view>

#include "base/lifetime.h"

namespace tarvo {

class NewbieGuide : public Owner {
 public:
  virtual ~NewbieGuide() = default;

  // (last main section + 1) + 1000 * last chain section; 0 is nothing saved.
  int toBin() const;
  void fromBin(int value);
  // Bit k: optional section 101 + k is done.
  std::uint32_t toOptionalBin() const;
  void fromOptionalBin(std::uint32_t mask);
  // No main section was ever saved: the player has not fought the opening battle.
  bool isNewBier() const { return section_id_ < 0; }
  // Makes `id` the last main section done, and tells the server.
  void save(int id);

  virtual bool isActive() const { return false; }
  virtual void manualDelay(int /*ticks*/) {}
  // A guided battle was lost or left; a won one changes nothing.
  virtual void doPveFailed() {}
  void doPveSucces() {}
  // Ends every running section at once, and sets touches free; followed by renewGuide().
  virtual void exitGuide() {}
  // While a pointer step on a button is shown, only that button's taps count.
  virtual bool allowsTap(std::string_view /*node_name*/) const { return true; }

 protected:
  void sendProgress(int value) const;
  // The server's progress has come in.
  virtual void onProgressLoaded() {}
  virtual void onOptionalLoaded() {}

  int section_id_ = -1;
  int section_shangzhen_id_ = 0;
  std::set<int> optional_finish_list_;
};

// The one guide; renewGuide() replaces it with a fresh one, made as the screens have said.
NewbieGuide& newbieGuide();
void renewGuide();
void setNewbieGuideMaker(std::function<std::unique_ptr<NewbieGuide>()> maker);

// Where the login leads.
bool isNewBier();
bool isNewbieMapCompleted();

}  // namespace tarvo
