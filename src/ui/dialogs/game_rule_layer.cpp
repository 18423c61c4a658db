/*
 * Reads a rule file, cuts it into labelled sections with nested items, and lays them out as
 * indented copies of one model line. The same splitter runs twice, first for labels with one
 * period and then, inside each section, for labels with two. A rule type without a config row
 * falls back to the path in the arguments, and the dialog stays closed if there is no name or no
 * file.
 */
#include "ui/dialogs/game_rule_layer.h"

#include "base/log.h"
#include "base/resources.h"
#include "config/config_reader.h"
#include "config/tables/rule_info_config.h"

namespace tarvo {
namespace {

bool isLabelCharacter(char c) { return (c >= '1' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The cast matters for UTF-8: where char is signed, the bytes of non-ASCII letters are negative
// and would be trimmed as control characters.
std::string withoutTrailingControls(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) < ' ') text.remove_suffix(1);
  return std::string(text);
}

// Offsets into the searched text: the newline before the label, where the previous section ends,
// and the first character after the periods. The label is a view, so that text must outlive the
// mark.
struct Mark {
  size_t line_break;
  std::string_view label;
  size_t text;
};

// The first line from `from` on that begins with a label and exactly those periods.
std::optional<Mark> nextMark(std::string_view text, size_t from, std::string_view periods) {
  for (size_t at = text.find('\n', from); at != text.npos; at = text.find('\n', at + 1)) {
    const size_t label = at + (text.substr(at + 1).starts_with('\r') ? 2 : 1);
    size_t end = label;
    while (end < text.size() && isLabelCharacter(text[end])) ++end;
    const size_t body = end + periods.size();
    // In "\n2.Text" the label starts at 1 and ends at 2, and the body is at 3. With one period,
    // "1..Text" is refused because its body would begin with another period, which leaves items to
    // the second pass.
    if (end > label && text.substr(end).starts_with(periods) && body < text.size() && text[body] != '.') {
      return Mark{at, text.substr(label, end - label), body};
    }
  }
  return std::nullopt;
}

std::vector<RuleSection> split(std::string_view text, std::string_view periods) {
  std::vector<RuleSection> sections;
  for (std::optional<Mark> mark = nextMark(text, 0, periods); mark;) {
    const std::optional<Mark> next = nextMark(text, mark->text, periods);
    const size_t end = next ? next->line_break : text.size();
    sections.push_back({std::string(mark->label), withoutTrailingControls(text.substr(mark->text, end - mark->text))});
    mark = next;
  }
  return sections;
}

}  // namespace

std::vector<RuleSection> parseRuleText(std::string_view text) {
  std::vector<RuleSection> sections = split(text, ".");
  for (RuleSection& section : sections) {
    const std::optional<Mark> first_item = nextMark(section.txt, 0, "..");
    if (!first_item) continue;
    // The items are split off before the text is cut at the first of them; in the other order they
    // would be gone.
    section.items = split(section.txt, "..");
    section.txt = withoutTrailingControls(section.txt.substr(0, first_item->line_break));
  }
  return sections;
}

void GameRuleLayer::startView(const GameRuleArgs& args) {
  const RuleInfoRow* row = configReader().read(RULE_INFO_CONFIG, args.rule_type);
  const std::string& name = row ? row->rule_name : args.rule_path;
  if (name.empty()) return;
  const std::optional<std::string> text = resources().read("story/" + name);
  if (!text) return logError("GameRuleLayer: there is no rule file story/{}", name);
  list_->removeAllItems();
  addLines(parseRuleText(*text), 0);
  showWithLayer();
}

// The labels of one level share a column as wide as the widest.
void GameRuleLayer::addLines(const std::vector<RuleSection>& sections, double indent) {
  double label_width = 0;
  for (const RuleSection& section : sections) {
    label_width = std::max(label_width, std::ceil(measureText(section.index + ".", index_model_->style()).width) + 1);
  }
  Box::Rules rules = line_model_->rules();
  rules.padding.left = indent;
  const double width = list_->content().innerSize().width;
  // With an indent of 0, labels 20 wide and a gap of 5, the text starts at 25. The nested call
  // takes that 25 as its indent, so items begin under their section's text.
  const double text_left = indent + label_width + rules.gap.x;

  for (const RuleSection& section : sections) {
    auto& line = static_cast<Box&>(list_->addCopyOf(*line_model_));
    line.setRules(rules);
    line.setWidth(width);
    Text& label = *line.child<Text>("Text_index");
    label.setWidth(label_width);
    label.setText(section.index + ".");
    Text& description = *line.child<Text>("Text_des");
    description.setWidth(width - text_left);
    description.setMarkup(section.txt.empty() ? " " : section.txt);
    addLines(section.items, text_left);
  }
}

}  // namespace tarvo
