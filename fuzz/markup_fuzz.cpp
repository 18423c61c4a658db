// Rich-text markup, as other players' names, chat and mail bring it: parsed, laid out at a width and recorded for
// drawing.
#include <cstdint>

#include "engine/director.h"
#include "engine/widgets/rich_text.h"
#include "fuzz/fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo;
  static fuzz::Guard guard;
  static const NodePtr scene = [] {
    NodePtr made = makeNode();
    director().runScene(made);
    return made;
  }();
  auto& text = scene->add<RichText>(std::string(fuzz::text(data, size)));
  text.setSize({size % 2 ? 320.0 : 0.0, 0});
  text.setPosition(600, 360);
  director().step(director().frameInterval());
  static_cast<void>(director().draw());
  text.reveal(text.length() / 2);
  static_cast<void>(text.plainText());
  static_cast<void>(text.linkAt(text.worldBox().center()));
  text.removeFromParent();
  director().step(0);
  guard.check();
  return 0;
}
