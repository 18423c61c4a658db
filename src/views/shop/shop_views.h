/*
 * Lets the shop's dialogs be registered through one call.
 */
#pragma once

#include "frame/route.h"
#include "models/shop/routes.h"

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::shop {

void registerDialogs(ViewRegistry& views);

}  // namespace tarvo::shop
