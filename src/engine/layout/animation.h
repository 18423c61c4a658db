// The animations of a layout, as data that all its instances share.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/color.h"
#include "engine/ease.h"

namespace tarvo {

class Element;

// X, Y and ROTATION are added to the node's own value and the scales multiply it; the others replace it.
enum class Channel { X, Y, ROTATION, SCALE_X, SCALE_Y, OPACITY, TINT, VISIBLE, IMAGE, PERCENT, Z };

struct Keyframe {
  double frame = 0;
  Ease ease = Ease::LINEAR;  // of the way from the key before
  double number = 0;
  Color color;
  std::string image;
};

// One channel of the nodes of one name. The name may end in '*'; an empty one is the animated node itself.
struct Track {
  std::string node;
  Channel channel = Channel::X;
  std::vector<Keyframe> keys;
  double delay = 0;
  double stagger = 0;  // a further delay for each node after the first
  // Numbers go in steps of this: a slow loop then changes what is drawn only when it has moved by about a pixel.
  double step = 0;

  Keyframe valueAt(double frame) const;
};

struct FrameEvent {
  int frame = 0;
  std::string name;
};

// A layout's animations lie one after another on one line of frames; tracks and events count from `first`.
struct Animation {
  std::string name;
  int first = 0;
  int last = 0;
  std::vector<Track> tracks;
  std::vector<FrameEvent> events;  // in order of frame
};

struct AnimationSet {
  std::string source;  // the layout's path, for messages
  std::vector<Animation> animations;

  const Animation* find(std::string_view name) const;
  const Animation* at(double frame) const;

  // Appends an animation made of the <Track> and <Event> children of `element`. `scope` is the element in which
  // the tracks' nodes must lie.
  void add(std::string name, std::optional<int> frames, const Element& element, const Element& scope);
};

bool matchesNodeName(std::string_view pattern, std::string_view name);

}  // namespace tarvo
