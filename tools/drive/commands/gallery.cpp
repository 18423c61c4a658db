// Shortcuts to views and layouts that need no way there.
#include <fmt/ranges.h>

#include "base/resources.h"
#include "base/strings.h"
#include "config/art_constants.h"
#include "engine/layout/theme.h"
#include "engine/widgets/image.h"
#include "models/screens/ui_manager_proxy.h"
#include "tools/drive/screen.h"
#include "ui/view_registry.h"

namespace tarvo::drive {
namespace {

constexpr double SETTLE_SECONDS = 1.5;  // for entry animations, and the replies that a view waits for
// layout finds the preview of its last run by this name.
constexpr std::string_view PREVIEW_NAME = "LayoutPreview";

void openWith(const std::string& path, std::any args) {
  nameSamplePlayer();
  openView(ViewRequest{path, std::move(args)});
}

void openSample(const std::string& path, const ViewRegistry::Entry& entry) {
  if (!entry.sample) throw StepFailure(path + " has no sample arguments");
  openWith(path, entry.sample());
}

// By its whole path, or by the end of it when no other view's path ends so.
void open(Driver& driver, Words words) {
  driver.waitForApp();
  std::vector<std::string> matches;
  for (const auto& [path, entry] : viewRegistry().entries()) {
    // An exact path drops the partial matches gathered so far and ends the search, so it is never
    // ambiguous.
    if (path == words[0]) matches = {path};
    if (path == words[0]) break;
    // The dot makes the word match whole parts of a path: "Bag" finds "app.views.Bag" but not
    // "app.views.HandBag".
    if (path.ends_with("." + words[0])) matches.push_back(path);
  }
  if (matches.empty()) throw StepFailure("no such view is registered");
  if (matches.size() > 1) throw StepFailure(fmt::format("say which: {}", fmt::join(matches, ", ")));
  openSample(matches.front(), viewRegistry().entries().at(matches.front()));
  driver.stepFrame();
}

// A view that comes and goes by itself, such as a floating text, is caught while it is there.
void shootView(Driver& driver, const std::string& path, const std::any& args, const Path& file) {
  if (select(path).empty()) openWith(path, args);
  // The shared pointer keeps the view alive if it closes itself while settling, so that it can
  // still be asked whether it runs.
  const NodePtr view = waitForNode(driver, path, SETTLE_SECONDS).shared_from_this();
  driver.advance(SETTLE_SECONDS);
  // The view has already gone, so it is opened again and caught after 0.3 seconds instead of 1.5.
  if (!view->isRunning()) {
    openWith(path, args);
    driver.advance(SETTLE_SECONDS / 5);
  }
  driver.saveShot(file);
  driver.checkLog();
  // The current scene is left in place; another view is taken off its parent.
  if (dynamic_cast<ManagedView*>(view.get()) != retrieveUIManagerProxy().curScene()) view->removeFromParent();
}

// Each try closes what it opened, and a failure is kept for the end.
void tryShot(const std::string& name, std::string& failures, const std::function<void()>& shoot) {
  try {
    shoot();
  } catch (const StepFailure& failure) {
    failures += fmt::format("\n  {}: {}", name, failure.what());
  }
  retrieveUIManagerProxy().closeAllLayer();
}

void gallery(Driver& driver, Words words) {
  driver.waitForApp();
  const Path folder = words[0];
  // "app.views.bag.Main" is saved as "bag.Main.png".
  const auto file = [&](const std::string& name) { return folder / (replaceAll(name, "app.views.", "") + ".png"); };
  std::string failures;
  // The loop walks a copy of the entries, so it stays valid even if opening a view changes the
  // registry.
  for (const auto& [path, entry] : ViewRegistry::Entries(viewRegistry().entries())) {
    if (!entry.sample || (words.size() > 1 && path.find(words[1]) == path.npos)) continue;
    tryShot(path, failures, [&] { shootView(driver, path, entry.sample(), file(path)); });
    // Variants are shot only for a view that has a sample, and the filter looks at the view's
    // path, not at the variant's name.
    if (!entry.variants) continue;
    for (const auto& [name, args] : entry.variants()) {
      const std::string shown = path + "-" + name;
      tryShot(shown, failures, [&] { shootView(driver, path, args, file(shown)); });
    }
  }
  if (!failures.empty()) throw StepFailure("some views failed:" + failures);
}

void layout(Driver& driver, Words words) {
  driver.waitForApp();
  // The overlay outlasts a command, so the previous preview goes first and two never lie on top of
  // each other.
  director().overlay().removeChildByName(PREVIEW_NAME);
  auto& preview = director().overlay().add<Panel>(director().visibleSize());
  preview.setName(std::string(PREVIEW_NAME));
  preview.setFill(Color::rgb(0x28324a));
  const NodePtr root = loadLayout(words[0], preview.size());
  // With its anchor in the middle, the layout is centred whatever its own size.
  root->setAnchor({0.5, 0.5});
  root->setPosition(preview.center());
  preview.addChild(root);
  if (words.size() > 1) timelineOf(*root).play(words[1]);
}

void loadAllLayouts(Driver& driver, Words) {
  driver.waitForApp();
  for (const std::string_view folder : {UI_CSD_DIR, OLD_UI_CSD_DIR}) {
    for (const std::string& file : resources().list(folder.substr(0, folder.size() - 1))) {
      const Result<Element> root = readElement(resources(), file);
      // Only a file that reads as a Theme is passed over; one that cannot be read still goes to
      // loadLayout, so it is not skipped unnoticed.
      if (!root || root->kind != "Theme") loadLayout(file);
    }
  }
}

// open, gallery and layout read their first word untested, so it must be given; the bracketed
// second words are tested where they are used.
const Commands COMMANDS{
    {"open", "VIEW", open},
    {"gallery", "FOLDER [PART_OF_PATH]", gallery},
    {"layout", "FILE [ANIMATION]", layout},
    {"load-all-layouts", "", loadAllLayouts},
};

}  // namespace
}  // namespace tarvo::drive
