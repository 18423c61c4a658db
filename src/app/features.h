// Lists every feature of features.inc in the feature registry, and has each built one register its views and declare
// itself.
#pragma once

namespace tarvo {

void registerFeatures();

}  // namespace tarvo
