// Mail and notice bodies: a list of mails as the game server sends it (an encoded timemsg FetchRsp), made into the
// mails that the mail box shows; a broadcast notice; or a union chat notice, told by their templates. The first byte
// picks which; a notice's values are read from the rest, each number a byte, or four after a byte with the highest bit,
// each text a byte of length and its bytes.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzzing.h"
#include "models/chat/notice_texts.h"
#include "models/mail/system_msg_data.h"
#include "proto/timemsg.pb.h"

namespace tarvo {
namespace {

constexpr int MOST_VALUES = 16;

class Values {
 public:
  explicit Values(std::string_view bytes) : bytes_(bytes) {}

  bool empty() const { return bytes_.empty(); }

  int number() {
    if (bytes_.empty()) return 0;
    const auto first = static_cast<std::uint8_t>(bytes_[0]);
    bytes_.remove_prefix(1);
    if (!(first & 0x80) || bytes_.size() < 4) return first & 0x7f;
    std::int32_t wide = 0;
    std::memcpy(&wide, bytes_.data(), sizeof wide);
    bytes_.remove_prefix(4);
    return wide;
  }

  std::string text() {
    const unsigned asked = static_cast<unsigned>(number()) % 256;
    const std::size_t length = std::min<std::size_t>(asked, bytes_.size());
    std::string taken(bytes_.substr(0, length));
    bytes_.remove_prefix(length);
    return taken;
  }

  std::optional<int> maybe() {
    const int present = number();
    return present % 2 ? std::optional(number()) : std::nullopt;
  }

 private:
  std::string_view bytes_;
};

void readMails(std::string_view bytes) {
  TarvoProto::timemsg::FetchRsp mails;
  if (!mails.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return;
  for (const auto& mail : mails.timemsgs()) {
    const SystemMsgData made = SystemMsgData::createWithCSCode(mail, "Reader");
    static_cast<void>(made.isHaveAward() && made.isCanReceive() && made.isDisplay());
  }
}

void readBroadcast(Values values) {
  const ServerNotice notice{.kind = values.number(),
                            .name = values.text(),
                            .param = values.maybe(),
                            .param2 = values.maybe(),
                            .str_param3 = values.text()};
  static_cast<void>(readServerNotice(notice));
}

void readUnionNotice(Values values) {
  UnionNotice notice;
  for (int count = values.number() % MOST_VALUES; count > 0; --count) notice.numbers.push_back(values.number());
  for (int count = values.number() % MOST_VALUES; count > 0; --count) notice.texts.push_back(values.text());
  while (!values.empty() && notice.more_numbers.size() < MOST_VALUES) notice.more_numbers.push_back(values.number());
  static_cast<void>(unionNoticeLine(notice, [](int uid) { return uid % 3 ? fmt::format("Player{}", uid) : ""; }));
}

}  // namespace
}  // namespace tarvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo;
  static fuzz::Guard guard;
  if (size == 0) return 0;
  const std::string_view rest = fuzz::text(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      readMails(rest);
      break;
    case 1:
      readBroadcast(Values(rest));
      break;
    default:
      readUnionNotice(Values(rest));
  }
  guard.check();
  return 0;
}
