/*
 * Lets registerViews add the trial's screens, defined in separate sources, to one registry.
 */
#pragma once

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::trial {

void registerTrialScene(ViewRegistry& views);
void registerTrialInfoLayer(ViewRegistry& views);
void registerTrialFightScene(ViewRegistry& views);

}  // namespace tarvo::trial
