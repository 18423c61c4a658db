// The screen pieces that features share, each on a page of a tabbed dialog.
#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/player/player_proxy.h"
#include "ui/count_up.h"
#include "ui/hold_repeat.h"
#include "ui/home/currency_strip.h"
#include "ui/tab_pages.h"
#include "ui/text_effects.h"
#include "ui/view_registry.h"
#include "views/sample/routes.h"

namespace tarvo::sample {
namespace {

// Counts three rewards up, each starting a little after the one before, and offers a repeat once
// all have finished.
class KitCountPage final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "sample/KitCountPage.csb"};

 private:
  // label is a key for tr(), and format is the pattern for the running number: "+%d" shows 340 as
  // +340.
  struct Reward {
    std::string_view label;
    double amount;
    std::string_view format;
  };
  static constexpr std::array<Reward, 3> REWARDS{
      {{"SAMPLE_GOLD", 2500, "%d"}, {"SAMPLE_EXPERIENCE", 340, "+%d"}, {"SAMPLE_TROPHIES", 28, "+%d"}}};
  static constexpr int STEPS = 45;
  // The delays are 0, 20 and 40 steps. As this is less than STEPS, the counts overlap, and the
  // last one ends at step 40 + 45 = 85.
  static constexpr int STAGGER_STEPS = 20;

  void onCreate() override {
    onTap("Button_Again", [this] { count(); });
    count();
  }

  void count() {
    // Removes the layer of the previous run, whose counts would write to the same texts. The
    // pointer is replaced at once, so it is not left on the removed layer.
    if (counts_) counts_->removeFromParent();
    counts_ = &add<CountUpLayer>();
    for (size_t index = 0; index < REWARDS.size(); ++index) {
      const Reward& reward = REWARDS[index];
      get<Text>(fmt::format("Text_Label{}", index + 1)).setText(tr(reward.label));
      counts_->add(get<Text>(fmt::format("Text_Value{}", index + 1)),
                   {.to = reward.amount,
                    .format = std::string(reward.format),
                    .steps = STEPS,
                    .delay_steps = static_cast<int>(index) * STAGGER_STEPS});
    }
    get("Text_Hint").setVisible(true);
    get("Button_Again").setVisible(false);
    // The button is hidden while the counts run and comes back only in this callback, so a tap
    // cannot restart them halfway.
    counts_->start({*this, [this] {
                      get("Text_Hint").setVisible(false);
                      get("Button_Again").setVisible(true);
                    }});
  }

  CountUpLayer* counts_ = nullptr;
};

class KitTimePage final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "sample/KitTimePage.csb"};

 private:
  static constexpr TimeStamp FESTIVAL_SECONDS = 2 * SECONDS_PER_DAY + 5 * SECONDS_PER_HOUR + 30;
  static constexpr TimeStamp CHEST_SECONDS = 8;

  void onCreate() override {
    onTap("Button_Restart", [this] { start(); });
    start();
  }

  // The ends are points in server time, worked out afresh at each call, so a restart gives both
  // texts their full time again.
  void start() {
    utils::setTextCountDownTo(*festival_, serverNow() + FESTIVAL_SECONDS, {.format = tr("SAMPLE_DAYS_LEFT")});
    // on_end replaces the countdown with a message, and a restart writes the countdown over that
    // message.
    utils::setTextCountDownTo(*chest_, serverNow() + CHEST_SECONDS,
                              {.format = "%02m:%02s", .on_end = [this] { chest_->setText(tr("SAMPLE_CHEST_OPEN")); }});
  }

  Bound<Text> festival_{this, "Text_Festival"};
  Bound<Text> chest_{this, "Text_Chest"};
};

class KitShopPage final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "sample/KitShopPage.csb"};

 private:
  static constexpr int PRICE = 15;
  static constexpr int MOST = 99;

  void onCreate() override {
    currencies_->show({ITEM_ID_GOLD, ITEM_ID_WOOD, ITEM_ID_DIAMOND});
    // The result of setAmount() tells the repeat whether to go on while the button is held.
    holdToRepeat(get<Button>("Button_Plus"), *this, [this] { return setAmount(amount_ + 1); });
    holdToRepeat(get<Button>("Button_Minus"), *this, [this] { return setAmount(amount_ - 1); });
    // Writes the first amount and price, which would otherwise stay as the layout has them.
    setAmount(1);
  }

  // False at either end, which stops a held button.
  bool setAmount(int amount) {
    // The stored amount is kept from 1 to MOST, whatever was asked for: asking for 0 stores 1.
    amount_ = std::clamp(amount, 1, MOST);
    get<Text>("Text_Amount").setText(amount_);
    // The diamonds held are read at each change, not kept. An amount of 3 needs 45.
    utils::setHeldNeeded(get<Text>("Text_Price"), retrievePlayerProxy().playerData().diamond, amount_ * PRICE);
    // Reaching an end already counts as the end: asking for 98 gives true, and for 99 stores 99
    // but gives false.
    return amount_ == amount && amount > 1 && amount < MOST;
  }

  Bound<CurrencyStrip> currencies_{this, "Node_Currencies"};
  int amount_ = 1;
};

class SampleKitDialog final : public TabbedDialog<SampleKitArgs> {
 private:
  void startView(const SampleKitArgs& args) override {
    setTitle(tr("SAMPLE_KIT"));
    // The order of these calls sets the page numbers that SampleKitArgs, the red dot and the
    // variants below rely on.
    tabs().addPage<KitCountPage>(tr("SAMPLE_TAB_REWARDS"));
    tabs().addPage<KitTimePage>(tr("SAMPLE_TAB_TIMES"));
    tabs().addPage<KitShopPage>(tr("SAMPLE_TAB_SHOP"));
    tabs().setRedDot(2, true);
    // Connected before the first selection, so that a dialog opened straight on the shop can clear
    // the dot as well.
    tabs().onSelect(*this, [this](int index) {
      if (index == 2) tabs().setRedDot(2, false);
    });
    tabs().select(args.page);
    showWithLayer();
  }

  void onCreate() override { closeOnTap({"UI_Layer", "Button_Close"}); }
};

}  // namespace

void registerKitDialog(ViewRegistry& views) {
  views.add<SampleKitDialog>(SAMPLE_KIT_DIALOG);
  // The variants open on the second and third pages. The plain route starts on the first, the
  // default of SampleKitArgs.
  views.addVariants<SampleKitDialog>(SAMPLE_KIT_DIALOG, [] {
    return std::vector<std::pair<std::string, SampleKitArgs>>{{"times", {.page = 1}}, {"shop", {.page = 2}}};
  });
}

}  // namespace tarvo::sample
