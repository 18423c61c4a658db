/*
 * Shows questions, notices, floating messages, power rises, the busy indicator and bubbles on a
 * test stage, and checks what the player sees and what a tap does. A test opens a prompt through a
 * free function or openView, moves time on with director().advance, then finds nodes by name in
 * the scene and taps or reads them. The names in the layouts are therefore part of what is tested.
 * Where a test goes through several cases, each normally has to leave the scene empty for the
 * next. The last test runs on a connected client instead, and looks at the views it was asked to
 * open.
 */
#include "frame/prompts.h"

#include "engine/input.h"
#include "engine/widgets/button.h"
#include "models/player/routes.h"
#include "models/pub/routes.h"
#include "models/screens/notice_proxies.h"
#include "models/screens/ui_manager_proxy.h"
#include "tests/support/engine/stage.h"
#include "tests/support/frame/connected_client.h"
#include "tests/support/models/fake_scene.h"
#include "ui/dialogs/confirm_box.h"
#include "ui/dialogs/net_loading_layer.h"
#include "ui/dialogs/tips.h"
#include "ui/resident_mediator.h"
#include "ui/view_registry.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

// The fixture is itself the Owner that the handlers are given as {*this, ...}. The views must be
// registered before a test opens them, so the constructor does it.
class PromptsTest : public test::StageTest, public Owner {
 protected:
  PromptsTest() {
    viewRegistry().add<ConfirmBox>(CONFIRM_BOX);
    viewRegistry().add<ConfirmLayer>(CONFIRM_LAYER);
    registerTipViews(viewRegistry());
  }

  // The node must already be in the scene, because the result of find is used without a check.
  void tap(std::string_view name) { input().tap(scene().find(name)->worldBox().center()); }
  // Tells only that the indicator's node exists, whether or not it is drawn.
  bool isBusy() { return scene().find("Panel_busy") != nullptr; }
  // Where the message floated last stands.
  Rect lastFloated() {
    // Only the scene's last child is searched, so the message must be the newest thing on top and
    // the scene must not be empty. A missing message is a non-fatal failure with an empty Rect,
    // since a function that returns a value cannot use ASSERT_NE.
    const Node* tips = scene().children().back()->find("Panel_tips");
    EXPECT_NE(tips, nullptr) << "no message floats";
    return tips ? tips->worldBox() : Rect{};
  }

  ResidentMediator mediator_;
};

TEST_F(PromptsTest, AQuestionAnsweredWhileItPopsInIsAnsweredOnce) {
  int bought = 0;
  askPlayer("Buy?", {*this, [&] { ++bought; }});
  director().advance(0.3);
  // The point is read once for both taps: after the first one the box may be gone, and a second
  // lookup would give null. No time passes between the taps.
  const Vec2 button = scene().find("Button_confirm")->worldBox().center();
  input().tap(button);
  input().tap(button);
  EXPECT_EQ(bought, 1);
  EXPECT_TRUE(scene().children().empty());
}

TEST_F(PromptsTest, TheBackgroundCancelsOnlyABoxThatClosesItself) {
  // The order matters: the box that closes itself goes first and leaves the scene empty, while the
  // other is still standing when its round ends.
  for (const bool auto_close : {true, false}) {
    int cancels = 0;
    openView(CONFIRM_BOX,
             {.cancel_handle = {*this, [&] { ++cancels; }}, .auto_close = auto_close, .panel_close = true});
    director().advance(1);
    input().tap({5, 5});
    EXPECT_EQ(cancels, auto_close ? 1 : 0);
    EXPECT_EQ(scene().children().empty(), auto_close);
  }
}

// "second" is asked for while "first" stands, and does not replace it. When "first" is confirmed,
// its own callback asks for "again", and that is what shows next, not "second". The touch circle
// is set throughout, so the tap must reach the notice in spite of it.
TEST_F(PromptsTest, OneNoticeShowsAtATimeEvenDuringTheGuide) {
  input().setTouchCircle(TouchCircle{});
  showConfirm("first", {*this, [] { showConfirm("again"); }});
  showConfirm("second");
  director().advance(1);
  EXPECT_EQ(scene().find<Text>("Text_Message")->text(), "first");
  tap("Button_Confirm");
  EXPECT_EQ(scene().find<Text>("Text_Message")->text(), "again");
}

// The two callbacks add different amounts, so the total tells which ran: 1 means the new one
// alone, 10 the old one, 11 both.
TEST_F(PromptsTest, ANoticeOnScreenCanBeReworded) {
  int called = 0;
  showConfirm("Lost the connection.", {*this, [&] { called += 10; }});
  auto* notice = scene().find<ConfirmLayer>(CONFIRM_LAYER.path);
  ASSERT_NE(notice, nullptr);
  notice->setString("Reconnecting failed.");
  notice->setCallback({*this, [&] { ++called; }});
  EXPECT_EQ(scene().find<Text>("Text_Message")->text(), "Reconnecting failed.");
  director().advance(1);
  tap("Button_Confirm");
  EXPECT_EQ(called, 1);
  EXPECT_EQ(scene().find<ConfirmLayer>(CONFIRM_LAYER.path), nullptr);
}

// The samples are taken at 0, 1.05 and 2.1 seconds, each just after one line has given way to the
// next. "2" is dropped though it was asked for before "3" and "4", so a newer message pushes out
// an older one that still waits, never the one that floats.
TEST_F(PromptsTest, OfABurstOfMessagesTheFirstAndTheLastTwoFloatEachInThePlaceOfTheOneBefore) {
  std::vector<std::string> shown;
  for (const char* text : {"1", "2", "3", "4"}) floatMsg(text);
  for (int second = 0; second < 3; ++second) {
    EXPECT_EQ(scene().children().size(), 1U) << "two lines float at once";
    shown.push_back(scene().children().back()->find<Text>("Text_tips")->text());
    director().advance(1.05);
  }
  EXPECT_THAT(shown, ElementsAre("1", "3", "4"));
  director().advance(2);
  EXPECT_TRUE(scene().children().empty());
}

TEST_F(PromptsTest, AMessageFloatsFromThePlaceTheSceneNames) {
  floatMsg("usual");
  const double usual = lastFloated().center().y;
  // Long enough for the message to leave, so that lastFloated finds the next one and not this.
  director().advance(5);
  Node& place = scene().add<Node>();
  place.setName("Node_Tips");
  place.setPosition({600, 200});
  floatMsg("placed");
  const Rect placed = lastFloated();
  EXPECT_NEAR(placed.center().x, 600, 1);
  // Coordinates grow upwards, so the place at y 200 puts the message well below the usual one.
  EXPECT_LT(placed.center().y, usual - 100);
  // A layer drawn over the scene that names a place of its own, as a banner across the scene's place, has its way.
  director().advance(5);
  Node& banner = scene().add<Node>();
  banner.add<Node>().setName("Node_Tips");
  banner.children().front()->setPosition({300, 500});
  floatMsg("over the banner");
  EXPECT_NEAR(lastFloated().center().x, 300, 1);
  director().advance(5);
  // Only the parent is hidden, not the Node_Tips in it, yet the place no longer counts and the
  // message goes back to the scene's own at x 600.
  banner.setVisible(false);
  floatMsg("the banner gone");
  EXPECT_NEAR(lastFloated().center().x, 600, 1);
}

TEST_F(PromptsTest, APowerRiseWaitsForTheNewCardCardPackOrUpgradeThatBroughtItToClose) {
  // Held here as well as by the scene, so that the same node can be added again in the second
  // round after close has removed it.
  auto greeting = makeNode<Node>();
  // The card pack's opening, or an upgrade's result, as the layer manager knows it.
  test::FakeScene pack(std::string(PUB_CHOUKA_ANIM_LAYER.path), {});
  test::FakeScene upgrade("app.views.deck.HeroStarUpLayer", {.full_screen = true, .shows_a_rise = true});
  const struct {
    std::string_view what;
    std::function<void()> show, close;
  } greetings[] = {
      {"new card", [&] { scene().addChild(greeting, DISPLAY_PRIORITY::NEW_CARD_LAYER); },
       [&] { greeting->removeFromParent(); }},
      {"card pack", [&] { retrieveUIManagerProxy().onLayerOpen(pack); },
       [&] { retrieveUIManagerProxy().onLayerClose(pack); }},
      {"upgrade", [&] { retrieveUIManagerProxy().onLayerOpen(upgrade); },
       [&] { retrieveUIManagerProxy().onLayerClose(upgrade); }},
  };
  for (const auto& [what, show, close] : greetings) {
    // The rise has to wait both when the greeting is already up and when it comes half a second
    // into the rise.
    for (const bool greeted_first : {true, false}) {
      SCOPED_TRACE(testing::Message() << what << (greeted_first ? ", shown first" : ", shown after"));
      if (greeted_first) show();
      openView(CE_POP_LAYER, {.v = 100, .v_add = 20});
      director().advance(0.5);
      if (!greeted_first) show();
      // As long as the wait that ends a visible rise further down. The figure is still there
      // afterwards, so time spent hidden does not use up its showing.
      director().advance(5);
      Node* rise = scene().find("Panel_power");
      ASSERT_TRUE(rise);
      EXPECT_FALSE(rise->isShown());

      close();
      director().advance(0.1);
      EXPECT_TRUE(rise->isShown());
      // Lets the rise run out, which also clears the scene for the next case.
      director().advance(5);
      EXPECT_FALSE(scene().find("Panel_power"));
    }
  }
}

// The player looks at a dialog opened after the rise, not at the figure: it waits under it. One already open leaves it
// be.
TEST_F(PromptsTest, APowerRiseWaitsForTheNextDialogOpenedOverIt) {
  test::FakeScene before("app.views.card.CardInfoLayer", {});
  test::FakeScene after("app.views.card.PieceExchangeLayer", {.singleton = true});
  // Opened before the rise, this one does not hide it, though it stays open until the end of the
  // test.
  retrieveUIManagerProxy().onLayerOpen(before);
  openView(CE_POP_LAYER, {.v = 100, .v_add = 20});
  director().advance(0.5);
  Node* rise = scene().find("Panel_power");
  ASSERT_TRUE(rise);
  EXPECT_TRUE(rise->isShown());
  retrieveUIManagerProxy().onLayerOpen(after);
  // These 5 seconds would have ended a visible rise; under the dialog it only waits, and shows
  // again once the dialog closes.
  director().advance(5);
  EXPECT_FALSE(rise->isShown());
  retrieveUIManagerProxy().onLayerClose(after);
  director().advance(0.1);
  EXPECT_TRUE(rise->isShown());
  director().advance(5);
  EXPECT_FALSE(scene().find("Panel_power"));
  retrieveUIManagerProxy().onLayerClose(before);
}

// Two rises in a row, as two cards granted at once, or two that waited under the same dialog: one figure shows, from
// the first rise's start, with what both brought.
TEST_F(PromptsTest, APowerRiseWhileAnotherShowsTakesItsPlaceWithBothGains) {
  // In both rounds the figure starts from the first rise's 100 and adds both gains, 20 + 30, for
  // "+50". The second rise's own start, 120, is not shown.
  for (const bool waited : {false, true}) {
    SCOPED_TRACE(waited ? "both waited under a dialog" : "one after the other");
    test::FakeScene dialog("app.views.card.PieceExchangeLayer", {});
    if (waited) retrieveUIManagerProxy().onLayerOpen(dialog);
    openView(CE_POP_LAYER, {.v = 100, .v_add = 20});
    director().advance(0.3);
    openView(CE_POP_LAYER, {.v = 120, .v_add = 30});
    if (waited) retrieveUIManagerProxy().onLayerClose(dialog);
    director().advance(0.3);
    std::vector<Node*> figures;
    // Visits the whole scene because find gives a single node and would not reveal a second
    // figure.
    scene().forEachNode([&](Node& node) {
      if (node.name() == "Panel_power") figures.push_back(&node);
    });
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_TRUE(figures[0]->isShown());
    EXPECT_EQ(figures[0]->find<Text>("BitmapFontLabel_ce")->text(), "100");
    EXPECT_EQ(figures[0]->find<Text>("BitmapFontLabel_ce_add")->text(), "+50");
    director().advance(5);
    EXPECT_FALSE(scene().find("Panel_power"));
  }
}

// Requests to the game server are counted: two shows and one hide leave it busy, and the second
// hide clears it. A request to the chat server shows nothing.
TEST_F(PromptsTest, TheBusyIndicatorWaitsForEveryReplyButNotForEver) {
  showBusy("chat_server");
  EXPECT_FALSE(isBusy());
  showBusy("game_server");
  showBusy("game_server");
  hideBusy("game_server");
  director().advance(1);
  EXPECT_TRUE(isBusy());
  hideBusy("game_server");
  director().advance(0.05);
  EXPECT_FALSE(isBusy());

  showBusy("game_server");
  director().advance(4);
  // Asking again starts the time limit afresh. At 8 seconds the indicator is still up, 4 after
  // this request; at 9.1 it is gone with no reply, 5.1 after it.
  showBusy("game_server");
  director().advance(4);
  EXPECT_TRUE(isBusy());
  director().advance(1.1);
  EXPECT_FALSE(isBusy());
}

// The indicator lingers two frames after the last reply, in case the reply leads to the next request; meanwhile a
// finger is the player's unless that request has come.
TEST_F(PromptsTest, TheBusyIndicatorLetsTouchesThroughOnceNothingIsAwaited) {
  const auto button = std::make_shared<Button>();
  button->setFixedSize(200, 100);
  button->setPosition({300, 300});
  int taps = 0;
  button->onTap(*this, [&] { ++taps; });
  scene().addChild(button);
  const auto tapButton = [&] { input().tap(button->worldBox().center()); };

  showBusy("game_server");
  tapButton();
  EXPECT_EQ(taps, 0);
  hideBusy("game_server");
  tapButton();
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(isBusy());

  // Comes while the indicator still lingers from the last reply, and must block the finger again
  // at once, so the count stays at 1.
  showBusy("game_server");
  tapButton();
  EXPECT_EQ(taps, 1);
  hideBusy("game_server");
  director().advance(0.05);
  EXPECT_FALSE(isBusy());
}

TEST_F(PromptsTest, AResetIndicatorGoesAtTheNextRemovalAndCountsItsTimeAfresh) {
  const auto indicator = makeView<NetLoadingLayer>({});
  indicator->addReason("game_server", "CS_MSGID_BAG_RSP");
  indicator->addReason("auth_server", "msgid_socket_event");
  indicator->startView();
  director().advance(4);
  // Without this the 8 seconds in all would pass the time limit; counted from here, only 4 have
  // gone by.
  indicator->resetTime();
  director().advance(4);
  EXPECT_TRUE(isBusy());

  indicator->resetReason();
  EXPECT_TRUE(indicator->canHide());
  // The reset has already dropped this reason, and the removal still takes the indicator away.
  indicator->removeReason("game_server");
  director().advance(0.05);
  EXPECT_FALSE(isBusy());
}

TEST_F(PromptsTest, ABubbleStaysOnTheScreen) {
  const Size screen = director().visibleSize();
  // Both points lie 20 units from two edges, so a bubble simply centred there would stick out; the
  // text is long to make the box large.
  for (const Vec2 corner : {Vec2{20, 20}, Vec2{screen.width - 20, screen.height - 20}}) {
    utils::showBubbleTips({.text = "A tip that is long enough to need a second line", .pos = corner});
    director().advance(1);
    const Rect box = scene().find("Panel_content")->worldBox();
    EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.right() <= screen.width && box.top() <= screen.height);
    // Closes the bubble, so that the next corner starts with an empty scene.
    input().tap({600, 300});
    EXPECT_TRUE(scene().children().empty());
  }
}

// Each ends its tail at the point: above it, above and left of it, below it.
TEST_F(PromptsTest, AWordsBubbleLiesOnItsSideOfThePointUntilATouch) {
  const Vec2 point{600, 360};
  const struct {
    Route<BubbleTextArgs> route;
    bool left;
    bool below;
  } bubbles[] = {{BUBBLE_TEXT_LAYER, false, false}, {BUBBLE_TEXT_RIGHT, true, false}, {BUBBLE_TEXT_UP, false, true}};
  for (const auto& each : bubbles) {
    SCOPED_TRACE(each.route.path);
    openView(each.route, {.text = "Hello", .pos = point});
    director().advance(1);
    const Rect box = scene().find("Image_Bg")->worldBox();
    // The 20 units of slack mean that only a centre left of x 580 counts as left; a bubble centred
    // near the point at 600 does not.
    EXPECT_EQ(box.center().x < point.x - 20, each.left);
    EXPECT_EQ(box.top() <= point.y, each.below);
    EXPECT_EQ(scene().find<Text>("Text_Words")->text(), "Hello");
    input().tap({100, 100});
    EXPECT_TRUE(scene().children().empty());
  }
}

using ErrorPushTest = test::ConnectedTest;

TEST_F(ErrorPushTest, OpensABoxWithTheServersWords) {
  // Asked for first, so that the proxy is there before the server's notice arrives.
  retrieveErrorMsgProxy();
  control("notice Maintenance");
  settle();
  // Stops the test here if nothing was opened, since the next line reads opened[0].
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(std::any_cast<ConfirmBoxArgs>(opened[0].args).msg, "Maintenance");
}

}  // namespace
}  // namespace tarvo
