// What the player does.
#include <map>

#include "engine/input.h"
#include "tools/drive/screen.h"

namespace tarvo::drive {
namespace {

// Turns the words of a script into touches, key presses and wheel turns on the one shared input(),
// and steps the driver's frames between them so that the game can answer. A command that needs a
// place first waits for its node, which may itself step frames, and only then puts a finger down.
// Touches go BEGAN, MOVED, ENDED; carry stops before ENDED and leaves the finger down across
// commands until lift ends the touch. Commands that fail throw StepFailure, which ends the script.
constexpr double DRAG_SECONDS = 0.3;

// With 0 seconds advance steps no frame, so a tap begins and ends before the one frame at the end;
// a hold has its frames in between.
void press(Driver& driver, Vec2 point, double seconds) {
  input().touch(TouchPhase::BEGAN, point);
  driver.advance(seconds);
  input().touch(TouchPhase::ENDED, point);
  driver.stepFrame();
}

void tap(Driver& driver, Words words) {
  // The number of words alone decides: two are coordinates, one is a node or a kept spot. Callers
  // with further words of their own must therefore pass on just the first.
  const bool is_point = words.size() == 2;
  press(driver, is_point ? Vec2{numberIn(words[0]), numberIn(words[1])} : waitForTouchPoint(driver, words[0]), 0);
}

// The place to drop on need not take touches.
Vec2 destination(Driver& driver, const std::string& word, Vec2 start) {
  if (word.starts_with('@')) return waitForTouchPoint(driver, word);
  const size_t comma = word.find(',');
  if (comma == word.npos) return waitForNode(driver, word).worldBox().center();
  // The bool also serves as the number of characters to skip. In "~30,-10" the comma is at 3, so
  // substr(1, 2) gives "30" and the rest gives "-10"; the point is then added to the start. In
  // "400,300" nothing is skipped.
  const bool relative = word.starts_with('~');
  const Vec2 point{numberIn(word.substr(relative, comma - relative)), numberIn(word.substr(comma + 1))};
  return relative ? start + point : point;
}

// The finger stays down; answers where.
Vec2 carry(Driver& driver, Words words) {
  const Vec2 from = waitForTouchPoint(driver, words[0]);
  // Found before the finger goes down, since waiting steps frames. The path is fixed from here on,
  // even if the node moves during the drag.
  const Vec2 to = destination(driver, words[1], from);
  const double seconds = words.size() > 2 ? numberIn(words[2]) : DRAG_SECONDS;
  // At 60 frames a second the usual 0.3 seconds make 18 steps. Even a duration of 0 gets two, so
  // there is a move on the way as well as one at the end.
  const int steps = std::max(2, static_cast<int>(std::lround(seconds / director().frameInterval())));
  input().touch(TouchPhase::BEGAN, from);
  for (int step = 1; step <= steps; ++step) {
    // The frame comes before the move, so the touch's beginning has a frame of its own, and the
    // last move is left for the caller's next frame.
    driver.stepFrame();
    input().touch(TouchPhase::MOVED, lerp(from, to, static_cast<double>(step) / steps));
  }
  return to;
}

void lift(Driver& driver, Vec2 point) {
  input().touch(TouchPhase::MOVED, point);
  input().touch(TouchPhase::ENDED, point);
  driver.stepFrame();
}

void drag(Driver& driver, Words words) {
  // carry runs to its end before the touch is sent, so the finger lifts where the last move put
  // it.
  input().touch(TouchPhase::ENDED, carry(driver, words));
  driver.stepFrame();
}

void type(Driver& driver, Words words) {
  if (!input().hasTextFocus()) throw StepFailure("no field has the keyboard");
  input().type(words[0]);
  driver.stepFrame();
}

void fill(Driver& driver, Words words) {
  // Both words together would be read by tap as X and Y, hence only the first.
  tap(driver, words.first(1));
  // Backspace deletes what is before the caret, and the tap may have put the caret anywhere in the
  // text.
  input().press(Key::END);
  for (size_t left = textOf(waitForNode(driver, words[0])).size(); left > 0; --left) input().press(Key::BACKSPACE);
  type(driver, words.last(1));
  input().clearTextFocus();
  driver.stepFrame();
}

void key(Driver& driver, Words words) {
  static const std::map<std::string, Key> KEYS{
      {"back", Key::BACK},     {"enter", Key::ENTER}, {"tab", Key::TAB},     {"backspace", Key::BACKSPACE},
      {"delete", Key::DELETE}, {"left", Key::LEFT},   {"right", Key::RIGHT}, {"up", Key::UP},
      {"down", Key::DOWN},     {"home", Key::HOME},   {"end", Key::END},     {"select-all", Key::SELECT_ALL}};
  const auto found = KEYS.find(words[0]);
  if (found == KEYS.end()) throw StepFailure("there is no such key");
  input().press(found->second);
  driver.stepFrame();
}

void wheel(Driver& driver, Words words) {
  input().wheel(waitForTouchPoint(driver, words[0]), {0, numberIn(words[1])});
  driver.stepFrame();
}

// Two fingers that start a little apart about a place and spread, or close, until they are SCALE times as far apart.
void pinch(Driver& driver, Words words) {
  constexpr Vec2 HALF_SPAN{60, 0};
  const Vec2 middle = waitForTouchPoint(driver, words[0]);
  const double scale = numberIn(words[1]);
  // The scale multiplies the distance: the fingers start 120 apart, and 0.5 brings them to 60. At
  // 0 they would meet in one point, and below it they would change sides.
  if (scale <= 0) throw StepFailure("a pinch needs a scale above 0");
  const double seconds = words.size() > 2 ? numberIn(words[2]) : DRAG_SECONDS;
  const int steps = std::max(2, static_cast<int>(std::lround(seconds / director().frameInterval())));
  const auto fingers = [&](TouchPhase phase, double spread) {
    // The ids 1 and 2 keep the two fingers apart through all phases.
    input().touch(phase, middle - HALF_SPAN * spread, 1);
    input().touch(phase, middle + HALF_SPAN * spread, 2);
  };
  fingers(TouchPhase::BEGAN, 1);
  for (int step = 1; step <= steps; ++step) {
    driver.stepFrame();
    fingers(TouchPhase::MOVED, std::lerp(1.0, scale, static_cast<double>(step) / steps));
  }
  fingers(TouchPhase::ENDED, scale);
  driver.stepFrame();
}

// The window's own mouse and keys play for a while, as a player would.
void byHand(Driver& driver, Words words) {
  if (!driver.hasWindow()) throw StepFailure("only a game in a window (--window) can be played by hand");
  // Each frame of advance is presented in the window, and only while this is set are the window's
  // events handed to the game.
  driver.setHandsOn(true);
  driver.advance(numberIn(words[0]));
  driver.setHandsOn(false);
}

// Taps the node again and again, as a player picks through offers of unknown number, until the other is on the screen.
void tapUntil(Driver& driver, Words words) {
  constexpr int MOST_TAPS = 60;
  constexpr double PAUSE = 0.25;
  const int most = words.size() > 2 ? static_cast<int>(numberIn(words[2])) : MOST_TAPS;
  // One pass more than there are taps: with a most of 2, two passes tap and the third only looks
  // whether the last tap brought the node.
  for (int taps = 0; taps <= most; ++taps) {
    for (double waited = 0; select(words[1]).empty() && select(words[0]).empty(); waited += PAUSE) {
      if (waited > Driver::PATIENCE) throw StepFailure("neither " + words[0] + " nor " + words[1] + " came");
      driver.advance(PAUSE);
    }
    // Looked for before tapping, so that no tap follows once the awaited node is there, and none
    // is made if it was there from the start.
    if (!select(words[1]).empty()) return;
    if (taps == most) break;
    tap(driver, words.first(1));
    driver.advance(PAUSE);
  }
  throw StepFailure(words[1] + " did not come after " + std::to_string(most) + " taps");
}

// Where a finger reaches the node now, kept for "@NAME" after the node has gone or moved.
void spot(Driver& driver, Words words) { keepSpot(words[0], waitForTouchPoint(driver, words[1])); }

void hold(Driver& driver, Words words) { press(driver, waitForTouchPoint(driver, words[0]), numberIn(words[1])); }

// Constructing this enters each command in the driver's table, where a name used twice throws. The
// usage text is also the check on the number of words: those in square brackets may be left out,
// so "pinch" takes two or three.
const Commands COMMANDS{
    {"tap", "NODE|X [Y]", tap},
    {"tap-until", "NODE UNTIL [MOST]", tapUntil},
    {"hold", "NODE|X,Y SECONDS", hold},
    {"spot", "NAME NODE|X,Y", spot},
    {"drag", "NODE|X,Y NODE|X,Y|~DX,DY [SECONDS]", drag},
    {"carry", "NODE|X,Y NODE|X,Y|~DX,DY [SECONDS]", carry},
    {"lift", "NODE|X,Y", [](Driver& driver, Words words) { lift(driver, destination(driver, words[0], {})); }},
    {"wheel", "NODE|X,Y NOTCHES", wheel},
    {"pinch", "NODE|X,Y SCALE [SECONDS]", pinch},
    {"type", "TEXT", type},
    {"fill", "NODE TEXT", fill},
    {"key", "NAME", key},
    {"by-hand", "SECONDS", byHand},
};

}  // namespace
}  // namespace tarvo::drive
