// The tables that the game server delivers in place of shipped ones: bytes of a TarvoConfig.<name>_Server_Array, read
// as the net config model reads them and put in place of the table as the red envelopes do, and, with the highest bit
// of the first byte, the text of a table file put in place of any table of the catalogue. The rest of the first byte
// picks the table.
#include <array>
#include <cstdint>
#include <string>

#include "base/json.h"
#include "base/runtime.h"
#include "config/config_reader.h"
#include "config/tables/activity_packet_box_config.h"
#include "config/tables/activity_packet_draw_config.h"
#include "config/tables/activity_packet_info_config.h"
#include "frame/message_codec.h"
#include "fuzz/fuzzing.h"

namespace tarvo {
namespace {

struct Delivered {
  const char* name;
  const TableInfo* table;  // null for one that is read only as records
};

const std::array<Delivered, 4> DELIVERED{{{"ActivityPacketInfo", &ACTIVITY_PACKET_INFO_CONFIG},
                                          {"ActivityPacketDraw", &ACTIVITY_PACKET_DRAW_CONFIG},
                                          {"ActivityPacketBox", &ACTIVITY_PACKET_BOX_CONFIG},
                                          {"OnlineReward", nullptr}}};

// The records by their ids, in the form of a table file.
std::string tableFileOf(const Json& records) {
  Json file = Json::object();
  for (const Json& record : records) {
    if (const std::optional<int> id = jsonMember<int>(record, "id")) file[std::to_string(*id)] = record;
  }
  return file.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void readRecords(const Json& records) {
  for (const Json& record : records) {
    for (const char* member : {"id", "need_time", "drop_id"}) static_cast<void>(jsonMember<int>(record, member));
  }
}

void deliver(const Delivered& delivered, std::string_view bytes) {
  const auto decoded = messageCodec().decode(fmt::format("TarvoConfig.{}_Server_Array", delivered.name), bytes);
  if (!decoded) return;
  const Json records = decoded->contains("records") ? decoded->at("records") : Json::array();
  if (!records.is_array()) std::abort();
  readRecords(records);
  if (!delivered.table) return;
  auto& config = service<ConfigReader>();
  if (config.replace(*delivered.table, tableFileOf(records))) config.unload(*delivered.table);
}

void replaceTable(const TableInfo& table, std::string_view text) {
  auto& config = service<ConfigReader>();
  if (config.replace(table, text)) config.unload(table);
}

}  // namespace
}  // namespace tarvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo;
  static fuzz::Guard guard;
  if (size == 0) return 0;
  const std::string_view rest = fuzz::text(data + 1, size - 1);
  const int pick = data[0] & 0x7f;
  if (data[0] & 0x80) {
    replaceTable(*tableCatalogue()[pick % tableCatalogue().size()], rest);
  } else {
    deliver(DELIVERED[pick % DELIVERED.size()], rest);
  }
  guard.check();
  return 0;
}
