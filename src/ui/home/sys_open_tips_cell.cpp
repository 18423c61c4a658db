/*
 * Puts cards for coming features into a view's two holders and keeps them current.
 * fillComingSystems may be called again at any time: it reuses the card in a holder, and refills
 * and animates it only when the feature's id has changed.
 */
#include "ui/home/sys_open_tips_cell.h"

#include "config/client_localize.h"
#include "config/tables/sys_open_config.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/home/home_proxy.h"
#include "ui/art_files.h"

namespace tarvo {

void HomeSysOpenTipsCell::setData(const SysOpenRow& row) {
  // Only the address is kept, so the row has to outlive the card; the next fill reads its id.
  data_ = &row;
  std::string icon = row.icon;
  // A leading # is dropped: "#abc" becomes "abc.png".
  if (icon.starts_with('#')) icon.erase(0, 1);
  get<Image>("Sprite_icon").setImage(icon + ".png");
  get<Text>("Text_open").setText(tr("HOME_COMING_SYS_LEVEL", row.open_lv));
  get<Text>("Text_info").setText(row.des);
}

void HomeSysOpenTipsCell::playEnterTimeline() {
  getResourceNode()->stopAllActions();
  timeline().play("action");
}

namespace utils {

void fillComingSystems(ViewBase& view) {
  const ComingSystems systems = retrieveHomeProxy().listComingSysData();
  for (std::size_t slot = 0; slot < 2; ++slot) {
    // Slots count from 0 and holders from 1. A view may lack either holder.
    Node* holder = view.tryGet(fmt::format("Node_sys_open{}", slot + 1));
    if (!holder) continue;
    auto* cell = holder->child<HomeSysOpenTipsCell>("coming_sys_cell");
    if (slot >= systems.next.size()) {
      // Removes the card too, so a later feature gets a new one and plays its entrance.
      holder->removeAllChildren();
      continue;
    }
    if (!cell) {
      cell = &holder->add<HomeSysOpenTipsCell>();
      cell->setName("coming_sys_cell");
    }
    const SysOpenRow& row = *systems.next[slot];
    if (!cell->data() || cell->data()->id != row.id) {
      cell->setData(row);
      cell->playEnterTimeline();
    }
  }
}

}  // namespace utils
}  // namespace tarvo
