/*
 * Puts up a head's ready-made picture at once. For a custom head of a player who is no robot, it
 * then asks for the real picture by one event and waits for another to bring the file. The wait
 * hangs on the image as a component, so giving the image another head can end it. Frames are
 * looked up separately.
 */
#include "ui/player_heads.h"

#include "config/id_ranges.h"
#include "models/avatar/events.h"
#include "models/player/game_data.h"
#include "ui/art_files.h"

namespace tarvo::utils {
namespace {

constexpr int HIGHEST_FRAME_ID = 100000;

// Waits for one player's picture, until the image is given another head.
struct PictureWatch final : Component, Owner {
  std::unique_ptr<Component> cloneFor(Node&) const override { return nullptr; }
};

// A head that has been on the scene and left it waits no more; one not yet placed takes the picture as it comes.
void watchForPicture(Panel& image, std::int64_t uid) {
  auto& watch = image.addComponent<PictureWatch>();
  const auto show = [&image, &watch, uid, entered = image.isRunning()](std::int64_t id, const Path& file) mutable {
    entered = entered || image.isRunning();
    if (entered && !image.isRunning()) return watch.dropCallbacks();
    if (id != uid) return;
    Picture picture = pictureFromFile(file);
    if (!picture) return;
    // The new picture takes the old one's size, so a download of other dimensions does not change
    // the layout.
    picture.size = image.picture().size;
    image.setImage(std::move(picture));
  };
  // Listening comes before asking, or an answer fired at once would be missed.
  ui_eventpool().registerEvent(EVENT_PICTURE_READY, watch, show);
  ui_eventpool().fireEvent(EVENT_PICTURE_WANTED, uid);
}

}  // namespace

void setPlayerHeadSprite(Panel& image, int head_info, std::int64_t uid, std::string_view art_type) {
  const std::string_view suffix = art_type == ART_TYPE::HERO_ICON_SMALL ? "_icon" : "";
  setSprite(image, headIdToHeadRes(getPlayerHeadID(head_info)).append(suffix), art_type);
  // An earlier wait would otherwise put the former player's picture over this head.
  if (auto* watch = image.component<PictureWatch>()) watch->dropCallbacks();
  if (!isRobotID(uid) && getPlayerHeadCustom(head_info) == PLAYER_HEAD_INFO_CUSTOM_FACEBOOK)
    watchForPicture(image, uid);
}

std::shared_ptr<Image> newPlayerHeadSprite(int head_info, std::int64_t uid, std::string_view art_type) {
  auto image = makeNode<Image>();
  setPlayerHeadSprite(*image, head_info, uid, art_type);
  return image;
}

bool setHeadFrameSprite(Panel& image, int value) {
  // Up to and including 100000 the number is a frame id; from 100001 on it is read as a head info.
  const std::string name = headFrameIdToRes(value > HIGHEST_FRAME_ID ? getPlayerHeadFrameID(value) : value);
  if (!name.empty()) image.setImage(name + ".png");
  return !name.empty();
}

void setPlayerHead(Panel& head, int head_info, std::int64_t uid) {
  setPlayerHeadSprite(head, head_info, uid);
  if (auto* frame = head.child<Panel>("Image_head_frame")) setHeadFrameSprite(*frame, getPlayerHeadFrameID(head_info));
}

}  // namespace tarvo::utils
