// The row of the developers' lists: a name and the id that choosing it writes.
#pragma once

#include <fmt/format.h>

#include <string>

#include "ui/view.h"

namespace tarvo::gm {

struct GMDpRow {
  std::string name;
  int id = 0;
};

// Shows "name(id)"; it has no selected state.
class GMDpCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "gm/GMDpCell.csb"};

  void setData(const GMDpRow& row) { name_->setText(fmt::format("{}({})", row.name, row.id)); }
  void setSwallowTouches(bool swallow) { background_->setSwallowTouches(swallow); }

 private:
  Bound<Image> background_{this, "Image_Bg"};
  Bound<Text> name_{this, "Text_Name"};
};

}  // namespace tarvo::gm
