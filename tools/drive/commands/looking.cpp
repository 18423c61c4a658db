// What the player should see. Each check waits for it, so a script needs no pauses.
#include <cmath>

#include "engine/widgets/text.h"
#include "tools/drive/screen.h"

namespace tarvo::drive {
namespace {

double patienceIn(Words words) { return words.size() > 1 ? numberIn(words[1]) : Driver::PATIENCE; }

void wait(Driver& driver, Words words) {
  waitForNode(driver, words[0], patienceIn(words));
  driver.stepFrame();  // a new scene replaces the old one with the next frame
}

void gone(Driver& driver, Words words) {
  driver.waitOut([&] { return select(words[0]).empty() ? "" : words[0] + " is still there"; }, patienceIn(words));
}

// `objection` says what is wrong with the selector's first match, if anything.
void check(Driver& driver, const std::string& selector, const std::function<std::string(const Node&)>& objection) {
  driver.waitOut([&] {
    const std::vector<Node*> nodes = select(selector);
    return nodes.empty() ? selector + " is not on the screen" : objection(*nodes.front());
  });
}

void expect(Driver& driver, Words words) {
  check(driver, words[0],
        [&](const Node& node) { return textOf(node) == words[1] ? "" : fmt::format("it shows \"{}\"", textOf(node)); });
}

void contains(Driver& driver, Words words) {
  check(driver, words[0], [&](const Node& node) {
    return textOf(node).find(words[1]) != std::string::npos ? "" : fmt::format("it shows \"{}\"", textOf(node));
  });
}

void see(Driver& driver, Words words) {
  driver.waitOut([&] {
    return textOf(director().root()).find(words[0]) != std::string::npos ? "" : "no text on the screen says so";
  });
}

void blocked(Driver& driver, Words words) {
  check(driver, words[0], [](const Node& node) { return touchPointOf(node) ? "it can be tapped" : ""; });
}

void uncovered(Driver& driver, Words words) { check(driver, words[0], whyNotWhollyTouchable); }

// A leak is judged as soon as the node is there, since a dialog that ends by itself would else hide it by going.
void covers(Driver& driver, Words words) {
  if (std::string leak = whyNotCovering(waitForNode(driver, words[0])); !leak.empty()) throw StepFailure(leak);
}

// Two nodes that a player reads along one line, such as a back button and the title beside it, have their middles at
// one height.
void level(Driver& driver, Words words) {
  constexpr double TOLERANCE = 2;
  check(driver, words[0], [&](const Node& node) {
    const std::vector<Node*> others = select(words[1]);
    if (others.empty()) return words[1] + " is not on the screen";
    const double drop = node.worldBox().center().y - others.front()->worldBox().center().y;
    return std::abs(drop) <= TOLERANCE ? "" : fmt::format("its middle stands {:.0f} from that of {}", drop, words[1]);
  });
}

// What a node shows: the span of its visible children where it has some, as a row wider than its words.
Rect shownBox(const Node& node) {
  std::optional<Rect> shown;
  for (const NodePtr& child : node.children()) {
    if (!child->isVisible()) continue;
    const Rect box = child->worldBox();
    shown = shown ? shown->united(box) : box;
  }
  return shown.value_or(node.worldBox());
}

// A line that should stand in the middle of its panel, such as a price under its product, has the middle of what it
// shows below that of the other.
void centred(Driver& driver, Words words) {
  constexpr double TOLERANCE = 2;
  check(driver, words[0], [&](const Node& node) {
    const std::vector<Node*> others = select(words[1]);
    if (others.empty()) return words[1] + " is not on the screen";
    const double by = shownBox(node).center().x - shownBox(*others.front()).center().x;
    return std::abs(by) <= TOLERANCE ? "" : fmt::format("its middle stands {:.0f} from that of {}", by, words[1]);
  });
}

// Every match of the first selector is held to a rule against the first match of the second: `objection` says what
// is wrong with a match's box beside the other's, if anything.
void holdEachAgainst(Driver& driver, Words words,
                     const std::function<std::string(const Rect& mine, const Rect& theirs)>& objection) {
  driver.waitOut([&] {
    const std::vector<Node*> nodes = select(words[0]);
    if (nodes.empty()) return words[0] + " is not on the screen";
    const std::vector<Node*> others = select(words[1]);
    if (others.empty()) return words[1] + " is not on the screen";
    const Rect theirs = others.front()->worldBox();
    for (size_t n = 0; n < nodes.size(); ++n) {
      const Rect mine = nodes[n]->worldBox();
      if (const std::string wrong = objection(mine, theirs); !wrong.empty()) {
        return fmt::format("match {} of {}, at {:.0f},{:.0f}, {}", n + 1, nodes.size(), mine.x, mine.y, wrong);
      }
    }
    return std::string();
  });
}

// Two nodes that should stand clear of each other, such as a card and the frame beside it, neither overlap nor touch,
// or stand at least GAP apart, as a title and the buttons that follow it along a bar. Every match of the first stands
// clear of the other, so that one step can keep all the cells of a map from a strip.
void apart(Driver& driver, Words words) {
  const double gap = words.size() > 2 ? numberIn(words[2]) : 0;
  holdEachAgainst(driver, words, [&](const Rect& mine, const Rect& box) {
    const Rect theirs{box.x - gap, box.y - gap, box.width + 2 * gap, box.height + 2 * gap};
    if (!mine.intersects(theirs)) return std::string();
    const Rect shared = mine.intersection(theirs);
    return fmt::format("meets {} over {:.0f}x{:.0f}", words[1], shared.width, shared.height);
  });
}

// A node that should be read with another, such as a guide's words and the point they speak of, stands at most GAP
// from it: the shortest way between their boxes is no longer. Every match of the first is held to it.
void near(Driver& driver, Words words) {
  const double gap = numberIn(words[2]);
  holdEachAgainst(driver, words, [&](const Rect& mine, const Rect& theirs) {
    const double way = distance(mine, theirs);
    return way > gap ? fmt::format("stands {:.0f} from {}", way, words[1]) : std::string();
  });
}

// A node that should be seen whole, such as a dialog at the narrowest window, lies within the screen or another node.
void inside(Driver& driver, Words words) {
  constexpr double TOLERANCE = 0.5;
  check(driver, words[0], [&](const Node& node) {
    const Node* outer = &director().root();
    if (words.size() > 1) {
      const std::vector<Node*> others = select(words[1]);
      if (others.empty()) return words[1] + " is not on the screen";
      outer = others.front();
    }
    const Rect mine = node.worldBox();
    const Rect room = outer->worldBox();
    if (mine.x >= room.x - TOLERANCE && mine.y >= room.y - TOLERANCE && mine.right() <= room.right() + TOLERANCE &&
        mine.top() <= room.top() + TOLERANCE) {
      return std::string();
    }
    return fmt::format("it spans {:.0f}..{:.0f} x {:.0f}..{:.0f}, beyond {:.0f}..{:.0f} x {:.0f}..{:.0f}", mine.x,
                       mine.right(), mine.y, mine.top(), room.x, room.right(), room.y, room.top());
  });
}

// The plain text at or below a visible node that is drawn smallest on the window, and its height there in pixels.
struct SmallestText {
  double pixels = INFINITY;
  const Text* text = nullptr;
};
SmallestText smallestText(const Node& node) {
  SmallestText found;
  if (!node.isVisible()) return found;
  if (const auto* text = dynamic_cast<const Text*>(&node); text && !text->richText() && !text->text().empty()) {
    const double scale = std::sqrt(std::abs(text->worldTransform().determinant()));
    found = {text->shownFontSize() * scale * director().pixelsPerPoint(), text};
  }
  for (const NodePtr& child : node.children()) {
    if (const SmallestText below = smallestText(*child); below.pixels < found.pixels) found = below;
  }
  return found;
}

// Words that a player must read, such as names in a cell that a screen draws smaller at a short window, stand at least
// PIXELS (12) high on the window: each plain text at or below every match, at its size after shrinking.
void legible(Driver& driver, Words words) {
  const double least = words.size() > 1 ? numberIn(words[1]) : 12;
  driver.waitOut([&] {
    const std::vector<Node*> nodes = select(words[0]);
    if (nodes.empty()) return words[0] + " is not on the screen";
    for (const Node* node : nodes) {
      const SmallestText smallest = smallestText(*node);
      if (smallest.text && smallest.pixels < least - 0.05) {
        return fmt::format("\"{}\" stands {:.1f} px high", smallest.text->text(), smallest.pixels);
      }
    }
    return std::string();
  });
}

void tree(Driver& driver, Words words) {
  fmt::print("{}", describeTree(words.empty() ? director().root() : waitForNode(driver, words[0])));
}

const Commands COMMANDS{
    {"wait", "VIEW|NODE [SECONDS]", wait},
    {"gone", "VIEW|NODE [SECONDS]", gone},
    {"expect", "NODE TEXT", expect},
    {"contains", "NODE TEXT", contains},
    {"see", "TEXT", see},
    {"blocked", "NODE", blocked},
    {"uncovered", "NODE", uncovered},
    {"covers", "NODE", covers},
    {"level", "NODE OTHER", level},
    {"centred", "NODE OTHER", centred},
    {"apart", "NODE OTHER [GAP]", apart},
    {"near", "NODE OTHER GAP", near},
    {"inside", "NODE [OTHER]", inside},
    {"legible", "NODE [PIXELS]", legible},
    {"tree", "[NODE]", tree},
    {"shot", "FILE.png", [](Driver& driver, Words words) { driver.saveShot(words[0]); }},
};

}  // namespace
}  // namespace tarvo::drive
