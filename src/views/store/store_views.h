/*
 * Lets the store's registration add the VIP notice through one function.
 */
#pragma once

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::store {

void registerVipViews(ViewRegistry& views);

}  // namespace tarvo::store
