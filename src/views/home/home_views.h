/*
 * Declares the functions through which each smaller town screen adds its views to the registry it
 * is given.
 */
#pragma once

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::home {

void registerCastleFallLayer(ViewRegistry& views);
void registerFightModeLayer(ViewRegistry& views);
void registerPortalLayer(ViewRegistry& views);
void registerResourceTips(ViewRegistry& views);
void registerServerTestLayer(ViewRegistry& views);

}  // namespace tarvo::home
