// The options that the game and the driver share.
#pragma once

#include "app/client.h"

namespace CLI {
class App;
}

namespace tarvo {

void addClientOptions(CLI::App& command_line, ClientOptions& options);

// From "1280x720".
std::optional<Size> parseFrameSize(std::string_view text);

}  // namespace tarvo
