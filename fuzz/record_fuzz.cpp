// A battle record from another player, as table text or as the compressed bytes that travel, played through as a
// replay. The first byte picks the form.
#include <cstdint>

#include "base/tile_map_data.h"
#include "battle/match/battle_engine.h"
#include "battle/match/battle_params.h"
#include "battle/record/record_text.h"
#include "config/config_reader.h"
#include "fuzz/fuzzing.h"

namespace tarvo {
namespace {

// Long enough for cards to be played, short enough for thousands of records a minute.
constexpr int MOST_TICKS = 400;

void replay(RecordData record) {
  const BattleParams params = replayParams(std::move(record));
  Result<TileMapData> map = loadTileMap(params.map.bg_tmx);
  if (!map) return;
  BattleEngine engine(configReader(), std::make_shared<TileMapData>(std::move(*map)), params);
  engine.start(0);
  for (int tick = 0; tick < MOST_TICKS && !engine.result(); ++tick) engine.tick();
}

}  // namespace
}  // namespace tarvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo;
  static fuzz::Guard guard;
  if (size == 0) return 0;
  const std::string_view bytes = fuzz::text(data + 1, size - 1);
  const bool packed = data[0] % 2 == 0;
  if (std::optional<RecordData> record = packed ? unpackRecord(bytes) : recordFromText(bytes)) replay(*record);
  packed ? static_cast<void>(unpackRecordSet(bytes)) : static_cast<void>(recordSetFromText(bytes));
  static_cast<void>(operationFromText(bytes));
  guard.check();
  return 0;
}
