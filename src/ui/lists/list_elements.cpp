/*
 * Registers a maker for each list, menu and bar element under the element's name. A maker builds
 * its widget from the element's attributes and hands it back as a plain node, with a default
 * wherever an optional attribute is absent. The makers that go through makeScrolling also pass the
 * widget to readScrolling; the arc table and the two bars read only the attributes named in their
 * own makers.
 */
#include "ui/lists/list_elements.h"

#include "engine/layout/elements.h"
#include "engine/layout/layout.h"
#include "ui/lists/arc_table_view.h"
#include "ui/lists/custom_table_view.h"
#include "ui/lists/focus_scroll_view.h"
#include "ui/lists/page_scroll_view.h"
#include "ui/lists/tree_menu.h"
#include "ui/progress_bar.h"

namespace tarvo {
namespace {

// T is named by the caller and Args are deduced, so with no Args an instance takes just the
// element and can be registered directly, as for CustomTableView and TreeMenu.
template <class T, class... Args>
NodePtr makeScrolling(const Element& element, Args... args) {
  auto view = makeNode<T>(args...);
  readScrolling(element, *view);
  return view;
}

ScrollDirection acrossUnlessSaid(const Element& element) {
  return readDirection(element).value_or(ScrollDirection::HORIZONTAL);
}

NodePtr makeFocusScrollView(const Element& element) {
  return makeScrolling<FocusScrollView>(element, Size{}, element.number("cells").value_or(3),
                                        acrossUnlessSaid(element));
}

NodePtr makePageScrollView(const Element& element) {
  return makeScrolling<PageScrollView>(element, acrossUnlessSaid(element));
}

NodePtr makeArcTableView(const Element& element) {
  const ArcRules usual;
  // No attribute sets the radius of the wheel, so the fallback pair can rely on the default one of
  // ArcRules.
  const Vec2 ring = element.pair("touch-ring").value_or(Vec2{0, usual.radius});
  // begin and arc fall back to what ArcRules says, but cyclic and overscroll fall back to the
  // false and 0 written here, so new defaults for those two in ArcRules would not reach layouts.
  auto wheel = makeNode<ArcTableView>(ArcRules{.begin_angle = element.number("begin").value_or(usual.begin_angle),
                                               .visible_arc = element.number("arc").value_or(usual.visible_arc),
                                               .cyclic = element.flag("cyclic").value_or(false),
                                               .overscroll = element.number("overscroll").value_or(0)});
  wheel->setTouchRadius(ring.x, ring.y);
  // Installed only when span is given, so the dereference always finds a value. The lambda copies
  // it because it outlives this call, and it returns the same angle for each index.
  if (const auto span = element.number("span")) wheel->setTableCellAngleHandler([span](int) { return *span; });
  return wheel;
}

NodePtr makeProgressBar(const Element& element) {
  const std::string image = element.string("image");
  const std::string light = element.string("light");
  // The presence of cover picks the constructor; only that one takes Options.
  auto bar = element.has("cover") ? makeNode<ProgressBar>(image, element.string("cover"), light, ProgressBar::Options{})
                                  : makeNode<ProgressBar>(image, light);
  bar->setPercent(element.number("percent").value_or(0));
  return bar;
}

NodePtr makeHeroLoadingBar(const Element& element) {
  using enum HeroLoadingBar::Style;
  auto bar = makeNode<HeroLoadingBar>();
  const auto style = element.choice<HeroLoadingBar::Style>(
      "kind", {{"hp", HP_BAR}, {"hp-small", HP_SMALL_BAR}, {"energy", ENERGY_BAR}, {"energy-small", ENERGY_SMALL_BAR}});
  bar->setStyle(style.value_or(HP_BAR));
  bar->setValue(element.number("percent").value_or(0));
  return bar;
}

}  // namespace

void registerListElements(Layouts& layouts) {
  layouts.registerElement("CustomTableView", makeScrolling<CustomTableView>);
  layouts.registerElement("TreeMenu", makeScrolling<TreeMenu>);
  layouts.registerElement("FocusScrollView", makeFocusScrollView);
  layouts.registerElement("PageScrollView", makePageScrollView);
  layouts.registerElement("ArcTableView", makeArcTableView);
  layouts.registerElement("ProgressBar", makeProgressBar);
  layouts.registerElement("HeroLoadingBar", makeHeroLoadingBar);
}

}  // namespace tarvo
