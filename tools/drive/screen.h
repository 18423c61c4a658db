// What a player can see and touch, as the commands ask for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "tools/drive/driver.h"

namespace tarvo::drive {

// The visible nodes that a selector matches: those of the frontmost layer first, each layer's in reading order.
// A selector is steps joined by '/', each looked for below the one before: a node's name, a view's class name, #TAG or
// =TEXT, any of them followed by [N] for the Nth match; ".." is the parent of each. A text ends the selector, but for
// the ".." steps after it: "=Castle V (9/10)/../Button_goto".
std::vector<Node*> select(std::string_view selector);

// Waits for the first match.
Node& waitForNode(Driver& driver, const std::string& selector, double seconds = Driver::PATIENCE);

// All the visible text in and below a node.
std::string textOf(const Node& node);

// A point at which a finger reaches the node, or why there is none.
Result<Vec2> touchPointOf(const Node& node);

// Why some point of the node, among those that `touchPointOf` tries, would not reach it; empty when every one does.
std::string whyNotWhollyTouchable(const Node& node);

// Why a touch on some point of the node, among those that `touchPointOf` tries, would reach a screen behind the one
// that holds it, as a tap on a dialog's background would press what lies under it; empty when none would.
std::string whyNotCovering(const Node& node);

// "X,Y" as it stands; "@NAME" the place kept under that name; for a selector, waits until a match can be touched,
// scrolling it into view if need be.
Vec2 waitForTouchPoint(Driver& driver, const std::string& target);

// Keeps a place under a name, for later commands to touch as "@NAME" whatever lies there then.
void keepSpot(const std::string& name, Vec2 point);

// A line for each visible node that has a name or a text, with its rectangle.
std::string describeTree(const Node& root);

}  // namespace tarvo::drive
