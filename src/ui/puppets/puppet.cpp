/*
 * Plays animated figures from four kinds of source behind one Puppet interface. Each kind loads
 * its tree in initialize and hands it to setNode, and the timeline of that tree does the
 * animating. For most kinds setAction picks a clip and play starts it, so the order of the two
 * matters; a ccb figure starts by itself. The base class keeps what they share: freezing, the end
 * of an animation, and the shaders and colour of the body. createPuppet chooses the kind by its
 * type name.
 */
#include "ui/puppets/puppet.h"

#include "base/log.h"
#include "base/runtime.h"
#include "engine/action.h"
#include "engine/layout/layout.h"
#include "ui/layout_nodes.h"
#include "ui/node_helpers.h"
#include "ui/resident_manager.h"

namespace tarvo {
namespace {

constexpr double BLINK_SECONDS = 0.2;
constexpr double ACTION_SPEED = 0.25;
constexpr double IDLE_SPEED = 0.125;
constexpr std::string_view DEFAULT_TIMELINE = "Default Timeline";

// What stands in for a facing that a figure lacks, tried in this order.
constexpr std::pair<std::string_view, std::string_view> NEARBY_FACINGS[] = {{"_up", "_up_left"},
                                                                            {"_up_left", "_down_left"},
                                                                            {"_up", "_down_left"},
                                                                            {"_down", "_down_left"},
                                                                            {"_left", "_down_left"}};

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// An action that mixes idling with something else counts as action: "hero_idle_left" is idle,
// "hero_idle_attack" is not.
bool isIdle(std::string_view action) {
  return contains(action, "_idle") && !contains(action, "_walk") && !contains(action, "_attack") &&
         !contains(action, "skill");
}

void mirror(Node& node, bool mirrored) { node.setScaleX(std::copysign(node.scaleX(), mirrored ? -1 : 1)); }

}  // namespace

// Puppet

Timeline* Puppet::timeline() const { return node_ ? &timelineOf(*node_) : nullptr; }

// The body is the part that shaders, tint and blinking work on; with a null body those calls
// change nothing on screen.
void Puppet::setNode(NodePtr node, Node* body) {
  if (node_) node_->removeFromParent();
  node_ = std::move(node);
  body_ = body;
  if (node_) addChild(node_);
}

// Finds a clip that the figure has for the action. "attack_right" becomes "attack_left" mirrored,
// and "attack_up" without a clip tries "attack_up_left" and then "attack_down_left". If nothing
// fits, the answer is the first name, which has no animation, so hasClip is false for it.
Puppet::Clip Puppet::clipFor(std::string_view action) const {
  const std::optional<std::string> left_hand = utils::leftHandAction(action);
  Clip clip{left_hand.value_or(std::string(action)), left_hand.has_value()};
  if (!node_ || timeline()->animation(clip.name)) return clip;
  for (const auto& [facing, nearby] : NEARBY_FACINGS) {
    if (!clip.name.ends_with(facing)) continue;
    std::string name = clip.name.substr(0, clip.name.size() - facing.size()).append(nearby);
    if (timeline()->animation(name)) return {std::move(name), clip.mirrored};
  }
  return clip;
}

bool Puppet::hasClip(std::string_view action) const { return node_ && timeline()->animation(clipFor(action).name); }

void Puppet::freeze() {
  if (!node_ || !timeline()->isPlaying()) return;
  timeline()->pause();
  // Marked only if it was playing, so that unfreeze does not start a puppet that had stopped for
  // another reason.
  frozen_ = true;
}

void Puppet::unfreeze() {
  // The mark is cleared in any case, and a timeline that was started again meanwhile is left
  // alone.
  if (std::exchange(frozen_, false) && node_ && !timeline()->isPlaying()) timeline()->resume();
}

void Puppet::setFinishHandler(const Owner& owner, std::function<void(Puppet&)> handler) {
  finish_handler_ = {owner, std::move(handler)};
}

void Puppet::bindEnd(std::string_view animation) {
  // If the animation is missing nothing is bound, and no end will be reported for it.
  if (node_ && timeline()->animation(animation)) timeline()->onEnd(animation, *this, [this] { onFinished(); });
}

void Puppet::onFinished() {
  // The handler is taken out before it is called, so it runs for one end only and may itself set
  // the handler for the next.
  std::exchange(finish_handler_, {})(*this);
  if (auto_removed_) selfRemove();
  finished_ = true;
}

// At the next step of the puppet's actions, so that whoever asked may still finish with it.
void Puppet::selfRemove() {
  // A fixed puppet is part of a larger figure, so it is hidden and stays available.
  if (fixed_) return setVisible(false);
  runAction(action::removeSelf());
}

Puppet::ShaderId Puppet::pushShader(std::string_view name) {
  const std::optional<Shader> shader = shaderNamed(name);
  if (!shader) logError("{} was given the unknown shader \"{}\"", res_path_, name);
  // An unknown name is pushed as PLAIN, so the caller still gets an id to pop and the order of the
  // others holds.
  shaders_.push_back({++last_shader_id_, shader.value_or(Shader::PLAIN)});
  applyShader();
  return last_shader_id_;
}

void Puppet::popShader(std::optional<ShaderId> id) {
  if (shaders_.empty()) return;
  // An id may be taken from the middle of the stack, and the topmost shader that remains is shown.
  // Without an id the last one goes; an id that is no longer there removes nothing.
  std::erase_if(shaders_, [popped = id.value_or(shaders_.back().id)](const auto& each) { return each.id == popped; });
  applyShader();
}

void Puppet::resetShader() { shaders_.clear(); }

void Puppet::applyShader() {
  if (body_) body_->setShader(shaders_.empty() ? Shader::PLAIN : shaders_.back().shader);
}

void Puppet::setBodyColor(Color tint) {
  if (body_) body_->setColor(tint);
}

void Puppet::setBlink(BlinkColor color) {
  if (!body_) return;
  body_->setShader(color == BLINK_RED ? Shader::RED : Shader::WHITE);
  // The blink bypasses the stack, so afterwards whatever is on top by then is shown. A push or pop
  // during the blink ends it early.
  after(BLINK_SECONDS, [this] { applyShader(); });
}

void Puppet::setNodeOpacity(std::string_view name, int opacity) {
  // The body wins over other nodes of the same name.
  if (Node* node = body_ && body_->name() == name ? body_ : utils::seekChildByName(this, name)) {
    node->setOpacity(opacity);
  }
}

// CsbPuppet

void CsbPuppet::initialize() {
  setNode(utils::createCsbNode(resPath()), nullptr);
  bindEnd(timeline_name_);
}

bool CsbPuppet::setAction(std::string_view name) {
  // An empty name keeps the timeline chosen before.
  if (!name.empty()) timeline_name_ = name;
  return true;
}

void CsbPuppet::play(std::string_view name) {
  // A layout without animations is a still picture, or moves by itself.
  if (name.empty() && !timeline()->hasAnimations()) return;
  // A name given here plays this once and does not replace the chosen timeline.
  timeline()->play(name.empty() ? timeline_name_ : name, loops());
}

// Relative to the present speed, so calls add up: 2 and then 3 make it six times as fast.
void CsbPuppet::setSpeeder(double factor) { timeline()->setTimeSpeed(timeline()->timeSpeed() * factor); }

// CsbCharacterPuppet

CsbCharacterPuppet::CsbCharacterPuppet(std::string_view name) : CsbPuppet(fmt::format("herodata/{}", name)) {}

void CsbCharacterPuppet::initialize() {
  const NodePtr root = utils::createCsbNode(utils::puppetLayout(resPath()));
  setNode(root, root->find(BODY));
}

bool CsbCharacterPuppet::setAction(std::string_view name) {
  Clip clip = clipFor(name);
  timeline_name_ = std::move(clip.name);
  right_anim_ = clip.mirrored;
  applyShader();
  return true;
}

// The argument is ignored; what plays is the clip that setAction chose.
void CsbCharacterPuppet::play(std::string_view) {
  mirror(*getNode(), right_anim_);
  // The speed is worked out afresh at each play, so factors do not pile up. With a speeder of 2 an
  // idle clip runs at 0.25 and others at 0.5.
  if (speeder_ > 0) timeline()->setTimeSpeed((isIdle(timeline_name_) ? IDLE_SPEED : ACTION_SPEED) * speeder_);
  timeline()->play(timeline_name_, loops());
}

void CsbCharacterPuppet::setSpeeder(double factor) {
  // Kept for the next play, and a factor above 0 also multiplies the speed of what is playing now.
  speeder_ = factor;
  if (factor > 0) CsbPuppet::setSpeeder(factor);
}

// SwfPuppet

SwfPuppet::SwfPuppet(std::string_view name, std::string_view set_name)
    : Puppet(fmt::format("flash/{}", name)), set_name_(set_name) {}

SwfPuppet::~SwfPuppet() {
  // A puppet may die on a thread without a runtime, or when the runtime no longer has these
  // services, so each is looked up before use.
  if (!Runtime::onThisThread()) return;
  const Runtime& runtime = Runtime::current();
  Layouts* files = runtime.find<Layouts>();
  const ResidentManager* residents = runtime.find<ResidentManager>();
  if (files && (!residents || residents->checkResident(resPath(), RES_TYPE::SWF))) {
    files->release(utils::puppetLayout(resPath()));
  }
}

void SwfPuppet::initialize() {
  const std::string layout = utils::puppetLayout(resPath());
  NodePtr set = layouts().exists(layout) ? loadLayout(layout) : nullptr;
  // A root with another name is a file of several sets: the wanted one is detached from it and the
  // rest is dropped. A root without a name is taken whole.
  if (set && !set->name().empty() && set->name() != set_name_) {
    Node* inner = set->child(set_name_);
    set = inner ? inner->detach() : nullptr;
  }
  // The puppet then has no node, and the methods below check for that and do nothing.
  if (!set) return logWarn("can find swf path {}", resPath());
  setNode(set, set.get());
}

bool SwfPuppet::setAction(std::string_view name) {
  // A flash figure has each facing of its own: only a right-hand one is a left-hand one mirrored.
  const std::optional<std::string> left_hand = utils::leftHandAction(name);
  std::string action = left_hand.value_or(std::string(name));
  if (!getNode() || !timeline()->animation(action)) {
    logInfo("has not swf action {}", name);
    // Cleared so that a following play does not start the previous action again.
    action_.clear();
    return false;
  }
  action_ = std::move(action);
  setFlipX(left_hand.has_value());
  // Each new action goes back to normal speed, so setSpeeder has to follow setAction to have an
  // effect.
  timeline()->setTimeSpeed(1);
  // Shows the first frame of the action even before play is called.
  reset();
  return true;
}

void SwfPuppet::play(std::string_view) {
  if (getNode() && !action_.empty()) timeline()->play(action_, loops());
}

void SwfPuppet::reset() {
  if (getNode() && !action_.empty()) timeline()->gotoStart(action_);
}

void SwfPuppet::setSpeeder(double factor) {
  if (getNode()) timeline()->setTimeSpeed(factor);
}

void SwfPuppet::setFlipX(bool flipped) {
  if (getNode()) mirror(*getNode(), flipped);
}

// The name is ignored: the whole figure fades.
void SwfPuppet::setNodeOpacity(std::string_view, int opacity) {
  if (getNode()) getNode()->setOpacity(opacity);
}

std::optional<Animation> SwfPuppet::copy(std::string_view action) const {
  const Animation* found = getNode() ? timeline()->animation(action) : nullptr;
  // Returns a copy, so the caller does not depend on the timeline's life.
  return found ? std::optional(*found) : std::nullopt;
}

// CcbiPuppet

CcbiPuppet::CcbiPuppet(std::string_view name) : Puppet(fmt::format("ccb/{}", name)) {}

void CcbiPuppet::initialize() {
  setNode(loadLayout(utils::puppetLayout(resPath())), nullptr);
  // The end is bound before the timeline starts, which happens right here without waiting for
  // play.
  bindEnd(DEFAULT_TIMELINE);
  timeline()->play(DEFAULT_TIMELINE);
}

void CcbiPuppet::setSpeeder(double) {
  logInfo("has not accomplished ccb speeder control, please set {} to swf or csd.", resPath());
}

namespace utils {

// Null for an empty name or an unknown type, so callers with either in doubt must check.
// `set_name` is used by flash figures only.
PuppetPtr createPuppet(std::string_view name, std::string_view anim_type, std::string_view set_name) {
  if (name.empty()) return nullptr;
  if (anim_type == ANIM_TYPE::CSB) return makeNode<CsbPuppet>(std::string(name));
  if (anim_type == ANIM_TYPE::CSB_CHARACTER) return makeNode<CsbCharacterPuppet>(name);
  if (anim_type == ANIM_TYPE::SWF) return makeNode<SwfPuppet>(name, set_name);
  if (anim_type == ANIM_TYPE::CCBI) return makeNode<CcbiPuppet>(name);
  logInfo("anim type {} spell error!", anim_type);
  return nullptr;
}

std::string puppetLayout(std::string_view path) {
  const size_t last = path.find_last_of("./");
  // The dot counts only after the last slash: "ui/hero.swf" gives "ui/hero.csb", and
  // "ui/v1.2/hero" keeps its folder and gives "ui/v1.2/hero.csb".
  const bool has_ending = last != std::string_view::npos && path[last] == '.';
  return fmt::format("{}.csb", has_ending ? path.substr(0, last) : path);
}

std::optional<std::string> leftHandAction(std::string_view action) {
  const size_t right = action.find("_right");
  if (right == std::string_view::npos) return std::nullopt;
  // Whatever follows "_right" is dropped: "attack_down_right" gives "attack_down_left", and
  // "attack_right_2" gives "attack_left".
  return std::string(action.substr(0, right)).append("_left");
}

}  // namespace utils
}  // namespace tarvo
