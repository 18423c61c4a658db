/*
 * Maps each route's path to the class that serves it and opens views on COMMAND_START_VIEW. A
 * request goes through execute() to newUIView(), which makes the view, and then to its
 * startWith().
 */
#include "ui/view_registry.h"

#include "base/log.h"
#include "base/runtime.h"
#include "config/client_localize.h"
#include "frame/prompts.h"
#include "models/screens/ui_manager_proxy.h"

namespace tarvo {

ViewRegistry& viewRegistry() { return service<ViewRegistry>(); }

ViewRegistry::ViewRegistry() {
  facade().registerCommand(COMMAND_START_VIEW, *this, [this](const ViewRequest& request) { execute(request); });
}

void ViewRegistry::insert(std::string_view path, Entry entry) {
  // The first registration stays in force; a second one is only logged.
  if (!entries_.emplace(path, std::move(entry)).second) logError("Two views are registered for {}", path);
}

void ViewRegistry::setVariants(std::string_view path,
                               std::function<std::vector<std::pair<std::string, std::any>>()> variants) {
  const auto entry = entries_.find(path);
  // The route has to be added before its variants.
  if (entry == entries_.end()) return logError("Gallery variants for {}, which is not registered", path);
  entry->second.variants = std::move(variants);
}

std::shared_ptr<ViewBase> ViewRegistry::newUIView(std::string_view path, ViewOptions options) const {
  const auto entry = entries_.find(path);
  if (entry == entries_.end()) return nullptr;
  // A singleton counts as open from its onEnter() to its onExit(), not from its creation.
  if (entry->second.traits->singleton && retrieveUIManagerProxy().isSingletonOpen(path)) {
    logInfo("Try open dup view:{}", path);
    return nullptr;
  }
  // Overrides any path in the options, so the view reports itself under the key it was found by.
  options.path = path;
  return entry->second.make(std::move(options));
}

void ViewRegistry::execute(const ViewRequest& request) const {
  if (request.new_view_path.empty()) return;
  if (!entries_.contains(request.new_view_path)) {
    // A feature still to come: its route is known, and the player is told so.
    logInfo("{} is not open yet", request.new_view_path);
    return floatMsg(tr("VIEW_NOT_OPEN_YET"));
  }
  // Null here means an open singleton. This pointer is local, so a view that declines to show
  // itself, and is held nowhere else, is destroyed at once.
  if (const auto view = newUIView(request.new_view_path)) view->startWith(request.args);
}

}  // namespace tarvo
