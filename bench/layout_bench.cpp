// Making the nodes of a layout that is in the cache.
#include <benchmark/benchmark.h>

#include "base/resources.h"
#include "base/runtime.h"
#include "engine/layout/layout.h"

namespace tarvo {
namespace {

constexpr std::string_view LAYOUT = R"(
<Dialog size="900,600" title="Quests">
  <Column inset="50,20,20,20" gap="4">
    <Repeat count="10">
      <Row name="Panel_{i}" style="card" size="100%,50" padding="4" gap="10">
        <IconSlot icon="art_res/ui/coin.png" size="42"/>
        <Text name="Text_{i}" style="label" grow="1">Hold the crossing, wave {i}</Text>
        <LoadingBar width="160" percent="40"><Text>4/10</Text></LoadingBar>
        <Amount icon="art_res/ui/diamond.png">2500</Amount>
        <Button name="Button_{i}" style="green small">Claim</Button>
      </Row>
    </Repeat>
  </Column>
</Dialog>)";

void layoutFromCache(benchmark::State& state) {
  const Runtime runtime;
  const Path folder = std::filesystem::temp_directory_path() / "tarvo-layout-bench";
  if (const Result<> written = writeFileAtomic(folder / "Quests.xml", LAYOUT); !written) {
    return state.SkipWithError(written.error().c_str());
  }
  // In front of the other roots, so that this folder is searched before them.
  resources().addRootInFront(folder);
  int nodes = 0;
  // This untimed load fills the cache as well as counting the nodes. It has to come before the
  // folder is removed, since the timed loads run after the file is gone.
  loadLayout("Quests.csb")->forEachNode([&nodes](Node&) { ++nodes; });
  std::filesystem::remove_all(folder);

  // The returned layout is dropped at the end of every pass, so the time includes letting go of it
  // as well as making it.
  for (auto _ : state) benchmark::DoNotOptimize(loadLayout("Quests.csb"));
  state.counters["nodes"] = nodes;
}
BENCHMARK(layoutFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo
