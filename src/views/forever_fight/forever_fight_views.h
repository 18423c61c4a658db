#pragma once

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::forever_fight {

// The battle's scene with its panel and pause dialog, the blessing choice and the result.
void registerFightViews(ViewRegistry& views);
// The timed activity's ranking and supply gifts.
void registerActivityLayer(ViewRegistry& views);

}  // namespace tarvo::forever_fight
