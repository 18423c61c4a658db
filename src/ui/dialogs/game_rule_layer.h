// The dialog behind every rules button.
#pragma once

#include "models/screens/layer_routes.h"
#include "ui/view.h"

namespace tarvo {

struct RuleSection {
  std::string index;
  std::string txt;
  std::vector<RuleSection> items = {};

  bool operator==(const RuleSection&) const = default;
};

// A section starts on a line such as "2.Text", and an item of it on one such as "1..Text". Labels are letters and the
// digits 1 to 9. The first line is never a section: it is the file's own heading.
std::vector<RuleSection> parseRuleText(std::string_view text);

class GameRuleLayer : public DialogView<GameRuleArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/GameRuleLayer.csb", .full_screen = true};

  void startView(const GameRuleArgs& args) override;

 private:
  void onCreate() override { closeOnTap({"UI_Layer", "Button_close"}); }
  void addLines(const std::vector<RuleSection>& sections, double indent);

  Bound<ListView> list_{this, "ListView"};
  Bound<Box> line_model_{this, "Panel_lv_ex"};
  Bound<Text> index_model_{this, "Text_index"};
};

}  // namespace tarvo
