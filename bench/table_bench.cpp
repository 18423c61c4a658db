// A frame of a 10,000-row table that scrolls as fast as a hard flick: stepping, recycling and recording the draw list.
#include <benchmark/benchmark.h>

#include <numeric>

#include "base/runtime.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "ui/bound.h"
#include "ui/lists/com_scroll_list_view.h"

namespace tarvo {
namespace {

constexpr int ROWS = 10000;
constexpr double STEP = 80;  // points a frame

class RankRow final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "sample/HeroRow.csb"};

  void setData(int place) {
    // The remainder spreads five pictures, slot_0 to slot_4, over the rows, so that neighbouring
    // rows differ in their picture.
    frame_->setImage(fmt::format("art_res/ui/slot_{}.png", place % 5));
    name_->setText(fmt::format("Commander {}", place));
    // Falls as the place grows: place 1 shows 69993 cups and place 10000 shows 0.
    note_->setText(fmt::format("{} cups", 7 * (ROWS - place)));
  }

 private:
  Bound<Image> frame_{this, "Image_Frame"};
  Bound<Text> name_{this, "Text_Name"};
  Bound<Text> note_{this, "Text_Note"};
};

void scrollLongTable(benchmark::State& state) {
  const Runtime runtime;
  auto& list = ComScrollListView<RankRow>::on(runningScene().add<Panel>(Size{800, 640}));
  int cells = 0;
  // Set before the reload, so that no row view which the reload makes goes uncounted.
  list.onCreate(runningScene(), [&cells](RankRow&) { ++cells; });
  std::vector<int> places(ROWS);
  std::iota(places.begin(), places.end(), 1);
  list.reload(std::move(places));

  TableView& table = list.getTableView();
  for (auto _ : state) {
    // Going back to the start at the end keeps the table moving however many iterations run. At 60
    // frames a second, 80 points a frame are 4800 points a second.
    table.isAtEnd() ? table.scrollToStart() : table.scrollBy(STEP);
    director().advance(1.0 / 60);
    benchmark::DoNotOptimize(director().draw().calls.size());
  }
  state.counters["cells"] = cells;
}
BENCHMARK(scrollLongTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo
