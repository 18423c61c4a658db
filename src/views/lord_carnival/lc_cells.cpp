/*
 * Fills the cells of the carnival's lists and sends the player's taps on to the carnival proxy.
 * Each setData() copies the id out of the entry it is given and sets texts, rewards and buttons
 * from it; the tap handlers, bound once in onCreate(), use that id when they fire. A claim changes
 * nothing in the cell itself, so its new state shows when setData() runs again. The entry must not
 * be null, and as the cells keep no pointer to it, it need not outlive the call.
 */
#include "views/lord_carnival/lc_cells.h"

#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "config/number_words.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "models/bag/bag_item.h"
#include "ui/animations.h"
#include "ui/items/item_cell.h"

namespace tarvo::lord_carnival {
namespace {

constexpr int NUMERAL_WORDS = 10;

std::string progressText(const LCTaskVO& task) {
  return tr("LOGIN_PROGRESS", utils::numberConversion(task.progress), utils::numberConversion(task.total));
}

// Takes the list by value: the entries are const, so the copy made here is what gets moved into
// the strip.
void fillRewards(ItemAnimationList& strip, ItemList items) { strip.reload(std::move(items)); }

}  // namespace

void LCExchangeCell::setData(const LCExchangeVO* exchange) {
  id_ = exchange->id;
  remind_ = exchange->remind_enabled;
  utils::setItemCell(get("Panel_Medal"), exchange->need_item);
  fillRewards(*items_, exchange->award);
  const std::string progress = tr("EXCHANGE_PROGRESS", exchange->count, exchange->total_count);
  const bool sold_out = exchange->isReceived();
  // The bag is counted when the cell is filled, so medals won later count from the next setData().
  // With a price of 50, 49 medals show Button_outdate and 50 show Button_get.
  const bool affordable = utils::getItemCountFromBag(ITEM_ID_MEDAL) >= exchange->need_item.count;
  get<Text>("Text_des").setVisible(!sold_out);
  get<Text>("Text_des").setText(progress);
  get<Text>("Text_outdate").setVisible(sold_out);
  get<Text>("Text_outdate").setText(progress);
  get("Button_get").setVisible(!sold_out && affordable);
  get("Button_outdate").setVisible(sold_out || !affordable);
  // Being sold out goes before lacking medals when both hold. The text is set even while its
  // button is hidden.
  get<Text>("shrinkText_btn_3").setText(tr(sold_out ? "LC_EXCHANGE_TIMES_OUT" : "LC_NOT_ENOUGH_MEDAL"));
  get("Image_select").setVisible(remind_);
}

void LCExchangeCell::onCreate() {
  // setData() fills the strip through this pointer, so onCreate() has to run first.
  items_ = &ItemAnimationList::on(get("Panel_items"));
  onTap("Button_get", [this] { retrieveLCProxy().reqLCExchange(id_); });
  onTap("Button_select", [this] {
    // Switched here at once, without waiting for an answer; the next setData() takes the entry's
    // value again.
    remind_ = !remind_;
    get("Image_select").setVisible(remind_);
    retrieveLCProxy().setRemindEnabled(id_, remind_, LC_PAGE::MEDAL_EXCHANGE);
  });
}

void LCLoginCell::setData(const LCTaskVO* task) {
  id_ = task->id;
  fillRewards(*items_, task->award);
  // Day counts from 0 to 10 are written as words and others as digits, so 7 becomes a numeral word
  // and 12 stays "12".
  const bool numbered = task->carnival_type == LCTaskVO::LOGIN && task->total >= 0 && task->total <= NUMERAL_WORDS;
  get<Text>("Text_title")
      .setText(task->carnival_type == LCTaskVO::LOGIN
                   ? tr("LOGIN_DAY_INDEX", numbered ? utils::numToChinese(task->total) : std::to_string(task->total))
                   : task->desc);
  const std::string progress = progressText(*task);
  // Leads to one of three states: 3 of 7 is still waiting, 7 of 7 is claimable until received,
  // then claimed. A claimed cell shows neither progress text.
  const bool reached = task->progress >= task->total;
  const bool claimable = reached && !task->isReceived();
  const bool claimed = reached && task->isReceived();
  auto& claim = get<Button>("Button_get");
  utils::setBtnFinishAnim(claim, claimable);
  claim.setVisible(claimable);
  get("Image_received").setVisible(claimed);
  get("Button_outdate").setVisible(!reached);
  get<Text>("Text_des").setVisible(claimable);
  get<Text>("Text_des").setText(progress);
  get<Text>("Text_outdate").setVisible(!reached);
  get<Text>("Text_outdate").setText(progress);
}

void LCLoginCell::onCreate() {
  items_ = &ItemAnimationList::on(get("Panel_items"));
  onTap("Button_get", [this] { retrieveLCProxy().reqLCAward(id_); });
}

void LCTaskCell::setData(const LCTaskVO* task) {
  id_ = task->id;
  Node& slot = get("Panel_Item");
  // Cleared first, so that a reward from an earlier fill does not stay, even if this task has
  // none. Only the first reward is shown.
  slot.removeAllChildren();
  if (!task->award.empty()) utils::setItemCell(slot, task->award.front());
  get<Text>("Text_task_des").setText(task->desc);
  const std::string progress = progressText(*task);
  const bool waiting = task->progress < task->total;
  // A task short of its total counts as waiting whatever isReceived() says, so exactly one of the
  // three states holds.
  const bool claimed = !waiting && task->isReceived();
  const bool claimable = !waiting && !claimed;
  get<Text>("Text_outdate").setVisible(waiting);
  get<Text>("Text_outdate").setText(progress);
  // Unlike in LCLoginCell, the progress stays visible after the claim.
  get<Text>("Text_des").setVisible(!waiting);
  get<Text>("Text_des").setText(progress);
  get("Button_outdate").setVisible(waiting);
  get("Image_received").setVisible(claimed);
  get("Button_received").setVisible(claimed);
  auto& claim = get<Button>("Button_get");
  claim.setVisible(claimable);
  utils::setBtnFinishAnim(claim, claimable);
}

void LCTaskCell::onCreate() {
  onTap("Button_get", [this] { retrieveLCProxy().reqLCAward(id_); });
}

}  // namespace tarvo::lord_carnival
