// The small animations that recur all over the interface.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/sprite.h"

namespace tarvo::utils {

// Both repeat for ever. The arrow slides by the offset, fading, and jumps back.
Action makeShakeAction(Vec2 offset, double duration = 0.5, double pause = 0);
Action makeArrowAction(Vec2 offset, double duration);

// Slides a background strip to the left for ever, in points of its picture a second, as the update of `updating`.
void setScollPage(Sprite& sprite, Node& updating, double speed = 12, std::function<void(double dt)> each_frame = {});
void addRipple(Node& node);

// Sends twenty copies of an effect from one point of the parent to another, with the item's sounds. Nothing happens
// while a series of that item is still being sent. Stopping lets those in the air arrive.
void fetchAnim(std::string effect_layout, Node& parent, Vec2 from, Vec2 to, int item_id);
void stopFetchAnim(int item_id);
void stopAllFetchAnim();

// The glow of a button whose reward can be claimed, and the fire of one whose upgrade can be bought.
// Each play replaces what the button had of it, and answers the glow's two nodes or the fire's.
std::pair<Node*, Node*> playBtnFinishAnim(Node& button);
bool stopBtnFinishAnim(Node& button);
Node& playBtnFireAnim(Node& button);
// False if there was none.
bool stopBtnFireAnim(Node& button);
inline void setBtnFinishAnim(Node& button, bool on) {
  on ? void(playBtnFinishAnim(button)) : void(stopBtnFinishAnim(button));
}
inline void setBtnFireAnim(Node& button, bool on) {
  on ? void(playBtnFireAnim(button)) : void(stopBtnFireAnim(button));
}

}  // namespace tarvo::utils
