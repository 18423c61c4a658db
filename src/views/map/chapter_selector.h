// A picker of ten numbered chapters: the one picked starts the battle that the arguments describe, for that chapter.
#pragma once

#include "models/map/routes.h"
#include "ui/view.h"

namespace tarvo::map {

class ChapterSelectorLayer final : public View<ChapterSelectorArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/ChapterSelectorScene.csb"};
  static constexpr int CHAPTER_COUNT = 10;

 private:
  void onCreate() override;
  void startView(const ChapterSelectorArgs& args) override;
  void buttonChapterClick(int chapter_id);

  ChapterSelectorArgs args_{};
};

// A resource battle's enemy is the layout of an NPC deck, standing where the battlefield's markers put it.
void takeChapterLayout(FightParams& params, int chapter_id);

}  // namespace tarvo::map
