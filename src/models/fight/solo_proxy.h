// Duels between friends and union members. For now it keeps whether a duel may be offered: not while a battle loads or
// runs, so that an invitation never lands in the middle of one.
#pragma once

#include "frame/facade.h"

namespace tarvo {

class SoloProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.SoloProxy";

  bool canSolo() const { return can_solo_; }
  void setCanSolo(bool can_solo) { can_solo_ = can_solo; }

 private:
  bool can_solo_ = true;
};

inline SoloProxy& retrieveSoloProxy() { return retrieveProxy<SoloProxy>(); }

}  // namespace tarvo
