// Records and operations as table text, and records as the compressed bytes that travel to and from the server.
// What is read comes from other players: the readers give nothing for anything that a battle could not safely run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "battle/record/record_data.h"

namespace tarvo {

std::string toText(const RecordOpData& operation);
std::string toText(const RecordData& record);
std::string toText(const RecordSetData& set);

std::optional<RecordOpData> operationFromText(std::string_view text);
// Refuses a record whose map or art names would leave the resource folders.
std::optional<RecordData> recordFromText(std::string_view text);
std::optional<RecordSetData> recordSetFromText(std::string_view text);

std::string packRecord(const RecordData& record);
std::string packRecordSet(const RecordSetData& set);
std::optional<RecordData> unpackRecord(std::string_view bytes);
std::optional<RecordSetData> unpackRecordSet(std::string_view bytes);

}  // namespace tarvo
