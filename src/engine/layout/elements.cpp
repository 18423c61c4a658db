/*
 * Maps the element names of a layout to factories, each of which makes a node and gives it the
 * attributes that belong to its type. Name, placement and children are not handled here: Layouts
 * applies them to the node that a factory returns. The shared readers build on one another: a
 * table reads scrolling, which reads the background, which reads the fit. An attribute that nobody
 * asks for is later reported as unknown, so a factory should ask just for what its node can use.
 */
#include "engine/layout/elements.h"

#include "engine/layout/layout.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "engine/widgets/button.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/loading_bar.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text_field.h"

namespace tarvo {
namespace {

struct Flip {
  bool x = false;
  bool y = false;
};

// An absent or malformed value means no flip at all; a malformed one has been logged by then.
Flip readFlip(const Element& element) {
  return element.choice<Flip>("flip", {{"x", {true, false}}, {"y", {false, true}}, {"xy", {true, true}}})
      .value_or(Flip{});
}

void readFit(const Element& element, Panel& panel) {
  using enum Fit;
  const auto fit = element.choice<Fit>(
      "fit", {{"contain", CONTAIN}, {"cover", COVER}, {"stretch", STRETCH}, {"slice", SLICE}, {"tile", TILE}});
  // The fit and the flip are set even when nothing is written, so they replace whatever the panel
  // had before.
  panel.setFit(fit.value_or(AUTO));
  const Flip flip = readFlip(element);
  panel.setFlipped(flip.x, flip.y);
}

// Serves both `align` and `justify`. The words for the horizontal and the vertical direction share
// their values, so "left" and "top" are the same here, and the caller need not know which way the
// box flows.
std::optional<Box::Align> readAlign(const Element& element, std::string_view name) {
  using enum Box::Align;
  return element.choice<Box::Align>(name, {{"left", START},
                                           {"top", START},
                                           {"center", CENTER},
                                           {"right", END},
                                           {"bottom", END},
                                           {"between", BETWEEN},
                                           {"around", AROUND}});
}

Box::Rules readRules(const Element& element, Box::Flow flow) {
  return {.flow = flow,
          .gap = element.pair("gap").value_or(Vec2{}),
          .padding = readInsets(element, "padding").value_or(Insets{}),
          .align = readAlign(element, "align").value_or(Box::Align::CENTER),
          .justify = readAlign(element, "justify").value_or(Box::Align::START),
          .columns = flow == Box::Flow::GRID ? element.integer("columns").value_or(1) : 1};
}

template <class T>
NodePtr makePanel(const Element& element) {
  auto panel = makeNode<T>();
  readBackground(element, *panel);
  return panel;
}

// The flow is a template argument, so that each flow yields a plain function that can be
// registered as a factory.
template <Box::Flow FLOW>
NodePtr makeBox(const Element& element) {
  auto box = makeNode<Box>();
  box->setRules(readRules(element, FLOW));
  readBackground(element, *box);
  return box;
}

// Returns the concrete type instead of a NodePtr, because makeRadialProgress goes on to call
// setters of the dial.
template <class T>
std::shared_ptr<T> makeSprite(const Element& element) {
  auto sprite = makeNode<T>(element.string("image"));
  const Flip flip = readFlip(element);
  sprite->setFlippedX(flip.x);
  sprite->setFlippedY(flip.y);
  return sprite;
}

NodePtr makeRadialProgress(const Element& element) {
  auto dial = makeSprite<RadialProgress>(element);
  dial->setPercent(element.number("percent").value_or(100));
  dial->setClockwise(element.flag("clockwise").value_or(true));
  return dial;
}

template <class T>
NodePtr makeFromFile(const Element& element) {
  const std::string file = element.string("file");
  // The constructor gets a view of a local string, which ends with this function.
  return makeNode<T>(std::string_view(file));
}

std::optional<VAlign> readVerticalAlignment(const Element& element) {
  return element.choice<VAlign>("valign",
                                {{"top", VAlign::TOP}, {"center", VAlign::CENTER}, {"bottom", VAlign::BOTTOM}});
}

// The text goes straight into the constructor here, unlike in makeText, where it follows after
// placement.
NodePtr makeRichText(const Element& element) {
  auto text = makeNode<RichText>(element.text, readTextStyle(element));
  text->setAlignment(readHorizontalAlignment(element).value_or(HAlign::LEFT),
                     readVerticalAlignment(element).value_or(VAlign::CENTER));
  return text;
}

// Its words are set once it has its name and size, which decide how they are fitted.
NodePtr makeText(const Element& element) {
  auto text = makeNode<Text>("", readTextStyle(element));
  text->setAlignment(readHorizontalAlignment(element).value_or(HAlign::LEFT),
                     readVerticalAlignment(element).value_or(VAlign::CENTER));
  if (element.flag("shrink").value_or(false)) text->setOverflow(Overflow::SHRINK);
  // Set after SHRINK, so with both flags true ELLIPSIS is the last to be set.
  if (element.flag("ellipsis").value_or(false)) text->setOverflow(Overflow::ELLIPSIS);
  if (const auto width = element.number("max-width")) text->setMaxWidth(*width);
  return text;
}

NodePtr makeNumberLabel(const Element& element) {
  // Without `characters` the label takes the set that a default NumberFont has.
  const NumberFont font{element.string("image"), element.string("characters", NumberFont{}.characters),
                        element.number("spacing").value_or(0)};
  return makeNode<NumberLabel>(font, element.text);
}

NodePtr makeButton(const Element& element) {
  auto button = makeNode<Button>();
  button->setImages({element.string("image"), element.string("pressed-image"), element.string("disabled-image"),
                     element.string("selected-image")});
  // The fit and flip go to the face of the button. readBackground is not used, so `fill` on a
  // Button counts as an unknown attribute.
  readFit(element, button->face());
  button->title().setStyle(readTextStyle(element));
  button->setTitle(element.text);
  // Set only when written, so the button otherwise keeps its own press scale. The settings below
  // are given a default here instead.
  if (const auto zoom = element.number("press-scale")) button->setPressScale(*zoom);
  button->setLip(element.number("lip").value_or(0));
  button->setToggles(element.flag("toggles").value_or(false));
  button->setSelected(element.flag("selected").value_or(false));
  return button;
}

NodePtr makeLoadingBar(const Element& element) {
  using enum LoadingBar::From;
  auto bar = makeNode<LoadingBar>(element.string("image"));
  // Only the word "none" leaves the image of the bar unset. An absent `track` passes an empty name
  // to setImage.
  if (const std::string track = element.string("track"); track != "none") bar->setImage(track);
  bar->setPadding(element.number("padding").value_or(0));
  bar->setPercent(element.number("percent").value_or(100));
  bar->setDirection(
      element.choice<LoadingBar::From>("from", {{"left", LEFT}, {"right", RIGHT}, {"bottom", BOTTOM}, {"top", TOP}})
          .value_or(LEFT));
  return bar;
}

NodePtr makeTextField(const Element& element) {
  using enum TextField::Mode;
  auto field = makeNode<TextField>(readTextStyle(element));
  // Both this and readTextStyle know `bottom-color`: it colors the text, and with a `fill` it also
  // ends the gradient behind it.
  readBackground(element, *field);
  field->setMode(
      element.choice<TextField::Mode>("mode", {{"multi-line", MULTI_LINE}, {"numeric", NUMERIC}, {"email", EMAIL}})
          .value_or(SINGLE_LINE));
  field->setMasked(element.flag("masked").value_or(false));
  field->setMasksTags(element.flag("mask-tags").value_or(false));
  field->setMaxLength(element.integer("max-length").value_or(0));
  field->setPadding(element.number("padding").value_or(0));
  field->setAlignment(readHorizontalAlignment(element).value_or(HAlign::LEFT));
  if (const auto color = element.color("placeholder-color")) field->setPlaceholderColor(*color);
  // The text inside the element is the placeholder; what the field contains at first comes from
  // `value`. It is set last, when mode, masking and maximum length are in place.
  field->setPlaceholder(element.text);
  field->setText(element.string("value"));
  return field;
}

NodePtr makeScrollView(const Element& element) {
  auto view = makeNode<ScrollView>(readDirection(element).value_or(ScrollDirection::VERTICAL));
  readScrolling(element, *view);
  // A single number makes a square: "300" gives 300 by 300.
  if (const auto size = element.pair("content-size")) view->setContentSize({size->x, size->y});
  return view;
}

NodePtr makeListView(const Element& element) {
  auto list = makeNode<ListView>(readDirection(element).value_or(ScrollDirection::VERTICAL));
  readScrolling(element, *list);
  // Writing `columns` turns the list into a grid. Otherwise the flow that the new list gave its
  // content is kept, since setRules replaces the rules as a whole.
  list->content().setRules(readRules(element, element.has("columns") ? Box::Flow::GRID : list->content().rules().flow));
  return list;
}

NodePtr makePageView(const Element& element) {
  // Pages run horizontally by default, whereas the scroll and list views run vertically.
  auto pages = makeNode<PageView>(readDirection(element).value_or(ScrollDirection::HORIZONTAL));
  readScrolling(element, *pages);
  return pages;
}

NodePtr makeTableView(const Element& element) {
  auto table = makeNode<TableView>();
  readTable(element, *table);
  return table;
}

}  // namespace

// What is not written keeps the default of TextStyle or means none. Sizes are forced into range
// without a message: a font-size of 0 becomes 1 and one of 1000 becomes 400, while an outline lies
// between 0 and 16.
TextStyle readTextStyle(const Element& element) {
  TextStyle style;
  if (const std::string* font = element.find("font")) style.font = *font;
  style.size = std::clamp(element.number("font-size").value_or(style.size), 1.0, 400.0);
  style.color = element.color("color").value_or(style.color);
  // Stays empty when absent, so that a style without a second color can be told from one with it.
  style.bottom_color = element.color("bottom-color");
  style.outline = std::clamp(element.number("outline").value_or(0), 0.0, 16.0);
  style.outline_color = element.color("outline-color").value_or(style.outline_color);
  style.shadow_offset = element.pair("shadow").value_or(Vec2{});
  style.line_spacing = element.number("line-spacing").value_or(0);
  style.underline = element.flag("underline").value_or(false);
  return style;
}

std::optional<HAlign> readHorizontalAlignment(const Element& element) {
  return element.choice<HAlign>("align",
                                {{"left", HAlign::LEFT}, {"center", HAlign::CENTER}, {"right", HAlign::RIGHT}});
}

std::optional<Insets> readInsets(const Element& element, std::string_view name) {
  const std::vector<double> sides = element.numbers(name);
  // A wrong count is logged, but insets are still made from the numbers there are.
  if (sides.size() == 3 || sides.size() > 4) element.reportBadValue(name);
  // Must come before the lambda is used, which would otherwise take a remainder by zero.
  if (sides.empty()) return std::nullopt;
  // Indices wrap around: "10,20" gives 10 for top and bottom (0 and 2) and 20 for right and left
  // (1 and 3).
  const auto side = [&sides](size_t index) { return sides[index % sides.size()]; };
  return Insets{.left = side(3), .top = side(0), .right = side(1), .bottom = side(2)};
}

// Gives no default, because the callers differ in theirs.
std::optional<ScrollDirection> readDirection(const Element& element) {
  using enum ScrollDirection;
  return element.choice<ScrollDirection>("direction",
                                         {{"vertical", VERTICAL}, {"horizontal", HORIZONTAL}, {"both", BOTH}});
}

void readBackground(const Element& element, Panel& panel) {
  if (const std::string* image = element.find("image"); image && *image != "none") panel.setImage(*image);
  readFit(element, panel);
  // A `fill` alone is a gradient between two equal colors. `bottom-color` is looked up only when
  // there is a fill.
  if (const auto fill = element.color("fill")) panel.setGradient(*fill, element.color("bottom-color").value_or(*fill));
}

// The three flags are passed on only when written, so each kind of view keeps its own defaults.
void readScrolling(const Element& element, ScrollView& view) {
  readBackground(element, view);
  if (const auto bounces = element.flag("bounce")) view.setBounceEnabled(*bounces);
  if (const auto glides = element.flag("glide")) view.setGlideEnabled(*glides);
  if (const auto shown = element.flag("scroll-bar")) view.setScrollBarEnabled(*shown);
}

void readTable(const Element& element, TableView& table) {
  readScrolling(element, table);
  // Writing `rows` implies a horizontal table, but a written `direction` comes after it and wins.
  // The direction has to be settled before the lanes are read, because it decides their attribute:
  // a table that is not horizontal uses `columns`.
  if (element.has("rows")) table.setDirection(ScrollDirection::HORIZONTAL);
  if (const auto direction = readDirection(element)) table.setDirection(*direction);
  // Starts from the present rules, so what the element leaves out stays as it was in the table.
  TableRules rules = table.rules();
  const std::string_view lanes = table.direction() == ScrollDirection::HORIZONTAL ? "rows" : "columns";
  // "auto" is tested first, since integer() would log it as a bad value.
  rules.lanes = element.string(lanes) == "auto" ? TableRules::FIT : element.integer(lanes).value_or(rules.lanes);
  if (const auto size = element.pair("cell-size")) rules.cell_size = {size->x, size->y};
  rules.cell_scale = element.number("cell-scale").value_or(rules.cell_scale);
  rules.gap = element.pair("gap").value_or(rules.gap);
  rules.padding = readInsets(element, "padding").value_or(rules.padding);
  rules.centered = element.flag("centered").value_or(rules.centered);
  table.setRules(rules);
}

// Layouts compares some of these names itself: "Text" gets its words late, "Layer" fills its room,
// and "Sprite" and "Image" are anchored differently as roots. Renaming one here means changing it
// there too.
void registerStandardElements(Layouts& layouts) {
  layouts.registerElement("Node", [](const Element&) { return makeNode<Widget>(); });
  layouts.registerElement("Layer", makePanel<Panel>);
  layouts.registerElement("Panel", makePanel<Panel>);
  layouts.registerElement("Image", makePanel<Image>);
  layouts.registerElement("Row", makeBox<Box::Flow::ROW>);
  layouts.registerElement("Column", makeBox<Box::Flow::COLUMN>);
  layouts.registerElement("Grid", makeBox<Box::Flow::GRID>);
  layouts.registerElement("Sprite", makeSprite<Sprite>);
  layouts.registerElement("RadialProgress", makeRadialProgress);
  layouts.registerElement("Particles", makeFromFile<ParticleEmitter>);
  layouts.registerElement("TileMap", makeFromFile<TileMap>);
  layouts.registerElement("Text", makeText);
  layouts.registerElement("RichText", makeRichText);
  layouts.registerElement("NumberLabel", makeNumberLabel);
  layouts.registerElement("Button", makeButton);
  layouts.registerElement("LoadingBar", makeLoadingBar);
  layouts.registerElement("TextField", makeTextField);
  layouts.registerElement("ScrollView", makeScrollView);
  layouts.registerElement("ListView", makeListView);
  layouts.registerElement("PageView", makePageView);
  layouts.registerElement("TableView", makeTableView);
}

}  // namespace tarvo
