/*
 * Turns a parsed XML layout into a tree that needs no theme any more. expand() first moves the
 * definitions among the root's children into the tables. Then unroll() walks the rest recursively,
 * filling in variables, testing conditions and putting what templates, repeats and slots make in
 * their place. Only after that does dress() merge styles and replace colour names, so both also
 * reach what templates made. A name that a theme lacks is looked up in its parent.
 */
#include "engine/layout/theme.h"

#include <algorithm>
#include <ranges>

#include "base/log.h"
#include "base/resources.h"

namespace tarvo {
namespace {

constexpr std::string_view LAYOUT_FOLDER = "UI_csd0/";
// Templates and styles can refer to themselves, directly or in a circle; these two limits end the
// recursion with an error.
constexpr int MAX_TEMPLATE_DEPTH = 16;
constexpr int MAX_STYLE_DEPTH = 8;
constexpr int MAX_REPEAT = 1000;

using Variables = std::map<std::string, std::string, std::less<>>;

// Replaces each {name} that is a variable; other braces stay.
std::string substitute(std::string_view text, const Variables& variables) {
  // Goes through the text once, so a value put in is not searched for braces again. With i = 3,
  // "row{i}_{x}" gives "row3_{x}" if x is no variable.
  std::string result;
  for (size_t open = text.find('{'); open != text.npos; open = text.find('{')) {
    const size_t close = text.find('}', open);
    if (close == text.npos) break;
    const auto variable = variables.find(text.substr(open + 1, close - open - 1));
    result += text.substr(0, open);
    result += variable != variables.end() ? std::string_view(variable->second) : text.substr(open, close - open + 1);
    text.remove_prefix(close + 1);
  }
  return result += text;
}

// A shell of `source` with its variables filled in.
Element fillIn(const Element& source, const Variables& variables) {
  Element element = source.shell();
  element.text = substitute(element.text, variables);
  for (Element::Attribute& attribute : element.attributes) attribute.value = substitute(attribute.value, variables);
  return element;
}

// "0" holds, and so does a {name} left in place because it is no variable.
bool holds(const std::string& condition) { return !condition.empty() && condition != "false"; }

bool isText(const Element& element) { return element.kind.ends_with("Text") || element.kind == "TextField"; }

}  // namespace

// What an element sees while it is unrolled. A repeat adds its counter to a copy; a template use
// starts a new scope.
struct Theme::Scope {
  Variables variables;
  const std::vector<Element>* slot = nullptr;  // the children given to the template being unrolled
  int depth = 0;
};

Result<Element> readElement(const Resources& resources, const std::string& path) {
  const std::optional<std::string> xml = resources.read(path);
  if (!xml) return Failure{fmt::format("{}: no such layout", path)};
  return Element::parse(*xml, path);
}

// "Main.csb" becomes "Main.xml", and then "UI_csd0/Main.xml" unless "Main.xml" exists.
std::string resolveLayoutPath(const Resources& resources, std::string_view path) {
  std::string file(path);
  if (file.ends_with(".csb")) file.replace(file.size() - 3, 3, "xml");
  if (file.starts_with(LAYOUT_FOLDER) || resources.exists(file)) return file;
  return std::string(LAYOUT_FOLDER) + file;
}

void Theme::import(const std::string& path) {
  const std::string file = resolveLayoutPath(resources_, path);
  // Noted before reading, so that themes importing each other come to an end.
  if (!imported_.insert(file).second) return;
  const Result<Element> root = readElement(resources_, file);
  if (!root) return logError("{}", root.error());
  for (const Element& child : root->children) {
    if (!define(child)) child.reportError("does not belong in a theme");
  }
}

// True for each kind that belongs in a theme, even if the definition is refused, so expand() drops
// it from the layout either way.
bool Theme::define(const Element& element) {
  if (element.kind == "Import") {
    import(element.string("file"));
    return true;
  }
  Definitions* table = element.kind == "Color"      ? &colors_
                       : element.kind == "Style"    ? &styles_
                       : element.kind == "Template" ? &templates_
                                                    : nullptr;
  if (!table) return false;
  Element definition = element;
  // The name leaves the stored copy, because the attributes that remain are a template's
  // parameters or what a style sets.
  const std::string name = definition.take("name").value_or("");
  if (name.empty() || !table->emplace(name, std::move(definition)).second) element.reportError("needs a unique name");
  return true;
}

// Looks in this theme first, so a layout's own definition hides a shared one of the same name.
const Element* Theme::lookUp(Definitions Theme::*table, std::string_view name) const {
  for (const Theme* theme = this; theme; theme = theme->parent_) {
    if (const auto found = (theme->*table).find(name); found != (theme->*table).end()) return &found->second;
  }
  return nullptr;
}

Element Theme::expand(Element root) {
  // Definitions are taken in before anything is unrolled, so a template can be used above the
  // place where it is written.
  std::erase_if(root.children, [this](const Element& child) { return define(child); });
  std::vector<Element> roots;
  unroll(root, Scope{}, roots);
  // A root that is a template or a repeat, or whose condition fails, can make no node or several.
  // A bare Node then stands in, so the caller still gets one root.
  if (roots.size() != 1) {
    root.reportError("must make exactly one root node");
    roots = {root.shell()};
    roots.front().kind = "Node";
    roots.front().attributes.clear();
  }
  dress(roots.front(), "");
  return std::move(roots.front());
}

void Theme::unroll(const Element& source, const Scope& scope, std::vector<Element>& out) const {
  Element element = fillIn(source, scope.variables);
  if (const auto condition = element.take("if"); condition && !holds(*condition)) return;
  if (const auto condition = element.take("unless"); condition && holds(*condition)) return;
  if (element.kind == "Slot") {
    // These children were already unrolled with the variables of the place that uses the template,
    // so they go in as they are.
    if (scope.slot) out.insert(out.end(), scope.slot->begin(), scope.slot->end());
    return;
  }
  // The children go along unfilled in `source`, since they need the counter of each round.
  if (element.kind == "Repeat") return unrollRepeat(element, source, scope, out);

  element.children = unrollChildren(source, scope);
  if (const Element* definition = lookUp(&Theme::templates_, element.kind)) {
    return unrollTemplate(*definition, std::move(element), scope, out);
  }
  out.push_back(std::move(element));
}

std::vector<Element> Theme::unrollChildren(const Element& source, const Scope& scope) const {
  std::vector<Element> children;
  for (const Element& child : source.children) unroll(child, scope, children);
  return children;
}

void Theme::unrollRepeat(const Element& repeat, const Element& source, const Scope& scope,
                         std::vector<Element>& out) const {
  const std::string each = repeat.string("each");
  // The items are views into `each`, which must live as long as the loop.
  const std::vector<std::string_view> items = splitWords(each, ',');
  const int count = std::min(repeat.integer("count").value_or(static_cast<int>(items.size())), MAX_REPEAT);
  const int from = repeat.integer("from").value_or(1);
  const std::string counter = repeat.string("var", "i");
  // The repeat itself does not reach the finished tree, so its leftover attributes are reported
  // here, after the reads above.
  repeat.reportUnreadAttributes();

  Scope inner = scope;
  for (int i = 0; i < count; ++i) {
    inner.variables[counter] = std::to_string(from + i);
    // With more rounds than items, the last item stays: "a,b" with a count of 3 gives a, b, b.
    if (static_cast<size_t>(i) < items.size()) inner.variables["item"] = items[i];
    for (const Element& child : source.children) unroll(child, inner, out);
  }
}

// The definition's attributes are the parameters; whatever else the use sets goes to the first element made.
void Theme::unrollTemplate(const Element& definition, Element use, const Scope& scope,
                           std::vector<Element>& out) const {
  if (scope.depth == MAX_TEMPLATE_DEPTH) return use.reportError("uses itself");
  // The caller's variables are left out; its values come in through the parameters, filled in
  // beforehand. `slot` points into `use`, which lives until this call returns.
  Scope inner{.variables = {{"text", use.text}}, .slot = &use.children, .depth = scope.depth + 1};
  for (const Element::Attribute& parameter : definition.attributes) {
    inner.variables[parameter.name] = use.take(parameter.name).value_or(parameter.value);
  }
  std::vector<Element> made = unrollChildren(definition, inner);
  if (made.empty()) return;
  for (Element::Attribute& attribute : use.attributes) made.front().set(attribute.name, std::move(attribute.value));
  std::ranges::move(made, std::back_inserter(out));
}

void Theme::dress(Element& element, std::string text_style) const {
  // An empty value counts as not set, so a style can supply it, and a template can pass on an
  // optional parameter whose default is empty.
  std::erase_if(element.attributes, [](const Element::Attribute& attribute) { return attribute.value.empty(); });
  // Must come before the merging, which adds attributes already marked as read.
  for (const Element::Attribute& attribute : element.attributes) attribute.read = false;

  const std::optional<std::string> own_style = element.take("style");
  mergeStyles(element, own_style.value_or(isText(element) ? text_style : ""), 0);
  // Comes after the named styles, so it fills only what they left open. It is looked up first
  // because mergeStyles() reports a missing style as an error.
  if (lookUp(&Theme::styles_, element.kind)) mergeStyles(element, element.kind, 0);
  // Taken after the merging, so a style can set it too.
  if (std::optional<std::string> style = element.take("text-style")) text_style = std::move(*style);
  if (element.kind == "Button" && !text_style.empty()) mergeStyles(element, text_style, 0);  // for its title

  // Follows the merging, so that colour names brought in by styles are replaced as well.
  for (Element::Attribute& attribute : element.attributes) {
    const bool takes_color = attribute.name.ends_with("color") || attribute.name == "tint" || attribute.name == "fill";
    const Element* color = takes_color ? lookUp(&Theme::colors_, attribute.value) : nullptr;
    if (color) attribute.value = color->string("value");
  }
  for (Element& child : element.children) dress(child, text_style);
}

// Adds the attributes that the element does not have yet; so later styles in `names` are merged first.
void Theme::mergeStyles(Element& element, std::string_view names, int depth) const {
  if (depth == MAX_STYLE_DEPTH) return element.reportError("has a style that is based on itself");
  const std::vector<std::string_view> words = splitWords(names, ' ');
  // For "a b" the order is b, what b is based on, then a and its bases; the first to set an
  // attribute wins.
  for (const std::string_view name : words | std::views::reverse) {
    const Element* style = lookUp(&Theme::styles_, name);
    if (!style) {
      element.reportError(fmt::format("has the unknown style \"{}\"", name));
      continue;
    }
    for (const Element::Attribute& attribute : style->attributes) {
      const bool present = std::ranges::count(element.attributes, attribute.name, &Element::Attribute::name) > 0;
      // A style may serve several kinds of element, so what it sets need not be read.
      if (!present && attribute.name != "style") element.attributes.push_back({attribute.name, attribute.value, true});
    }
    mergeStyles(element, style->string("style"), depth + 1);
  }
}

}  // namespace tarvo
