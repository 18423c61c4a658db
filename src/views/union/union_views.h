#pragma once

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::unions {

void registerJoinLayers(ViewRegistry& views);
void registerScene(ViewRegistry& views);

}  // namespace tarvo::unions
