// The registration of the pub's screens, which lie in several files.
#pragma once

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::pub {

void registerDrawLayers(ViewRegistry& views);

}  // namespace tarvo::pub
