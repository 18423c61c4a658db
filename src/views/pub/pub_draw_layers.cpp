// The animation of a card draw, and its second stage that turns the drawn cards over one by one.
#include <algorithm>
#include <map>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/draw_card_info_config.h"
#include "frame/sound_manager.h"
#include "models/bag/bag_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/pub/notifications.h"
#include "models/pub/routes.h"
#include "ui/cards/deck_cell.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/pub/pub_views.h"

namespace tarvo::pub {
namespace {

using namespace NotificationName;

// Plays once; its end, or a tap before it, leads on to what the opener wants, or else to the second stage.
class PubChoukaAnimLayer final : public View<PubDrawArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "pub/PubChouka.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("UI_Layer", [this] { finish(); }, {.ban_fire_touch = true});
  }

  void startView(const PubDrawArgs& args) override {
    param_ = args;
    showWithLayer();
    timeline().play("action", *this, [this] { finish(); });
    finished_ = false;
    soundManager().playEffect("pub_chouka.mp3");
  }

  void finish() {
    // A tap and the end of the animation both lead here. The exchange lets only the first of them
    // through, so the callback runs or the second stage opens once.
    if (std::exchange(finished_, true)) return;
    if (param_.end_cb_func) {
      param_.end_cb_func();
    } else {
      openView(PUB_CHOUKA_ANIM_LAYER2, param_);
    }
    // Removal comes last because the lines above still read param_.
    removeFromParent();
  }

  PubDrawArgs param_;
  // Starts as true so that a tap before startView has set the arguments does nothing.
  bool finished_ = true;
};

// The drawn cards turn over one by one; a new card or a card turned into pieces holds the turning while it is shown.
class PubChoukaAnimLayer2 final : public View<PubDrawArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "pub/PubChouKa1.csb", .full_screen = true};
  static constexpr int MAX_CARDS = 10;

 private:
  static constexpr int LARGE_SHADE_OPACITY = 64;

  void onCreate() override {
    onTap("Button_ok", [this] { close(); });
    onTap("Button_again", [this] { buyDrawAgain(args_.type); });
    mediator("PubChoukaAnimMediator").on(NOTI_PUB_OPEN_CARD, [this] { close(); });
    // The frame events of the layout's timeline drive the whole sequence; onFrameEvent takes the
    // card's number out of each event name.
    timeline().onAnyEvent(*this, [this](const std::string& event) { onFrameEvent(event); });
  }

  void startView(const PubDrawArgs& args) override {
    // Kept as a member because addFace below, the later frame events and the button for another
    // draw read it.
    args_ = args;
    const DrawPrice price = drawPrice(args.type);
    get<Text>("Text_diamond").setText(price.amount);
    get("Sprite_crystal").setVisible(price.item_id != ITEM_ID_DIAMOND);
    get("Sprite_diamond").setVisible(price.item_id == ITEM_ID_DIAMOND);
    // Counts from 1 like the nodes and events of the layout: 3 drawn cards fill places 1 to 3, and
    // 12 would fill only the first 10.
    for (int k = 1; k <= std::min<int>(MAX_CARDS, static_cast<int>(args.cards.size())); ++k) addFace(k);
    showWithLayer();
    timeline().play("action");
  }

  void addFace(int k) {
    Node* place = tryGet(fmt::format("Node_card_{}", k));
    CardPtr unit = DeckProxy::makeUnitDataByID(args_.cards[static_cast<std::size_t>(k - 1)].id);
    // A place or card that cannot be found gets no face and no entry in faces_, so later users of
    // faces_ look k up first.
    if (!place || !unit) return;
    auto& face = place->add<DeckCell>();
    face.updateViewByUnit(unit);
    face.setStarVisiable(true);
    face.setStar();
    face.registerTouchHandler({*this, [this](DeckCell& touched, TouchPhase phase, const Touch& touch) {
                                 if (phase == TouchPhase::ENDED && !isDrag(touch)) showLarge(touched.card());
                               }});
    faces_[k] = &face;
  }

  // "card3" turns the third card; "began3" is the sound of its coming.
  void onFrameEvent(const std::string& event) {
    // Gives the number after the word, or 0 if the event starts otherwise or has no digits. For
    // "card10" the first call gives 10 and the second 0, so only turnCard runs.
    const auto number = [&](std::string_view word) {
      return event.starts_with(word) ? std::atoi(event.c_str() + word.size()) : 0;
    };
    if (const int k = number("card"); k > 0) turnCard(k);
    if (const int k = number("began"); k > 0 && faces_.contains(k)) soundManager().playEffect("drow_card.mp3");
  }

  void turnCard(int k) {
    // The timeline may name more cards than were drawn: with 5 cards, "card6" stops here.
    if (k > std::ssize(args_.cards)) return;
    const DrawnCard& drawn = args_.cards[static_cast<std::size_t>(k - 1)];
    const Callback<> resume{*this, [this] { timeline().resume(); }};
    if (retrieveDeckProxy().hasActivate(drawn.id)) {
      // Pausing holds back the events of the following cards. The screen gets resume as its
      // callback, and without that call no further card would turn.
      timeline().pause();
      retrieveDeckProxy().displayNewCardLayer(drawn.id, resume);
    } else if (retrieveBagProxy().removeDisplayPieceByID(drawn.item_id)) {
      timeline().pause();
      retrieveBagProxy().display(drawn.item_id, resume);
    }
    // Does not wait for resume: the light is added while the timeline may still be paused.
    if (const auto face = faces_.find(k); face != faces_.end()) lightUp(*face->second);
  }

  static void lightUp(DeckCell& face) {
    const CardPtr& card = face.card();
    if (!card) return;
    TimelineNode& light = TimelineNode::create(face, face.center(), "fight/Deckcell_texiao/DeckCell_guang.csb");
    light.setZOrder(-1);
    // A magic card takes "action1" whatever its quality. Others are clamped to the four
    // animations, so quality 0 plays "action1" and 6 plays "action4".
    light.play(card->isMagic() ? "action1" : fmt::format("action{}", std::clamp(card->quality(), 1, 4)), true);
  }

  // A closer look at one card, until the next tap.
  void showLarge(const CardPtr& card) {
    if (!card) return;
    auto& shade = getResourceNode()->add<Panel>();
    shade.setSize(size());
    shade.setFill(colors::BLACK.withAlpha(LARGE_SHADE_OPACITY));
    shade.setClipsChildren(true);
    // The large face is a child of the shade, so removing the shade on a tap takes both away.
    auto& face = shade.add<DeckCell>();
    face.updateViewByUnit(card);
    face.setStarVisiable(true);
    face.setStar();
    face.setPosition(shade.center());
    shade.onTap(*this, [&shade] { shade.removeFromParent(); });
  }

  PubDrawArgs args_;
  std::map<int, DeckCell*> faces_;
};

}  // namespace

void registerDrawLayers(ViewRegistry& views) {
  views.add<PubChoukaAnimLayer>(PUB_CHOUKA_ANIM_LAYER);
  // The factory supplies sample arguments with ten cards, enough to fill each of the MAX_CARDS
  // places.
  views.add<PubChoukaAnimLayer2>(PUB_CHOUKA_ANIM_LAYER2, [] {
    PubDrawArgs args{.type = 1001};
    for (const int id : {1, 2, 3, 4, 5, 1001, 1002, 6, 7, 8}) args.cards.push_back({.id = id});
    return args;
  });
}

}  // namespace tarvo::pub
