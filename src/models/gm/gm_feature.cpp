#include "models/gm/gm_feature.h"

#include "models/bag/bag_proxy.h"
#include "proto/gm.h"

namespace tarvo {

FeatureDeclaration gmFeature() {
  return {
      .gm = {.types = {pb::gm::CSGMOptType_Item}, .refetch = [](const GmChange&) { retrieveBagProxy().reqBagInfo(); }}};
}

}  // namespace tarvo
