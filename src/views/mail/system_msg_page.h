// The list of system mail, oldest at the top: the chat window's system page. It asks for the first page when shown,
// and for an older page when pulled down at its top.
#pragma once

#include "engine/widgets/table_cell.h"
#include "ui/bound.h"
#include "ui/lists/custom_table_view.h"
#include "ui/view_base.h"

namespace tarvo {

class SystemMsgPage final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "mail/SystemMsgPage.csb"};

  // Each time the page comes into view.
  void show();

 private:
  void onCreate() override;
  bool fill(TableViewCell& cell, int index);
  void reloadToEnd();

  Bound<CustomTableView> mails_{this, "Panel_mails"};
  bool asked_more_ = false;
};

}  // namespace tarvo
