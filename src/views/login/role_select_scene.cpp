// Where a new player chooses one of the four lords.
#include "base/random.h"
#include "config/client_localize.h"
#include "frame/prompts.h"
#include "models/login/routes.h"
#include "models/login/session_proxy.h"
#include "ui/art_files.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "views/login/login_views.h"

namespace tarvo::login {
namespace {

// chosen_ is the state the scene turns on: updateRoleToIndex() sets it and redraws what depends on
// it except the marker, which startView() places at once and roleClick() slides.
class RoleSelectScene final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "role/RoleSelectScene.csb", .full_screen = true};

 private:
  // Taken from the table of hero ids, so each id there needs its own button, plate and name in the
  // layout.
  static constexpr int ROLES = PLAYER_ROLE_HERO_ID.size();
  static constexpr double MARKER_SECONDS_PER_STEP = 0.2;
  static constexpr Vec2 MARKER_OFFSET{3.5, 0};

  void onCreate() override {
    timeline().play("action", true);
    for (int index = 0; index < ROLES; ++index) onTap(buttons_[index], [this, index] { roleClick(index); });
    // chosen_ is read at the tap, so the request carries the hero id of the lord shown at that
    // moment.
    onTap("Button_enter", [this] { retrieveSessionProxy().reqSetRoleInfo(PLAYER_ROLE_HERO_ID[chosen_]); });
    onTap("Button_back", [this] {
      askPlayer(tr("PLAYER_ROLE_QUIT_TIPS"),
                {*this, [] { retrieveSessionProxy().returnToLogin(/*auto_login=*/true); }});
    });
  }

  void startView() override {
    // Goes round roleClick(), which would ignore an index of 0, since chosen_ starts there.
    updateRoleToIndex(randomInt(0, ROLES - 1));
    showWithScene();
    marker_->setPosition(markerTarget());
  }

  void roleClick(int index) {
    if (index == chosen_) return;
    // Worked out before updateRoleToIndex() overwrites chosen_, or the distance would be 0. From
    // index 0 to index 3 the marker takes 0.2 * 3 = 0.6 seconds.
    const double seconds = MARKER_SECONDS_PER_STEP * std::abs(index - chosen_);
    updateRoleToIndex(index);
    // A second tap can come while the marker still slides; the old move has to end, or both would
    // set its position.
    marker_->stopAllActions();
    marker_->runAction(action::moveTo(seconds, markerTarget()).eased(Ease::BACK_OUT));
    TimelineNode::create(get("Node_role"), {}, "role/RoleChangeAnim.csb").playAndRemove();
  }

  void updateRoleToIndex(int chosen) {
    chosen_ = chosen;
    for (int index = 0; index < ROLES; ++index) {
      // The chosen lord's button is dimmed; a tap on it changes nothing.
      buttons_[index].setBright(index != chosen);
      plates_[index].setImage(index == chosen ? "s_role_2.png" : "s_role_3.png");
      names_[index].setOpacity(index == chosen ? 255 : 128);
    }
    // Pictures and stories are numbered from 1, so index 0 shows player_role_1 and the first
    // story.
    utils::setSprite(get<Image>("Sprite_role"), fmt::format("player_role_{}", chosen + 1), ART_TYPE::ROLE);
    get<Text>("Text_name").setText(names_[chosen].text());
    get<Text>("Text_story").setText(trNumbered("ROLE_STORY_", chosen + 1));
  }

  // Depends on chosen_, so it gives the new place only once updateRoleToIndex() has run.
  Vec2 markerTarget() const { return buttons_[chosen_].position() + MARKER_OFFSET; }

  int chosen_ = 0;
  BoundArray<Button, ROLES> buttons_{this, "Button_role_{}"};
  BoundArray<Image, ROLES> plates_{this, "Image_rn_bg_{}"};
  BoundArray<Text, ROLES> names_{this, "Image_name_{}"};
  Bound<Image> marker_{this, "Image_selecte_role"};
};

}  // namespace

void registerRoleSelectScene(ViewRegistry& views) { views.add<RoleSelectScene>(ROLE_SELECT_SCENE); }

}  // namespace tarvo::login
