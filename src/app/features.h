// Makes the views of every feature in features.inc known to the view registry.
#pragma once

namespace tarvo {

void registerFeatures();

}  // namespace tarvo
