/*
 * Sends touches, wheel turns, keys and typed text through the stage's input and checks how
 * buttons, lists, pages, bars and text fields answer. Widgets are placed by their lower left
 * corner in stage coordinates, so touch points can be read straight against their boxes. The
 * director's clock has to be advanced for glides and springs to run. Handlers write into local
 * lists or the fixture's tapped_, so most cases check the order of events as well as the end
 * state.
 */
#include "engine/input.h"
#include "engine/widgets/button.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/loading_bar.h"
#include "engine/widgets/text_field.h"
#include "tests/support/engine/gestures.h"
#include "tests/support/engine/stage.h"

namespace tarvo {
namespace {

using test::drag;
using test::IsAt;
using testing::Contains;
using testing::ElementsAre;

// Also the Owner that the handlers are registered with.
class WidgetTest : public test::StageTest, public Owner {
 protected:
  // Makes a widget in the scene whose box is the one given; further arguments go to its
  // constructor.
  template <class T, class... Args>
  T& put(const Rect& box, Args&&... args) {
    T& widget = scene().add<T>(std::forward<Args>(args)...);
    // With the anchor at the lower left, the position is the box's origin.
    widget.setAnchor({0, 0});
    widget.setPosition(box.origin());
    widget.setSize(box.size());
    return widget;
  }

  // 200 by 300 at the origin, with ten buttons of 100.
  ListView& listOfButtons() {
    auto& list = put<ListView>({0, 0, 200, 300});
    for (int index = 0; index < 10; ++index) {
      auto& button = static_cast<Button&>(list.addItem(makeNode<Button>()));
      button.setSize({200, 100});
      // The index is copied, since the loop variable is gone when a tap arrives.
      button.onTap(*this, [this, index] { tapped_.push_back(index); });
    }
    return list;
  }

  std::vector<int> tapped_;
};

TEST_F(WidgetTest, ATouchEndsInATapOnlyWhenLiftedOnTheWidget) {
  int clicks = 0;
  widgetHooks().play_click_sound = [&] { ++clicks; };
  std::vector<TouchPhase> phases;
  auto& button = put<Button>({100, 100, 100, 50});
  button.onTouch(*this, [&](const TouchEvent& event) { phases.push_back(event.phase); });

  input().tap({150, 120});
  EXPECT_THAT(phases, ElementsAre(TouchPhase::BEGAN, TouchPhase::ENDED));
  // Lifted at x 350, outside the button, which ends at 200: the touch is cancelled and the click
  // count stays at the one from the tap.
  drag({150, 120}, {200, 0});
  EXPECT_EQ(phases.back(), TouchPhase::CANCELLED);
  EXPECT_EQ(clicks, 1);

  phases.clear();
  button.setEnabled(false);
  input().tap({150, 120});
  EXPECT_THAT(phases, ElementsAre());
}

TEST_F(WidgetTest, APressedButtonDimsItsChildrenFromTheirFirstOpacity) {
  auto& button = put<Button>({100, 100, 100, 50});
  button.onTap(*this, [] {});
  Node& label = button.add();
  // In the second round the label is set to 100, yet a press gives 75 again and the release brings
  // back 200, the opacity remembered from the first press.
  for (const int opacity : {200, 100}) {
    label.setOpacity(opacity);
    input().touch(TouchPhase::BEGAN, {150, 120});
    EXPECT_EQ(label.opacity(), 75);
    input().touch(TouchPhase::ENDED, {150, 120});
    EXPECT_EQ(label.opacity(), 200);
  }
}

// A button that waits before it can be tapped is shown pressed, not greyed; a disabled one is greyed.
TEST_F(WidgetTest, AButtonLooksPressedDisabledOrNormal) {
  for (const char* picture : {"normal.png", "pressed.png"}) writePicture(picture, Bitmap(10, 10, colors::WHITE));
  auto& button = put<Button>({100, 100, 100, 50});
  button.setImages({.normal = "normal.png", .pressed = "pressed.png"});
  int taps = 0;
  button.onTap(*this, [&] { ++taps; });
  // Reads picture and shader together, so that neither can change unnoticed.
  const auto look = [&] { return std::pair{button.face().imagePath(), button.face().shader()}; };

  button.setEnabled(false);
  EXPECT_EQ(look(), std::pair(std::string("normal.png"), Shader::GRAY));
  // The pressed look wins over the grey one although the button is still disabled, and it does not
  // make the button tappable.
  button.setPressedLook(true);
  EXPECT_EQ(look(), std::pair(std::string("pressed.png"), Shader::PLAIN));
  input().tap({150, 120});
  EXPECT_EQ(taps, 0);

  button.setEnabled(true);
  button.setPressedLook(false);
  EXPECT_EQ(look(), std::pair(std::string("normal.png"), Shader::PLAIN));
  // A real touch still switches the picture after the forced look has been taken back.
  input().touch(TouchPhase::BEGAN, {150, 120});
  EXPECT_EQ(button.face().imagePath(), "pressed.png");
  input().touch(TouchPhase::ENDED, {150, 120});
  EXPECT_EQ(taps, 1);
}

TEST_F(WidgetTest, AHandlerMayRemoveItsOwnWidget) {
  auto& button = put<Button>({100, 100, 100, 50});
  // Watches the button without keeping it alive. Once it is removed the reference must not be
  // used, so only this pointer is asked.
  const std::weak_ptr<Node> watch = button.weak_from_this();
  // Removes the widget while its own tap is being handled, so the button has to last until the
  // handler has returned.
  button.onTap(*this, [&button] { button.removeFromParent(); });
  input().tap({150, 120});
  director().advance(0.1);
  EXPECT_TRUE(watch.expired());
}

TEST_F(WidgetTest, TheNameOfAFixedTextDecidesWhatBecomesOfALongOne) {
  const std::string long_text = "A caption that is much too long for its box";
  auto& text = scene().add<Text>();
  text.setName("shrinkText_name");
  text.setText(long_text);
  // No size has been set yet, so there is no box to shrink to and the name has no effect.
  EXPECT_EQ(text.shownFontSize(), text.style().size);

  text.setSize({220, 30});
  // The text is set again after the size, and is now fitted to the box.
  text.setText(long_text);
  EXPECT_LE(text.textSize().width, 220);
  text.setText("Short");
  EXPECT_EQ(text.shownFontSize(), text.style().size);

  std::string scrolled;
  // Copies the text during the call, because the widget's own text is empty afterwards.
  widgetHooks().scroll_text = [&](Text& from, ScrollDirection) { scrolled = from.text(); };
  text.setName("scrollVText_des");
  text.setText(long_text);
  EXPECT_EQ(scrolled, long_text);
  EXPECT_EQ(text.text(), "");
}

TEST_F(WidgetTest, ABarHoldsItsPercentInRange) {
  auto& bar = put<LoadingBar>({0, 0, 200, 20});
  bar.setDirection(LoadingBar::From::RIGHT);
  // One of four is 25 percent: 50 of the 200, filled from the right and so starting at x 150.
  bar.setProgress(1, 4);
  EXPECT_EQ(bar.filledBox(), (Rect{150, 0, 50, 20}));
  // Not-a-number fails every comparison with a limit, so it would slip through a plain range
  // check; it has to become 0.
  for (const auto& [given, held] : {std::pair(140.0, 100.0), {-3.0, 0.0}, {std::nan(""), 0.0}}) {
    bar.setPercent(given);
    EXPECT_EQ(bar.percent(), held);
  }
}

TEST_F(WidgetTest, ADragScrollsAListInPlaceOfTappingItsButton) {
  ListView& list = listOfButtons();
  std::vector<int> selected;
  list.onSelect(*this, [&](ListEvent event, int index) {
    // Other list events are left out, so each completed selection counts once.
    if (event == ListEvent::ON_SELECTED_ITEM_END) selected.push_back(index);
  });
  // The drag starts on a button, which must not take it for a tap.
  drag({100, 50}, {0, 200});
  EXPECT_THAT(list.scroll(), IsAt(0, 200));
  // The offset is that of the content's lower edge: 300 - 1000 = -700 at the top, raised by the
  // scroll of 200 to -500.
  EXPECT_THAT(list.contentOffset(), IsAt(0, -500));

  // This point is 50 below the list's top; with the scroll of 200 it is 250 into the content, on
  // item 2.
  input().tap({100, 250});
  input().tap({100, 350});  // on an item, but outside the list
  EXPECT_THAT(tapped_, ElementsAre(2));
  EXPECT_THAT(selected, ElementsAre(2));
}

TEST_F(WidgetTest, AFlickGlidesAndATouchOnlyStopsIt) {
  ListView& list = listOfButtons();
  drag({100, 50}, {0, 100}, true);
  director().advance(0.1);
  // The finger moved only 100, so the rest comes from the glide.
  EXPECT_GT(list.scroll().y, 150);
  // The tap lands on a button while the list still moves. It is used up by stopping the list, and
  // the button hears nothing.
  input().tap({100, 150});
  EXPECT_FALSE(list.isMoving());
  EXPECT_THAT(tapped_, ElementsAre());
}

TEST_F(WidgetTest, ContentPulledPastItsEndSpringsBack) {
  ListView& list = listOfButtons();
  std::vector<ScrollEvent> events;
  list.onScroll(*this, [&](ScrollEvent event) { events.push_back(event); });
  // Pulls down while the list is at its top, so the scroll goes below 0 until it springs back.
  drag({100, 250}, {0, -200});
  EXPECT_LT(list.scroll().y, 0);
  director().advance(0.5);
  EXPECT_THAT(list.scroll(), IsAt(0, 0));
  EXPECT_THAT(events, Contains(ScrollEvent::BOUNCE_TOP));

  // Ten items of 100 in a window of 300 leave 700 to scroll, and the wheel may not rest beyond
  // that.
  input().wheel({100, 100}, {0, -100});
  director().advance(0.5);
  EXPECT_THAT(list.scroll(), IsAt(0, 700));
  EXPECT_EQ(events.back(), ScrollEvent::SCROLL_TO_BOTTOM);
}

TEST_F(WidgetTest, AListKeepsItsTopAsItemsComeAndGo) {
  ListView& list = listOfButtons();
  // Scrolled to the end, the list stands at 700. Once two items are left nothing remains to
  // scroll, so it must come back and show the first at the top.
  list.scrollToEnd();
  while (list.itemCount() > 2) list.removeItem(0);
  EXPECT_EQ(list.item(0)->worldBox().top(), 300);

  const auto first = makeNode<Panel>(Size{200, 40});
  list.insertItem(0, first);
  EXPECT_EQ(list.item(0), first.get());
  // The new item takes 40, so the old first one moves down from 300 to 260.
  EXPECT_EQ(list.item(1)->worldBox().top(), 260);
}

TEST_F(WidgetTest, ACloneOfAListScrollsByItself) {
  ListView& list = listOfButtons();
  const auto twin = list.cloneAs<ListView>();
  // The twin lies exactly over the original and, added later, gets the touches.
  scene().addChild(twin);
  drag({100, 50}, {0, 200});
  EXPECT_THAT(twin->scroll(), IsAt(0, 200));
  EXPECT_THAT(list.scroll(), IsAt(0, 0));
  // The tap meets the twin's buttons, whose copies did not take over the tap handlers, and must
  // not fall through to the original.
  input().tap({100, 50});
  EXPECT_THAT(tapped_, ElementsAre());
}

TEST_F(WidgetTest, APageViewRestsOnAPage) {
  auto& pages = put<PageView>({0, 0, 400, 300});
  for (int count = 0; count < 3; ++count) pages.addPage();
  std::vector<int> turns;
  pages.onPageChanged(*this, [&](int page) { turns.push_back(page); });

  struct Swipe {
    double by;
    int page;
  };
  // On pages of 400 a swipe of 50 is too short and falls back, while 120 is enough to turn. The
  // second swipe of -300 starts on the last page and has nowhere to go.
  for (const Swipe swipe : {Swipe{-50, 0}, {-150, 1}, {-300, 2}, {-300, 2}, {120, 1}}) {
    // Starts near the side the swipe leaves from, so that the finger stays inside the view for its
    // whole length.
    drag({swipe.by < 0 ? 350.0 : 50.0, 100}, {swipe.by, 0});
    director().advance(0.5);
    EXPECT_THAT(pages.scroll(), IsAt(400 * swipe.page, 0)) << swipe.by;
  }
  // The page is kept, not the distance: page 1 now starts at 500. This is no page turn and adds
  // nothing to turns.
  pages.setSize({500, 300});
  EXPECT_THAT(pages.scroll(), IsAt(500, 0));
  EXPECT_THAT(turns, ElementsAre(1, 2, 1));
}

TEST_F(WidgetTest, AFieldEditsByCharactersAndReportsIt) {
  auto& field = put<TextField>({100, 100, 300, 40});
  std::vector<EditEvent> events;
  field.onEdit(*this, [&](EditEvent event) { events.push_back(event); });
  field.setMaxLength(4);
  input().tap({150, 120});
  // The line break is refused and the limit counts characters, not bytes: a, 李, é and 世 fill the
  // four places and 界 is left out.
  input().type("a李\né世界");
  input().press(Key::LEFT);
  // The caret stands before 世, so this erases é.
  input().press(Key::BACKSPACE);
  input().press(Key::ENTER);
  EXPECT_EQ(field.text(), "a李世");
  using enum EditEvent;
  // One CHANGED for the whole typed string and one for the erasing; moving the caret reports
  // nothing.
  EXPECT_THAT(events, ElementsAre(BEGAN, CHANGED, CHANGED, RETURN, ENDED));
  EXPECT_FALSE(input().hasTextFocus());
}

// Texts longer than a string keeps in itself, whose room is counted from what the field holds as it types.
TEST_F(WidgetTest, AFieldCountsItsRoomByTheCharactersItHolds) {
  const std::string dragons = "🐉🐉🐉🐉🐉🐉🐉🐉";
  const std::string long_name = "12345678 勇者'\"%s%n{}a";
  // Eight dragons leave 2 of 10 places, which "Br" fills, so the second typing adds nothing. The
  // other name holds 20 characters and leaves 12: all ten letters of the first typing and two
  // digits of the second.
  const std::tuple<std::string, int, std::string> cases[] = {{dragons, 10, dragons + "Br"},
                                                             {long_name, 32, long_name + "Brambleton12"}};
  for (const auto& [text, longest, kept] : cases) {
    auto& field = put<TextField>({100, 100, 300, 40});
    field.setText(text);
    field.setMaxLength(longest);
    field.beginEditing();
    input().type("Brambleton");
    input().type("12345678");
    EXPECT_EQ(field.text(), kept);
    field.removeFromParent();
  }
}

TEST_F(WidgetTest, AFieldTakesOnlyWhatItsModeAllows) {
  using enum TextField::Mode;
  // A tab is refused in each of these modes, and only MULTI_LINE keeps the line break. NUMERIC
  // keeps digits alone, EMAIL drops the space.
  const std::pair<TextField::Mode, std::string> cases[] = {
      {SINGLE_LINE, "1 a2"}, {MULTI_LINE, "1 a\n2"}, {NUMERIC, "12"}, {EMAIL, "1a2"}};
  for (const auto& [mode, kept] : cases) {
    auto& field = put<TextField>({100, 100, 300, 100});
    field.setMode(mode);
    field.beginEditing();
    input().type("1 a\n\t2");
    EXPECT_EQ(field.text(), kept);
  }
}

TEST_F(WidgetTest, SelectingAllLetsTheNextKeyReplaceEraseOrLeaveTheText) {
  // After everything is selected the key is pressed, if there is one, and then typed is entered.
  struct Case {
    std::optional<Key> key;
    std::string typed;
    std::string text;
  };
  // The first types more than the room that the selection leaves, the last nothing that the field takes.
  const Case cases[] = {
      {{}, "stuvwxyz12", "stuvwxyz"}, {Key::BACKSPACE, "", ""},    {Key::DELETE, "", ""}, {Key::LEFT, "<", "<abcdef"},
      {Key::RIGHT, ">", "abcdef>"},   {Key::HOME, "<", "<abcdef"}, {{}, "\t", "abcdef"}};
  for (const Case& case_ : cases) {
    auto& field = put<TextField>({100, 100, 300, 40});
    field.setText("abcdef");
    field.setMaxLength(8);
    field.beginEditing();
    input().press(Key::SELECT_ALL);
    EXPECT_TRUE(field.isAllSelected());
    if (case_.key) input().press(*case_.key);
    input().type(case_.typed);
    EXPECT_EQ(field.text(), case_.text);
    field.removeFromParent();
  }
}

TEST_F(WidgetTest, NothingIsSelectedInAnEmptyFieldOrOnceTypingEnds) {
  auto& field = put<TextField>({100, 100, 300, 40});
  field.beginEditing();
  input().press(Key::SELECT_ALL);
  EXPECT_FALSE(field.isAllSelected());
  input().type("abc");
  input().press(Key::SELECT_ALL);
  // Ends the editing, and the selection with it. Were it kept, the "d" typed below would replace
  // "abc" instead of following it.
  input().press(Key::ENTER);
  EXPECT_FALSE(field.isAllSelected());
  field.beginEditing();
  input().type("d");
  EXPECT_EQ(field.text(), "abcd");
}

TEST_F(WidgetTest, TheCaretMovesBetweenLines) {
  auto& field = put<TextField>({100, 100, 300, 100});
  field.setMode(TextField::Mode::MULTI_LINE);
  field.beginEditing();
  input().type("one\n\ntwo\n");
  // The caret begins on the empty last line. The first UP reaches the start of "two", giving
  // "1two"; the second starts behind the 1, at column 1, but the line above is empty, so the 2
  // stands there alone.
  for (const char* mark : {"1", "2"}) {
    input().press(Key::UP);
    input().type(mark);
  }
  EXPECT_EQ(field.text(), "one\n2\n1two\n");
}

TEST_F(WidgetTest, AFieldLetsGoOfTheKeyboardAtATouchElsewhereAndWhenRemoved) {
  auto& field = put<TextField>({100, 100, 300, 40});
  // Records whether the field is still editing at the moment the button's handler runs, so the
  // field must let go before the tap is delivered.
  put<Button>({500, 100, 100, 40}).onTap(*this, [&] { tapped_.push_back(field.isEditing()); });
  field.beginEditing();
  input().tap({550, 120});
  EXPECT_THAT(tapped_, ElementsAre(false));

  field.beginEditing();
  // The input must forget the field as it leaves, or later keys would go to a widget that is no
  // longer on the stage.
  field.removeFromParent();
  EXPECT_FALSE(input().hasTextFocus());
}

}  // namespace
}  // namespace tarvo
