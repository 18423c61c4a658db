// Particle emitters, and the small JSON files that describe them.
#pragma once

#include "base/result.h"
#include "engine/node.h"
#include "engine/picture.h"

namespace tarvo {

// Each particle draws its own value from between the two. In a file: a number, or [low, high].
struct Spread {
  double low = 0;
  double high = low;
};

// A file has the same names; vectors are [x, y], colours "#rrggbbaa". Angles are in degrees, anticlockwise from the
// right.
struct ParticleConfig {
  std::string picture = {};  // empty for plain squares
  bool additive = true;
  bool world_space = false;  // particles stay behind when the emitter moves

  double rate = 0;      // particles a second
  int burst = 0;        // particles at the start
  double duration = 0;  // of the steady emission; 0 for no end
  int max_particles = 256;

  Vec2 area = {};      // particles are born in a box of this size round the emitter...
  Spread radius = {};  // ...and this far from there, in their own direction
  Spread life = {1};
  Spread angle = {0, 360};
  Spread speed = {};  // a negative one draws them inward
  Vec2 gravity = {};
  double drag = 0;    // the rate at which speed dies away, a second
  Spread orbit = {};  // degrees a second round the emitter

  Spread size = {16};    // the width at birth
  double end_scale = 1;  // of that size, at death
  Spread rotation = {};
  Spread spin = {};
  bool face_motion = false;  // turns the picture's right side the way the particle goes
  Color color = colors::WHITE;
  Color end_color = colors::WHITE.withAlpha(0);
  double fade_in = 0;  // the share of its life in which a particle appears
  // Moves only on the director's beat, as a slow loop does: for a calm effect that lasts, such as a backdrop's.
  bool on_beat = false;
};

Result<ParticleConfig> parseParticleConfig(std::string_view json);

// Emits from its origin for as long as it is running, starting at once.
class ParticleEmitter : public Node {
 public:
  explicit ParticleEmitter(ParticleConfig config);
  // From a file among the resources. A bad one is logged, once, and emits nothing.
  explicit ParticleEmitter(std::string_view path);

  const ParticleConfig& config() const { return config_; }
  void setWorldSpace(bool world_space) { config_.world_space = world_space; }
  // Takes the emitter off its parent once it has stopped and its last particle has died.
  void setRemoveWhenDone(bool remove) { remove_when_done_ = remove; }

  // Starts the emission anew, burst included.
  void start();
  // Ends the emission; living particles play out.
  void stop() { emitting_ = false; }
  size_t particleCount() const { return particles_.size(); }

 protected:
  NodePtr copy() const override;
  void onExit() override { last_origin_.reset(); }
  void update(double dt) override;
  void draw(Renderer& renderer) override;

 private:
  struct Particle {
    Vec2 origin;    // where the emitter was at its birth, in world space
    Vec2 position;  // from there, in the emitter's space
    Vec2 velocity;
    double age = 0;
    double life = 0;
    double size = 0;
    double rotation = 0;
    double spin = 0;
    double orbit = 0;
  };

  int takeDueParticles(double dt);
  Particle makeParticle(Vec2 origin) const;
  void advance(Particle& particle, double dt) const;
  Color colorAt(double progress) const;

  ParticleConfig config_;
  Picture picture_;
  std::vector<Particle> particles_;
  std::optional<Vec2> last_origin_;
  double waiting_ = 0;  // the time since the last beat, for one that moves on the beat
  double elapsed_ = 0;
  double due_ = 0;  // particles owed, with their fraction
  bool emitting_ = false;
  bool remove_when_done_ = false;
};

}  // namespace tarvo
