/*
 * Turns a result code into text and a way of showing it, both from the row of the error table.
 * Without a row the text is a general one and floats.
 */
#include "frame/error_display.h"

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/error_info_config.h"
#include "frame/prompts.h"
#include "frame/reply_router.h"

namespace tarvo {

void showErrorInfo(std::optional<int> code) {
  if (code == NO_REPLY) return;
  const auto* row = code ? configReader().read(ERROR_INFO_CONFIG, *code) : nullptr;
  // Three cases: a known code has its row's text, an unknown one is named in the message, and a
  // missing code gets a message without a number.
  std::string text = row ? row->error_name : code ? tr("UNKNOWN_ERROR", *code) : tr("UNKNOWN_ERROR1");
  logInfo("Server error {}: {}", code.value_or(0), text);
  doShowErrorInfo(std::move(text), row ? row->error_type : ERROR_INFO_SHOW_WITHOUT_CONFIRM);
}

void doShowErrorInfo(std::string text, int kind) {
  if (kind == ERROR_INFO_SHOW_WITH_CONFIRM) {
    showConfirm(std::move(text));
  } else if (kind == ERROR_INFO_SHOW_WITHOUT_CONFIRM) {
    floatMsg(std::move(text));
  }
}

}  // namespace tarvo
