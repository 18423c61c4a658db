#pragma once

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::trial {

void registerTrialScene(ViewRegistry& views);
void registerTrialInfoLayer(ViewRegistry& views);

}  // namespace tarvo::trial
