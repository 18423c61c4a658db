#pragma once

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::bag {

void registerUseLayers(ViewRegistry& views);

}  // namespace tarvo::bag
