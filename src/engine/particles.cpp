/*
 * Simulates short-lived textured quads from settings read out of JSON. A file's text is parsed by
 * filling a ParticleConfig through a table of field pointers, and the result is kept by path. Each
 * update moves the living particles, erases the dead and then adds the births now due, while
 * drawing changes nothing. A particle's place of birth and its offset from there are kept apart,
 * so that drawing can let it trail behind the emitter or move with it.
 */
#include "engine/particles.h"

#include <cmath>
#include <map>
#include <numbers>
#include <variant>

#include "base/json.h"
#include "base/log.h"
#include "base/random.h"
#include "base/resources.h"
#include "base/runtime.h"
#include "engine/director.h"
#include "engine/renderer.h"

namespace tarvo {
namespace {

using Pair = std::array<double, 2>;
using Field = std::variant<std::string*, bool*, int*, double*, Vec2*, Spread*, Color*>;

// The pointers lead into `c`, so the table is good only while `c` stays in place. The type of each
// pointer selects the `read` below, and a setting left out here is refused by the parser as
// unknown.
std::map<std::string_view, Field> fieldsOf(ParticleConfig& c) {
  // clang-format off
  return {
      {"picture", &c.picture}, {"additive", &c.additive}, {"world_space", &c.world_space},
      {"rate", &c.rate}, {"burst", &c.burst}, {"duration", &c.duration}, {"max_particles", &c.max_particles},
      {"area", &c.area}, {"radius", &c.radius}, {"life", &c.life}, {"angle", &c.angle}, {"speed", &c.speed},
      {"gravity", &c.gravity}, {"drag", &c.drag}, {"orbit", &c.orbit},
      {"size", &c.size}, {"end_scale", &c.end_scale}, {"rotation", &c.rotation}, {"spin", &c.spin},
      {"face_motion", &c.face_motion}, {"color", &c.color}, {"end_color", &c.end_color}, {"fade_in", &c.fade_in},
      {"on_beat", &c.on_beat},
  };
  // clang-format on
}

// These throw on a value of the wrong kind.
void read(const Json& value, auto& field) { value.get_to(field); }

void read(const Json& value, Vec2& field) {
  const auto [x, y] = value.get<Pair>();
  field = {x, y};
}

// A lone number becomes both ends, and a reversed pair is put in order: 5 gives 5 to 5, [360, 0]
// gives 0 to 360.
void read(const Json& value, Spread& field) {
  const auto [a, b] = value.is_number() ? Pair{value, value} : value.get<Pair>();
  field = {std::min(a, b), std::max(a, b)};
}

void read(const Json& value, Color& field) { field = parseColor(value.get<std::string>()).value(); }

struct ParticleFiles {
  const ParticleConfig& get(std::string_view path) {
    // The entry is made before the file is read. After a failure it stays at the defaults, whose
    // rate and burst of 0 emit nothing, and the next call finds it without logging again.
    const auto [entry, is_new] = by_path.try_emplace(std::string(path));
    if (!is_new) return entry->second;
    const std::optional<std::string> text = resources().read(path);
    const Result<ParticleConfig> config = text ? parseParticleConfig(*text) : Failure{"no such file"};
    if (config) return entry->second = *config;
    logError("{}: {}", path, config.error());
    return entry->second;
  }

  std::map<std::string, ParticleConfig> by_path;
};

double pick(Spread spread) { return std::lerp(spread.low, spread.high, randomReal()); }

Vec2 direction(double degrees) {
  const double radians = degrees * std::numbers::pi / 180;
  return {std::cos(radians), std::sin(radians)};
}

Vec2 turned(Vec2 vector, Vec2 turn) { return vector * turn.x + vector.perpendicular() * turn.y; }

}  // namespace

Result<ParticleConfig> parseParticleConfig(std::string_view json) {
  const Result<Json> parsed = parseJson(json);
  if (!parsed) return Failure{parsed.error()};
  ParticleConfig config;
  const auto fields = fieldsOf(config);
  for (const auto& member : parsed->items()) {
    const auto field = fields.find(member.key());
    if (field == fields.end()) return Failure{fmt::format("particles have no \"{}\"", member.key())};
    try {
      std::visit([&member](auto* target) { read(member.value(), *target); }, field->second);
    } catch (const std::exception&) {
      return Failure{fmt::format("\"{}\" cannot be {}", member.key(), member.value().dump())};
    }
  }
  return config;
}

ParticleEmitter::ParticleEmitter(ParticleConfig config)
    : config_(std::move(config)), picture_(pictures().get(config_.picture)) {
  if (config_.additive) setBlend(Blend::ADDITIVE);
  setUpdating(true);
  start();
}

ParticleEmitter::ParticleEmitter(std::string_view path) : ParticleEmitter(service<ParticleFiles>().get(path)) {}

// Living particles stay and count towards max_particles. Forgetting the last origin keeps the
// first births from being strung out from wherever the emitter was before.
void ParticleEmitter::start() {
  emitting_ = true;
  elapsed_ = 0;
  due_ = config_.burst;
  last_origin_.reset();
}

NodePtr ParticleEmitter::copy() const { return std::make_shared<ParticleEmitter>(*this); }

void ParticleEmitter::update(double dt) {
  if (config_.on_beat) {
    // Between beats the time is only saved up, then spent as one step: three frames of 0.02 s with
    // a beat on the third advance everything by 0.06 s.
    waiting_ += dt;
    if (!director().isOnBeat()) return;
    dt = std::exchange(waiting_, 0);
  }
  for (Particle& particle : particles_) advance(particle, dt);
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });

  // Births are spread along the way since the last frame, so that a fast trail has no gaps.
  const Vec2 origin = toWorld({});
  const Vec2 from = std::exchange(last_origin_, origin).value_or(origin);
  const int births = takeDueParticles(dt);
  // Four births land at 1/4, 2/4, 3/4 and the whole of the way. The starting point is left out
  // because it was the end of the previous stretch.
  for (int birth = 1; birth <= births; ++birth) {
    particles_.push_back(makeParticle(lerp(from, origin, static_cast<double>(birth) / births)));
  }
  if (remove_when_done_ && !emitting_ && particles_.empty()) removeFromParent();
}

int ParticleEmitter::takeDueParticles(double dt) {
  if (!emitting_) return 0;
  elapsed_ += dt;
  // At a rate of 50 and a step of 0.03 s, 1.5 are due: one is born and 0.5 is carried over. Whole
  // births beyond max_particles are dropped, not owed.
  due_ += config_.rate * dt;
  // Judged after the debt is added, so with a rate of 0 the burst still comes out in the first
  // update, and the emission then ends by itself.
  emitting_ = config_.rate > 0 && (config_.duration <= 0 || elapsed_ < config_.duration);
  const double whole = std::floor(due_);
  due_ -= whole;
  return static_cast<int>(
      std::max(0.0, std::min(whole, config_.max_particles - static_cast<double>(particles_.size()))));
}

ParticleEmitter::Particle ParticleEmitter::makeParticle(Vec2 origin) const {
  const Vec2 heading = direction(pick(config_.angle));
  const Vec2 in_area{config_.area.x * randomReal(-0.5, 0.5), config_.area.y * randomReal(-0.5, 0.5)};
  return {.origin = origin,
          .position = in_area + heading * pick(config_.radius),
          .velocity = heading * pick(config_.speed),
          .life = pick(config_.life),
          .size = pick(config_.size),
          .rotation = pick(config_.rotation),
          .spin = pick(config_.spin),
          .orbit = pick(config_.orbit)};
}

void ParticleEmitter::advance(Particle& particle, double dt) const {
  particle.age += dt;
  particle.rotation += particle.spin * dt;
  // Dividing keeps a long step, such as one between beats, from reversing the motion: with a drag
  // of 5 and 0.5 s the speed falls to 1/3.5, where multiplying by 1 - 2.5 would turn it round.
  particle.velocity = (particle.velocity + config_.gravity * dt) / (1 + config_.drag * dt);
  particle.position += particle.velocity * dt;
  if (particle.orbit == 0) return;
  const Vec2 turn = direction(particle.orbit * dt);
  particle.position = turned(particle.position, turn);
  particle.velocity = turned(particle.velocity, turn);
}

Color ParticleEmitter::colorAt(double progress) const {
  const Color color = lerp(config_.color, config_.end_color, progress);
  // With a fade_in of 0 the test fails for every progress from 0 up, so the division by it is not
  // reached.
  return progress < config_.fade_in ? lerp(color.withAlpha(0), color, progress / config_.fade_in) : color;
}

void ParticleEmitter::draw(Renderer& renderer) {
  const Affine from_world = worldTransform().inverse();
  const Rect& texels = picture_.pixels;
  const double aspect = picture_ ? texels.height / texels.width : 1;
  for (const Particle& particle : particles_) {
    // A particle born with a life of 0 stays in the list until the next update; skipping it avoids
    // dividing by zero.
    if (particle.life <= 0) continue;
    const double progress = particle.age / particle.life;
    const Color color = colorAt(progress);
    const Vec2 middle = particle.position + (config_.world_space ? from_world.apply(particle.origin) : Vec2{});
    Vec2 right = direction(particle.rotation) * (particle.size * std::lerp(1.0, config_.end_scale, progress) / 2);
    if (config_.face_motion) right = turned(right, particle.velocity.normalized());
    const Vec2 up = right.perpendicular() * aspect;
    renderer.drawQuad(picture_.texture.get(), {{{middle - right - up, {texels.x, texels.top()}, color},
                                                {middle + right - up, {texels.right(), texels.top()}, color},
                                                {middle + right + up, {texels.right(), texels.y}, color},
                                                {middle - right + up, {texels.x, texels.y}, color}}});
  }
}

}  // namespace tarvo
