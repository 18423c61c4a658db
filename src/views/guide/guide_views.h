/*
 * Declares the guide's registrars; they take the registry by reference, so a forward declaration
 * suffices.
 */
#pragma once

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::guide {

void registerStory(ViewRegistry& views);
void registerPointers(ViewRegistry& views);
void registerLessons(ViewRegistry& views);

}  // namespace tarvo::guide
