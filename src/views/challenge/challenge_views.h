#pragma once

namespace tarvo {
class ViewRegistry;
}  // namespace tarvo

namespace tarvo::challenge {

void registerDialogViews(ViewRegistry& views);

}  // namespace tarvo::challenge
