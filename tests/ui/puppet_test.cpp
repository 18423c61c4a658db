/*
 * Plays puppets of each kind, and effects made of them, from small XML figures written to the
 * test's files, and checks their position, mirroring, shader and removal as the director's time
 * advances. The fixture is also the stage on which effects are placed: it gives the scene for
 * every layer and takes the drawing order from a position's y. Removal is often put off to the
 * next step, so several tests advance a little before they look.
 */
#include "base/runtime.h"
#include "config/config_reader.h"
#include "config/tables/effect_config.h"
#include "tests/support/engine/stage.h"
#include "ui/puppets/effects.h"
#include "ui/resident_manager.h"

namespace tarvo {
namespace {

using test::IsAt;

// Each facing has a left version only, and up moves twice as far as down, so the scale and the x
// reached tell which animation played and whether it was mirrored. There is no idle that faces up.
constexpr std::string_view FIGURE = R"(
  <Node>
    <Node name="KVT_Spr" at="0,0"/>
    <Animation name="imp_walk_down_left"><Track node="KVT_Spr" x="0:0 15:15"/></Animation>
    <Animation name="imp_walk_up_left"><Track node="KVT_Spr" x="0:0 15:30"/></Animation>
    <Animation name="imp_idle_down_left"><Track node="KVT_Spr" x="0:0 15:15"/></Animation>
  </Node>)";
// These timelines have a length but move nothing: they serve to see when a puppet ends. Only
// cut_left exists, so cut_right has to be mirrored from it.
constexpr std::string_view FLASH = R"(
  <Node>
    <Animation name="action" frames="30"/><Animation name="cut_left" frames="30"/>
    <Animation name="Default Timeline" frames="30"/>
  </Node>)";

class PuppetTest : public test::StageTest, public Owner, public EffectStage {
 protected:
  PuppetTest() {
    for (const char* file : {"herodata/imp.xml", "flash/imp.xml"}) files_.write(file, FIGURE);
    for (const char* file : {"flash.xml", "ccb/flash.xml"}) files_.write(file, FLASH);
  }

  // The returned reference stays good after the puppet has left the scene, because kept_ holds on
  // to it until the test ends.
  Puppet& show(std::string_view name, std::string_view type) {
    const PuppetPtr puppet = kept_.emplace_back(utils::createPuppet(name, type, "imp"));
    scene().addChild(puppet);
    return *puppet;
  }

  Node* getLayerByName(std::string_view) override { return &scene(); }
  // A unit lower on the screen is drawn in front: y 200 gives -200, y 100 gives -100.
  int posToZOrder(Vec2 position) const override { return -static_cast<int>(position.y); }
  Vec2 getMirrorPosition(Vec2 position) const override { return -position; }

  std::vector<PuppetPtr> kept_;
};

TEST_F(PuppetTest, ACharacterMirrorsBorrowsFacingsAndKeepsItsPace) {
  struct Case {
    std::string_view action;
    double speeder, scale_x, x_after_half_a_second;
  };
  Puppet& imp = show("imp.csb", ANIM_TYPE::CSB_CHARACTER);
  // Half a second covers half the track: 7.5 of 15 facing down, 15 of 30 facing up. Right is the
  // left facing at scale -1, and plain up uses up_left. The idle facing up and right has no
  // version of its own, so it borrows the one facing down, mirrored; its speeder of 2 does not
  // hurry it, and x is still 7.5.
  for (const Case& each : {Case{"imp_walk_down_left", 1, 1, 7.5}, Case{"imp_walk_right", 1, -1, 7.5},
                           Case{"imp_walk_up", 1, 1, 15}, Case{"imp_idle_up_right", 2, -1, 7.5}}) {
    imp.setAction(each.action);
    imp.setSpeeder(each.speeder);
    imp.play();
    director().advance(0.5);
    imp.freeze();
    // A frozen puppet must not move in this second, or the x below would be off.
    director().advance(1);
    EXPECT_EQ(imp.getNode()->scaleX(), each.scale_x) << each.action;
    EXPECT_NEAR(imp.find("KVT_Spr")->position().x, each.x_after_half_a_second, 0.6) << each.action;
  }
}

TEST_F(PuppetTest, AShaderKeepsItsIdWhenALowerOneIsPopped) {
  Puppet& imp = show("imp.csb", ANIM_TYPE::CSB_CHARACTER);
  const auto stone = imp.pushShader("ShaderStone"), ice = imp.pushShader("ShaderIce");
  const auto red = imp.pushShader("ShaderRed");
  const Node& body = *imp.find("KVT_Spr");
  // The lower shaders go first, and the id that red got when it was pushed must still remove red
  // afterwards. An id that was merely a place in the stack would no longer fit.
  imp.popShader(stone);
  imp.popShader(ice);
  EXPECT_EQ(body.shader(), Shader::RED);
  imp.popShader(red);
  EXPECT_EQ(body.shader(), Shader::PLAIN);
}

TEST_F(PuppetTest, ACharacterShowsItsShaderAgainWithItsNextAction) {
  Puppet& imp = show("imp.csb", ANIM_TYPE::CSB_CHARACTER);
  const Node& body = *imp.find("KVT_Spr");
  imp.pushShader("ShaderIce");
  // The blink covers the pushed ice shader without removing it, so the next action can bring the
  // ice back.
  imp.setBlink(BLINK_RED);
  EXPECT_EQ(body.shader(), Shader::RED);
  imp.setAction("imp_walk_down_left");
  EXPECT_EQ(body.shader(), Shader::ICE) << "a new action ends the blink";

  imp.resetShader();
  EXPECT_EQ(body.shader(), Shader::ICE) << "until the next action";
  imp.setAction("imp_idle_down_left");
  EXPECT_EQ(body.shader(), Shader::PLAIN);
}

TEST_F(PuppetTest, OnlyLayoutAndBuilderPuppetsEnd) {
  Puppet& layout = show("flash.csb", ANIM_TYPE::CSB);
  Puppet& builder = show("flash.ccbi", ANIM_TYPE::CCBI);
  Puppet& swf = show("imp.swf", ANIM_TYPE::SWF);
  int ends = 0;
  layout.setLoop(true);
  EXPECT_FALSE(swf.setAction("imp_fly_left"));
  EXPECT_FALSE(swf.setAction("imp_idle_up")) << "a flash figure borrows no facing";
  // The flash figure mirrors down_left for this one. It comes last of the three, so it is the
  // action that play runs.
  EXPECT_TRUE(swf.setAction("imp_walk_down_right"));
  for (Puppet* puppet : {&layout, &builder, &swf}) {
    puppet->setFinishHandler(*this, [&](Puppet&) { ++ends; });
    // Removal comes with the end of play. The builder puppet ends and leaves the scene; the flash
    // figure reports no end, so it stays although it was asked to go.
    puppet->setAutoRemove(puppet != &layout);
    puppet->play();
  }
  director().advance(2);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(builder.parent(), nullptr);
  EXPECT_TRUE(swf.isRunning());

  layout.setSize({40, 30});
  swf.setWidthHeight({40, 30});
  EXPECT_EQ(layout.getWidthHeight(), Size(40, 30));
  EXPECT_EQ(swf.getWidthHeight(), Size(40, 30));
  EXPECT_EQ(builder.getWidthHeight(), Size());

  // A puppet whose file does not exist can still be shown, played and removed; it just accepts no
  // action.
  Puppet& missing = show("nothing.swf", ANIM_TYPE::SWF);
  EXPECT_FALSE(missing.setAction("imp_walk_left"));
  missing.play();
  missing.selfRemove();
}

TEST_F(PuppetTest, AFlashFigureCopiesAnActionItHasByItsOwnName) {
  auto& swf = static_cast<SwfPuppet&>(show("imp.swf", ANIM_TYPE::SWF));
  const std::optional<Animation> walk = swf.copy("imp_walk_up_left");
  ASSERT_TRUE(walk);
  EXPECT_EQ(walk->name, "imp_walk_up_left");
  EXPECT_EQ(walk->tracks.size(), 1u);
  EXPECT_FALSE(swf.copy("imp_walk_up_right")) << "only setAction mirrors a facing";
  EXPECT_FALSE(static_cast<SwfPuppet&>(show("nothing.swf", ANIM_TYPE::SWF)).copy("imp_walk_up_left"));
}

// A flash file is read again for the next puppet only where the resident register lets its last puppet free it.
TEST_F(PuppetTest, AFlashFileIsFreedOnlyWhereTheRegisterAllows) {
  constexpr std::string_view RENAMED = R"(<Node><Animation name="renamed" frames="30"/></Node>)";
  files_.write("flash/wisp.xml", FLASH);
  std::string path;
  const auto readAgain = [&] {
    // The puppet is a temporary, gone by the end of this line, so nothing uses the file when it is
    // rewritten. Only the new text has the action "renamed", so setAction succeeds just when the
    // file was read again.
    path = utils::createPuppet("wisp.swf", ANIM_TYPE::SWF)->resPath();  // made and let go
    files_.write("flash/wisp.xml", RENAMED);
    const bool renamed = utils::createPuppet("wisp.swf", ANIM_TYPE::SWF)->setAction("renamed");
    files_.write("flash/wisp.xml", FLASH);
    return renamed;
  };
  EXPECT_TRUE(readAgain()) << "without a register";
  // The call alone brings the register into being, so the case without one has to be tried before
  // it.
  residentManager();
  EXPECT_FALSE(readAgain()) << "not resident";
  residentManager().setResident(path, RES_TYPE::SWF);
  EXPECT_TRUE(readAgain()) << "resident";
}

TEST_F(PuppetTest, AnEffectIsPlacedOnItsUnitAndAnswersWhatLoops) {
  NamedList<EffectComponent> parts;
  parts.add("mark", {.puppet = "flash.csb", .puppet_type = "csb", .pos = "head", .layer = "hero_layer"});
  parts.add("cut", {.puppet = "flash.csb",
                    .puppet_type = "csb",
                    .layer = "fight_effect",
                    .zorder = -1,
                    .auto_removed = true,
                    .timeline = "cut_right"});
  service<ConfigReader>().put(EFFECT_CONFIG, "test", parts);
  const EffectUnit unit{
      .view = scene().add(), .position = {300, 200}, .center = Vec2{0, 40}, .height = 90, .scale = 0.5};

  PuppetContainer effect = utils::createEffect("test", *this, {.unit = &unit});
  // Only the looping mark is handed back, for the caller to remove; the cut removes itself and is
  // not listed.
  ASSERT_EQ(effect.puppets().size(), 1u);
  EXPECT_THAT(effect.puppets()[0]->position(), IsAt(0, 170));
  // The cut was added after the unit's view but comes first, because its lower z-order sorts it
  // ahead.
  const NodePtr cut = scene().children().front();
  EXPECT_THAT(cut->position(), IsAt(300, 200));
  // This is posToZOrder for y 200. The part's own zorder of -1 is not added, which would give
  // -201.
  EXPECT_EQ(cut->zOrder(), -200);
  EXPECT_EQ(cut->scaleX(), -1);
  director().advance(1);
  EXPECT_EQ(cut->parent(), nullptr);
  effect.selfRemove();
  EXPECT_EQ(unit.view.children().size(), 1u) << "until the next step";
  director().advance(0.02);
  EXPECT_TRUE(unit.view.children().empty());
}

// A part drawn for each facing, with no facing given and no unit to take one from, ends the effect: it gives nothing,
// the parts after it are not made, a one-shot before it plays out, and a looping one, which nobody could remove, goes.
TEST_F(PuppetTest, APartWithoutADirectionEndsTheEffectAndOrphansNothing) {
  NamedList<EffectComponent> parts;
  parts.add("ring", {.puppet = "flash.csb", .puppet_type = "csb", .layer = "bg_effect"});
  parts.add("spark", {.puppet = "flash.csb", .puppet_type = "csb", .layer = "bg_effect", .auto_removed = true});
  parts.add("shield", {.puppet = "shield", .puppet_type = "csb", .multi_direction = true, .layer = "bg_effect"});
  parts.add("after", {.puppet = "flash.csb", .puppet_type = "csb", .layer = "bg_effect"});
  service<ConfigReader>().put(EFFECT_CONFIG, "test", parts);
  EXPECT_TRUE(utils::createEffect("test", *this, {.keep_one_shots = true}).puppets().empty());
  // One step lets the looping ring go. The spark alone is left; had the part after the shield been
  // made, there would be two.
  director().advance(0.02);
  ASSERT_EQ(scene().children().size(), 1u) << "the one-shot";
  director().advance(1);
  EXPECT_TRUE(scene().children().empty());
}

}  // namespace
}  // namespace tarvo
