/*
 * Defines a scene with quests, tabs and a greeting, and the rewards dialog that its quests open,
 * then registers these two together with the views of the other sample sources. A quest's button
 * opens the dialog with the rewards and a callback. Claiming closes the dialog and runs the
 * callback, which disables the button and counts the quest in the scene. The dialog knows nothing
 * of quests, and the callback is its only way back. Gold and progress are worked out from the
 * number of claimed quests.
 */
#include "config/client_localize.h"
#include "engine/widgets/text_field.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/sample/list_samples.h"
#include "views/sample/routes.h"

namespace tarvo::sample {
namespace {

// The values are matched to the fields of SampleReward by position: name, icon, quality, count.
// The two numbers are easily swapped, as the compiler accepts either order.
std::vector<SampleReward> sampleRewards() {
  return {{tr("SAMPLE_GOLD"), "art_res/ui/coin.png", 1, 2500},
          {tr("SAMPLE_DIAMONDS"), "art_res/ui/diamond.png", 2, 40},
          {tr("SAMPLE_STONE"), "art_res/ui/stone.png", 3, 3},
          {tr("SAMPLE_FOOD"), "art_res/ui/food.png", 1, 12},
          {tr("SAMPLE_WOOD"), "art_res/ui/wood.png", 4, 80}};
}

class RewardCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "sample/RewardCell.csb"};

  void setData(const SampleReward& reward) {
    frame_->setImage(fmt::format("art_res/ui/slot_{}.png", reward.quality));
    icon_->setImage(reward.icon);
    count_->setText(reward.count);
    name_->setText(reward.name);
  }

 private:
  Bound<Image> frame_{this, "Image_Frame"};
  Bound<Image> icon_{this, "Image_Icon"};
  Bound<Text> count_{this, "Text_Count"};
  Bound<Text> name_{this, "Text_Name"};
};

class SampleRewardsLayer final : public DialogView<SampleRewardsArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "sample/SampleRewardsLayer.csb", .singleton = true};

 private:
  void onCreate() override {
    // Leaving by any of these does not run on_claim_, so the quest can still be claimed later.
    closeOnTap({"UI_Layer", "Button_Close", "Button_Later"});
    onTap("Button_Claim", [this] { claimClick(); });
  }

  void startView(const SampleRewardsArgs& args) override {
    // Kept in a member because the tap on the claim button comes after startView has returned and
    // its argument may be gone.
    on_claim_ = args.on_claim;
    for (const SampleReward& reward : args.rewards) rewards_->add<RewardCell>().setData(reward);
    showWithLayer();
  }

  void claimClick() {
    // The callback runs only if close() reports success, so a refused close claims nothing.
    if (close()) on_claim_();
  }

  Bound<Box> rewards_{this, "Panel_Rewards"};
  Callback<> on_claim_;
};

class SampleScene final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "sample/SampleScene.csb", .full_screen = true};

 private:
  static constexpr int QUESTS = 12;
  static constexpr int GOLD_PER_QUEST = 2500;

  void onCreate() override {
    for (size_t index = 0; index < tabs_.size(); ++index) {
      // A tap only scrolls; the tab is marked when the page changes. Swiping and tapping thus
      // share one path, and the marked tab follows the page.
      onTap(tabs_[index], [this, index] { pages_->scrollToPage(static_cast<int>(index)); });
    }
    pages_->onPageChanged(*this, [this](int page) { selectTab(page); });
    // Any kind of edit event rebuilds the greeting from the field's current text.
    name_->onEdit(*this, [this](EditEvent) { greeting_->setText(tr("SAMPLE_GREETING", name_->text())); });
    for (int number = 1; number <= QUESTS; ++number) addQuest(number);
  }

  void startView() override {
    showProgress();
    showWithScene();
    timeline().play("action1");
  }

  void addQuest(int number) {
    Node& row = quests_->addCopyOf(*quest_model_);
    // Searched within the copied row, as each copy repeats the node names of the model.
    row.find<Text>("Text_Quest")->setText(tr("SAMPLE_QUEST", number));
    Button& button = *row.find<Button>("Button_Open");
    // The button is captured by reference and used again when the reward is claimed, so the row
    // must stay in the list until then.
    onTap(button, [this, &button] {
      openView(SAMPLE_REWARDS_LAYER, {sampleRewards(), {button, [this, &button] { claim(button); }}});
    });
  }

  void claim(Button& button) {
    // Disabled at once, so a quest counts no more than once and claimed_ cannot pass QUESTS.
    button.setEnabled(false);
    ++claimed_;
    showProgress();
  }

  void showProgress() {
    // After three claims this shows 7500 and 3/12.
    gold_->setText(claimed_ * GOLD_PER_QUEST);
    progress_->setProgress(claimed_, QUESTS);
    progress_text_->setText(fmt::format("{}/{}", claimed_, QUESTS));
  }

  void selectTab(size_t selected) {
    // Sets each tab, not just the new one, so the one selected before is cleared.
    for (size_t index = 0; index < tabs_.size(); ++index) tabs_[index].setSelected(index == selected);
  }

  BoundArray<Button, 2> tabs_{this, "Button_Tab{}"};
  Bound<PageView> pages_{this, "PageView"};
  Bound<ListView> quests_{this, "ListView_Quests"};
  Bound<> quest_model_{this, "Panel_Quest"};
  Bound<Text> gold_{this, "Text_Gold"};
  Bound<LoadingBar> progress_{this, "LoadingBar_Progress"};
  Bound<Text> progress_text_{this, "Text_Progress"};
  Bound<TextField> name_{this, "TextField_Name"};
  Bound<Text> greeting_{this, "Text_Greeting"};
  int claimed_ = 0;
};

}  // namespace

// Declared by hand and not through a header, so a change to one of these signatures has to be made
// here too.
void registerIconsLayer(ViewRegistry& views);
void registerCellsLayer(ViewRegistry& views);
void registerKitDialog(ViewRegistry& views);
void registerTiersLayer(ViewRegistry& views);

void registerViews(ViewRegistry& views) {
  registerListSamples(views);
  registerIconsLayer(views);
  registerCellsLayer(views);
  registerKitDialog(views);
  registerTiersLayer(views);
  views.add<SampleScene>(SAMPLE_SCENE);
  // This route takes arguments, so a function that makes sample ones is registered along with the
  // view.
  views.add<SampleRewardsLayer>(SAMPLE_REWARDS_LAYER, [] { return SampleRewardsArgs{sampleRewards()}; });
}

}  // namespace tarvo::sample
