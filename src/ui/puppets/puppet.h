// Animated figures and effects. Every kind is a layout whose animations are its actions; see docs/puppets.md.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/display_define.h"
#include "config/art_constants.h"
#include "engine/layout/timeline.h"

namespace tarvo {

// Plays one action at a time. An operation that a kind has no use for does nothing.
class Puppet : public Node {
 public:
  // Names an entry of the shader stack for as long as that entry is on it.
  using ShaderId = int;

  const std::string& resPath() const { return res_path_; }
  // The loaded layout, whose named parts callers may look up. Null if there is none.
  Node* getNode() const { return node_.get(); }
  Timeline* timeline() const;
  // Whether the action can be shown, be it mirrored or by a nearby facing.
  bool hasClip(std::string_view action) const;

  // Chooses what `play` plays. False if the puppet cannot.
  virtual bool setAction(std::string_view name) = 0;
  virtual void play(std::string_view name = {}) = 0;
  virtual void reset() {}
  void setLoop(bool loop) { loop_ = loop; }
  bool loops() const { return loop_; }
  virtual void setSpeeder(double factor) = 0;
  virtual void setFlipX(bool flipped) { setScaleX(flipped ? -1 : 1); }
  // A frozen puppet holds its pose until it is unfrozen or plays anew.
  virtual void freeze();
  virtual void unfreeze();

  // What happens at the end of a play, for the kinds that report one. The handler runs once.
  void setFinishHandler(const Owner& owner, std::function<void(Puppet&)> handler);
  void setAutoRemove(bool removes) { auto_removed_ = removes; }
  bool isFinished() const { return finished_; }
  // Makes the end of this animation the puppet's end, in place of the end of "action".
  virtual void finishWith(std::string_view /*animation*/) {}
  // A fixed puppet is kept for reuse: it hides where another would be removed.
  void setFixed(bool fixed) { fixed_ = fixed; }
  virtual void selfRemove();

  // The body shows the shader pushed last, whatever action plays.
  ShaderId pushShader(std::string_view name);
  void popShader(std::optional<ShaderId> id = std::nullopt);
  // Empties the stack; the body keeps what it shows until the next action, pop or blink's end.
  void resetShader();
  void setBodyColor(Color tint);
  // Flashes the body for a moment.
  void setBlink(BlinkColor color);
  virtual void setNodeOpacity(std::string_view name, int opacity);

  // What the owner stored, 0 by 0 before; a layout's puppet answers its own size.
  virtual Size getWidthHeight() const { return width_height_; }
  void setWidthHeight(Size size) { width_height_ = size; }

 protected:
  explicit Puppet(std::string res_path) : res_path_(std::move(res_path)) {}

  // An animation of the layout, and whether it is to be shown mirrored.
  struct Clip {
    std::string name;
    bool mirrored = false;
  };
  Clip clipFor(std::string_view action) const;

  void setNode(NodePtr node, Node* body);
  void bindEnd(std::string_view animation);
  // Shows the top of the shader stack on the body, or the plain shader.
  void applyShader();

 private:
  struct PushedShader {
    ShaderId id;
    Shader shader;
  };

  void onFinished();

  std::string res_path_;
  NodePtr node_;
  Node* body_ = nullptr;  // what shaders and tints apply to, within `node_`
  std::vector<PushedShader> shaders_;
  ShaderId last_shader_id_ = 0;
  Callback<Puppet&> finish_handler_;
  Size width_height_{};
  bool loop_ = false;
  bool auto_removed_ = false;
  bool finished_ = false;
  bool fixed_ = false;
  bool frozen_ = false;
};

using PuppetPtr = std::shared_ptr<Puppet>;

// Any layout: effects, bars, bubbles. Its default action is "action".
class CsbPuppet : public Puppet {
 public:
  explicit CsbPuppet(std::string path) : Puppet(std::move(path)) {}

  bool setAction(std::string_view name) override;
  void play(std::string_view name = {}) override;
  // Multiplies the present speed.
  void setSpeeder(double factor) override;
  void finishWith(std::string_view animation) override { bindEnd(animation); }
  Size getWidthHeight() const override { return size(); }

 protected:
  void initialize() override;

  std::string timeline_name_ = "action";
};

// A unit's body, from herodata/: actions carry a facing, and the right-hand ones are the left-hand ones mirrored.
// It never reports an end.
class CsbCharacterPuppet final : public CsbPuppet {
 public:
  static constexpr std::string_view BODY = "KVT_Spr";

  explicit CsbCharacterPuppet(std::string_view name);

  bool setAction(std::string_view name) override;
  void play(std::string_view ignored = {}) override;
  // With a factor of 0, as buildings have, `play` leaves the speed as it is: at first the layout's own.
  void setSpeeder(double factor) override;
  void finishWith(std::string_view) override {}

 private:
  void initialize() override;

  double speeder_ = 1;
  bool right_anim_ = false;
};

// One animation set of a file in flash/. It never reports an end.
class SwfPuppet final : public Puppet {
 public:
  SwfPuppet(std::string_view name, std::string_view set_name);
  // Frees its file's animation sets only where the resident register allows it, or where there is none.
  ~SwfPuppet() override;

  bool setAction(std::string_view name) override;
  void play(std::string_view ignored = {}) override;
  void reset() override;
  void setSpeeder(double factor) override;
  void setFlipX(bool flipped) override;
  // Drops the figure; the empty puppet is its owner's to remove.
  void selfRemove() override { setNode(nullptr, nullptr); }
  // Fades the whole figure, whatever the name.
  void setNodeOpacity(std::string_view name, int opacity) override;
  // One of the set's actions, by its own name, as a copy of its own; none for an action that the set lacks.
  std::optional<Animation> copy(std::string_view action) const;

 private:
  void initialize() override;

  std::string set_name_;
  std::string action_;
};

// A file in ccb/ that plays its "Default Timeline" once, by itself, and cannot be steered.
class CcbiPuppet final : public Puppet {
 public:
  explicit CcbiPuppet(std::string_view name);

  bool setAction(std::string_view) override { return false; }
  void play(std::string_view = {}) override {}
  void setSpeeder(double factor) override;
  void freeze() override {}
  void unfreeze() override {}

 private:
  void initialize() override;
};

namespace utils {

// A loaded puppet of the kind that an ANIM_TYPE names, not yet playing. Null for an empty name or an unknown type.
PuppetPtr createPuppet(std::string_view name, std::string_view anim_type = ANIM_TYPE::CSB,
                       std::string_view set_name = {});

// The layout that a puppet's path stands for, whatever its ending.
std::string puppetLayout(std::string_view path);

// The left-hand action that stands for one with "_right" in its name; nothing for any other.
std::optional<std::string> leftHandAction(std::string_view action);

}  // namespace utils
}  // namespace tarvo
