// Scenes in which a developer tries out physics, obstacle avoidance and effects. The driver opens them by name.
#include <box2d/box2d.h>

#include "battle/core/avoidance_playground.h"
#include "battle/core/battle_define.h"
#include "engine/shapes.h"
#include "engine/sprite.h"
#include "models/login/routes.h"
#include "ui/view.h"
#include "views/login/login_views.h"

namespace tarvo::login {
namespace {

constexpr Color BODY_COLOR{0, 255, 0, 128};
constexpr Color WISH_COLOR{128, 128, 128, 128};
constexpr double LINE_WIDTH = 3;

// Gives each test scene a way back to the login screen, a stage and a canvas on it. A derived
// scene that draws each frame has to clear the canvas first, or the old shapes stay.
class TestScene : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "login/RVOTestScene.csb", .full_screen = true};

 protected:
  void onCreate() override {
    onTap("Button_Back", [] { openView(LOGIN_SCENE); });
    canvas_ = &stage_->add<DrawNode>();
  }

  Bound<Widget> stage_{this, "Panel_stage"};
  // Belongs to the stage; null until onCreate() has run.
  DrawNode* canvas_ = nullptr;
};

// Ten balls head for a fixed one, without gravity, inside the screen's edges.
class PhysicsTestScene final : public TestScene {
  // Box2D is tuned for moving bodies of about 0.1 to 10 metres, so pixels are scaled down: a ball
  // of radius 16 becomes half a metre.
  static constexpr double PIXELS_PER_METRE = 32;
  static constexpr double RADIUS = 16;
  static constexpr double SPEED = 60;
  static constexpr int BALLS = 10;

  // Only pairs the two: the world owns the body and the stage holds the picture.
  struct Ball {
    b2Body* body;
    Sprite* picture;
  };

  // Serves for lengths and speeds alike: 60 pixels a second become 1.875 metres a second.
  static b2Vec2 metres(Vec2 pixels) {
    return {static_cast<float>(pixels.x / PIXELS_PER_METRE), static_cast<float>(pixels.y / PIXELS_PER_METRE)};
  }

  void startView() override {
    showWithScene();
    const Vec2 corner{stage_->width(), stage_->height()};
    addWalls(corner);
    // The fixed ball lies on the stage's diagonal, three quarters of the way along, and the others
    // start at the middle and move along that same diagonal, so they run into it.
    addBall(b2_staticBody, corner * 0.75, 2, {});
    // All ten start on one spot; Box2D pushes the overlapping circles apart as it steps.
    for (int ball = 0; ball < BALLS; ++ball) addBall(b2_dynamicBody, corner * 0.5, 1, corner.normalized() * SPEED);
    scheduleUpdate([this](double dt) { advance(dt); });
  }

  b2Body& addBody(b2BodyType type, Vec2 position, const b2Shape& shape, float restitution) {
    b2BodyDef body;
    body.type = type;
    body.position = metres(position);
    b2FixtureDef fixture;
    // CreateFixture() clones the shape, so callers may pass a local one that ends with their own
    // scope.
    fixture.shape = &shape;
    fixture.density = 0.1f;
    fixture.friction = 0.5f;
    // Box2D takes the larger restitution of two touching fixtures: with 1 for walls and 0 for
    // balls, balls bounce off the walls but not off each other.
    fixture.restitution = restitution;
    return *world_.CreateBody(&body)->CreateFixture(&fixture)->GetBody();
  }

  void addWalls(Vec2 corner) {
    // Where Box2D's chains collide on one side only, that side is to the right of their direction,
    // so clockwise order turns the walls inwards. CreateLoop() joins the last corner to the first,
    // which is therefore not repeated.
    const b2Vec2 clockwise[] = {{0, 0}, metres({0, corner.y}), metres(corner), metres({corner.x, 0})};
    b2ChainShape walls;
    walls.CreateLoop(clockwise, std::size(clockwise));
    addBody(b2_staticBody, {}, walls, 1);
  }

  void addBall(b2BodyType type, Vec2 position, double scale, Vec2 velocity) {
    b2CircleShape circle;
    // At scale 2 the radius is 32 pixels, or 1 metre; the same scale is given to the picture.
    circle.m_radius = metres({RADIUS * scale, 0}).x;
    Ball& ball = balls_.emplace_back(&addBody(type, position, circle, 0), &stage_->add<Sprite>("circle.png"));
    // Has no effect on the fixed ball, as Box2D ignores a velocity set on a static body.
    ball.body->SetLinearVelocity(metres(velocity));
    ball.picture->setScale(scale);
  }

  void advance(double dt) {
    // Steps before drawing, so the frame shows the new positions. 8 and 3 are the solver's
    // velocity and position iterations.
    world_.Step(static_cast<float>(dt), 8, 3);
    canvas_->clear();
    const Vec2 walls[] = {{0, 0}, {0, stage_->height()}, {stage_->width(), stage_->height()}, {stage_->width(), 0}};
    canvas_->strokePolygon(walls, LINE_WIDTH, BODY_COLOR);
    for (const auto& [body, picture] : balls_) {
      picture->setPosition(Vec2{body->GetPosition().x, body->GetPosition().y} * PIXELS_PER_METRE);
      // The outline's radius is read back from the shape and turned into pixels again, so it shows
      // what the physics really uses.
      canvas_->strokeCircle(picture->position(), body->GetFixtureList()->GetShape()->m_radius * PIXELS_PER_METRE,
                            LINE_WIDTH, BODY_COLOR);
    }
  }

  b2World world_{{0, 0}};
  std::vector<Ball> balls_;
};

// A block of agents chases one, which heads for the block's first.
class RVOTestScene final : public TestScene {
  static constexpr int SIDE = 6;
  static constexpr double SPEED = 40;
  static constexpr double ARRIVED = 35;
  static constexpr double LOST = 10000;
  static constexpr AgentSettings BLOCK_AGENT{300, 40, 5, 20, 10, SPEED};
  static constexpr AgentSettings GOAL_AGENT{100, 10, 1, 5, 20, SPEED};

  void startView() override {
    for (int i = 1; i <= SIDE; ++i) {
      for (int j = 1; j <= SIDE; ++j) {
        // Places the block in a grid 40 apart, from (260, 360) for i = j = 1 to (60, 160) for i =
        // j = 6. Over the same span the neighbour distance grows from 42 to 102 and the top speed
        // falls from 36 to 16.
        agents_.push_back(playground_->addAgent({300.0 - 40 * i, 400.0 - 40 * j}, BLOCK_AGENT));
        playground_->setNeighborDist(agents_.back(), 3 * (10 + 2 * (i + j)));
        playground_->setMaxSpeed(agents_.back(), SPEED - 2 * (i + j));
      }
    }
    // Has to be added last: steer() takes agents_.back() for the goal and agents_.front() for the
    // one it heads for.
    agents_.push_back(playground_->addAgent({500, 400}, GOAL_AGENT));
    showWithScene();
    // Runs at the interval the playground was made with, not once a frame, so its steps match the
    // time that passes.
    every(battleDefine::TICK_INTERVAL, [this] { step(); });
  }

  void step() {
    canvas_->clear();
    // The id is taken by reference, so a replacement for a lost agent goes into the same slot and
    // front() and back() keep their meaning.
    for (int place = 1; int& agent : agents_) {
      if (playground_->look(agent).position.length() > LOST) {
        playground_->removeAgent(agent);
        agent = playground_->addAgent({40, 50}, BLOCK_AGENT);
      }
      drawAgent(agent);
      steer(agent, place++);
    }
    // Steps once, after every agent has been given its wish.
    playground_->step();
  }

  // The line in BODY_COLOR is the velocity and the one in WISH_COLOR the wish, so the gap between
  // them shows how far the agent is from moving as it wants.
  void drawAgent(int agent) const {
    const auto [at, velocity, wish, radius] = playground_->look(agent);
    canvas_->fillCircle(at, 2, BODY_COLOR);
    canvas_->strokeCircle(at, radius, LINE_WIDTH, BODY_COLOR);
    canvas_->strokeLine(at, at + velocity, LINE_WIDTH, BODY_COLOR);
    canvas_->strokeLine(at, at + wish, LINE_WIDTH, WISH_COLOR);
  }

  // Far from its target an agent wishes for a fixed speed, between 35 and 40 away for just the
  // remaining offset, and at 35 or nearer for a stop.
  void steer(int agent, int place) {
    const int target = agent == agents_.back() ? agents_.front() : agents_.back();
    Vec2 wish = playground_->look(target).position - playground_->look(agent).position;
    if (wish.length() > SPEED) {
      // The extra varies with the place, so that the wishes differ: place 1 gives 40 + 2 * (0 + 1
      // + 1 + 1) = 46 and place 35 gives 40 + 2 * (5 + 1 + 5 + 1) = 64.
      wish = wish.normalized() * (SPEED + 2 * (place / SIDE + 1 + place % SIDE + 1));
    } else if (wish.length() <= ARRIVED) {
      wish = {};
      playground_->setNeighborDist(agent, 500);
      // The first arrival of any agent halts both ends of the chase; steer() does not raise their
      // top speed again.
      playground_->setMaxSpeed(agents_.front(), 0);
      playground_->setMaxSpeed(agents_.back(), 0);
    }
    playground_->setWish(agent, wish);
  }

  std::unique_ptr<AvoidancePlayground> playground_ = makeAvoidancePlayground(battleDefine::TICK_INTERVAL);
  std::vector<int> agents_;  // the goal last
};

// A picture that repeats and scrolls, and a trail.
class ShaderTestScene final : public TestScene {
  static constexpr Size TILE{127, 60};
  static constexpr Size AREA{600, 256};
  static constexpr double TILES_PER_SECOND = 0.1;

  void startView() override {
    trench_ = &stage_->add<Sprite>("demoRes/trench.png");
    // Needed because AREA is larger than TILE: the texture rectangle reaches past one tile, and
    // the picture has to repeat to fill it.
    trench_->setRepeating(true);
    trench_->setAnchor({0, 0});
    trench_->setPosition(400, 0);
    trench_->setRotation(-40);
    trench_->setBlend(Blend::ADDITIVE);
    auto& trail =
        stage_->add<MotionStreak>(StreakStyle{.picture = "demoRes/quad_dot.png", .width = 24, .fade_time = 3});
    trail.setPosition(100, 20);
    // Moves about 78 pixels a second, so with a fade time of 3 seconds the trail is some 234
    // pixels long.
    trail.runAction(action::moveBy(10, {600, 500}));
    showWithScene();
    scheduleUpdate([this](double dt) { advance(dt); });
  }

  void advance(double dt) {
    // Moves 0.1 * 127 = 12.7 pixels a second and wraps after 10 seconds. A shift by a whole tile
    // looks the same, so the wrap does not show, and the offset stays small however long the scene
    // runs.
    scrolled_ = std::fmod(scrolled_ + dt * TILES_PER_SECOND * TILE.width, TILE.width);
    trench_->setTextureRect({scrolled_, 0, AREA.width, AREA.height});
  }

  // Set by startView() before it schedules advance(), which uses it unchecked.
  Sprite* trench_ = nullptr;
  double scrolled_ = 0;
};

}  // namespace

void registerTestScenes(ViewRegistry& views) {
  views.add<PhysicsTestScene>(PHYSICS_TEST_SCENE);
  views.add<RVOTestScene>(RVO_TEST_SCENE);
  views.add<ShaderTestScene>(SHADER_TEST_SCENE);
}

}  // namespace tarvo::login
