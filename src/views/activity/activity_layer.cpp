// The activity screen: a menu of the activities open when it opened, and the chosen one's page beside it. Each page
// belongs to its feature, which adds it to the pages of the activity screen (ui/activity_pages.h).
#include "views/activity/activity_layer.h"

#include <algorithm>

#include "base/log.h"
#include "engine/widgets/text.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "ui/activity_pages.h"
#include "ui/lists/com_scroll_list_view.h"

namespace tarvo::activity {

void ActivityMenuCell::setData(int activity_id) {
  id_ = activity_id;
  const ActivityInfoVO* info = retrieveActivityProxy().getActivityInfo(id_);
  const std::string name = info && info->config ? info->config->name : "";
  get<Text>("shrinkText_name_n").setText(name);
  get<Text>("shrinkText_name_s").setText(name);
  get<Image>("Sprite_icon_n").setImage(fmt::format("s_activity_menu_{}.png", id_));
  get<Image>("Sprite_icon_s").setImage(fmt::format("s_activity_menu_s{}.png", id_));
  updateMarks();
}

void ActivityMenuCell::setSelected(bool selected) {
  get("Panel_normal").setVisible(!selected);
  get("Panel_select").setVisible(selected);
}

void ActivityMenuCell::updateMarks() {
  const ActivityInfoVO* info = retrieveActivityProxy().getActivityInfo(id_);
  const bool running = info && !info->is_outdate;
  get("Sprite_red").setVisible(running && info->red);
  get("Sprite_new").setVisible(running && info->is_new && !info->red);
}

void ActivityLayer::onCreate() {
  closeOnTap({"Bg_Layer", "Button_Back"});
  menu_ = &ComScrollListView<ActivityMenuCell, int>::on(get("Panel_Menu"));
  menu_->setCellName("activity_menu_cell");
  menu_->onUpdate(*this, [this](ActivityMenuCell& cell, int, int index) { cell.setSelected(index == select_index_); });
  menu_->onTouch(*this, [this](ActivityMenuCell&, int id, int index) { choose(index, id); });
  mediator()
      .on(NOTI_ACTIVITY_SHOW, [this](int id) { showActivity(id); })
      .on(NOTI_ACTIVITY_HIDE, [this] { ViewBase::close(); })
      .on(NOTI_ACTIVITY_CHANGE, [this](int id) { updateMarks(id); });
}

void ActivityLayer::startView(const ActivityLayerArgs& args) {
  // Taken once: an activity that closes while the screen is open keeps its row.
  data_.clear();
  // An activity whose feature has not brought its page yet has no row.
  for (const ActivityInfoVO* info : retrieveActivityProxy().getSortedData()) {
    if (activityPage(info->id)) data_.push_back(info->id);
  }
  const auto chosen = std::ranges::find(data_, args.activity_id);
  select_index_ = chosen == data_.end() ? 0 : static_cast<int>(chosen - data_.begin());
  menu_->reload(data_);
  if (data_.empty()) {
    logWarn("ActivityLayer error activityid: no activity is open");
    return;
  }
  menu_->offsetByCellIndex(select_index_);
  showWithLayer();
  reqShowActivity(data_[static_cast<std::size_t>(select_index_)]);
}

void ActivityLayer::choose(int index, int id) {
  select_index_ = index;
  wanted_id_ = id;
  menu_->forEachCell([index](ActivityMenuCell& cell, int shown) { cell.setSelected(shown == index); });
  reqShowActivity(id);
}

void ActivityLayer::reqShowActivity(int id) {
  wanted_id_ = id;
  const ActivityPage* page = activityPage(id);
  if (!page || !page->fetch) {
    logWarn("Unknown activity_id {}", id);
    return;
  }
  page->fetch();
}

// Only the chosen row's page is shown, whichever reply comes last.
void ActivityLayer::showActivity(int id) {
  if (id != wanted_id_ || !activityPage(id)) return;
  if (isOpenlayerPlaying()) {
    saved_show_ = id;
    return;
  }
  buildPage(id);
}

void ActivityLayer::onOpenAnimFinish() {
  if (const std::optional<int> saved = std::exchange(saved_show_, std::nullopt); saved && *saved == wanted_id_) {
    buildPage(*saved);
  }
}

void ActivityLayer::buildPage(int id) {
  Node& content = get("Panel_Content");
  content.removeAllChildren();
  ViewBase& page = activityPage(id)->make(content);
  page.setAnchor({0.5, 0.5});
  page.setPosition({content.width() / 2, content.height() / 2});
  retrieveActivityProxy().removeActivityNewRemindeByID(id);
}

void ActivityLayer::updateMarks(int id) {
  menu_->forEachCell([id](ActivityMenuCell& cell, int) {
    if (cell.activityId() == id) cell.updateMarks();
  });
}

}  // namespace tarvo::activity
