// The reply tree of the developers' server test.
#include <gtest/gtest.h>

#include "base/json.h"
#include "views/home/server_test_layer.h"

namespace tarvo::home {
namespace {

// Each level indents by four spaces, and list items are numbered from 1. The record in `ids` is
// therefore a bare "+2", with its name one level deeper at twenty spaces; only plain values get
// brackets.
TEST(ServerTestReply, NestsRecordsAndListsAndQuotesNothing) {
  const Json reply = Json::parse(R"({"BarRsp": {"cmd": "CSBarCmd_Fetch", "result": 0,
                                     "rspParam": {"FetchRsp": {"ids": [3, {"name": "Ann"}]}}}})");
  EXPECT_EQ(replyTree(reply),
            "+BarRsp\r\n"
            "    +cmd [CSBarCmd_Fetch]\r\n"
            "    +result [0]\r\n"
            "    +rspParam\r\n"
            "        +FetchRsp\r\n"
            "            +ids\r\n"
            "                +1 [3]\r\n"
            "                +2\r\n"
            "                    +name [Ann]\r\n");
}

// The root itself gets no line, so nothing is written, not even a line break.
TEST(ServerTestReply, AnEmptyReplyHasNoLines) { EXPECT_EQ(replyTree(Json::object()), ""); }

}  // namespace
}  // namespace tarvo::home
