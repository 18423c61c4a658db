// The notice for returning testers, which one account channel shows for a while. It asks nothing of the server.
#pragma once

#include "frame/facade.h"

namespace tarvo {

class ClossedBetaTestProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.ClossedBetaTestProxy";

  bool isActivityOpen() const;
  void openActivityLayer() const;
  void openActicityDetailLayer() const;
};

inline ClossedBetaTestProxy& retrieveClossedBetaTestProxy() { return retrieveProxy<ClossedBetaTestProxy>(); }

}  // namespace tarvo
