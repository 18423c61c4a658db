/*
 * Turns the command line into ClientOptions. Each option is bound to a field or to a small setter,
 * and nothing is written until CLI11 parses the arguments, so the fields of options not given keep
 * their defaults. Text in a wrong form ends the parse with a ValidationError that names the flag.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include "base/strings.h"

namespace tarvo {

std::optional<Size> parseFrameSize(std::string_view text) {
  constexpr int LARGEST = 8192;
  const std::vector<std::string> sides = split(text, 'x');
  if (sides.size() != 2) return std::nullopt;
  // A side that is no number becomes 0, which the lower limit then rejects, so "ax720" fails just
  // as "0x720" does. Both limits are inclusive: 8192x8192 passes and 8193x720 does not. A lone
  // "1280" has already failed for having one part.
  const double width = parseNumber<int>(sides[0]).value_or(0);
  const double height = parseNumber<int>(sides[1]).value_or(0);
  if (std::min(width, height) < 1 || std::max(width, height) > LARGEST) return std::nullopt;
  return Size{width, height};
}

// The options object must outlive the parse, because the setters and bindings registered here keep
// references to its fields.
void addClientOptions(CLI::App& command_line, ClientOptions& options) {
  const auto set_size = [&options](const std::string& text) {
    const std::optional<Size> size = parseFrameSize(text);
    if (!size) throw CLI::ValidationError("--size", "write it as 1280x720");
    options.frame = *size;
  };
  command_line.add_option_function<std::string>("--size", set_size, "The window's size in pixels")->type_name("WxH");
  command_line.add_option("--data-dir", options.data_dir, "The folder for the player's files")->type_name("DIR");

  const auto add_server = [&](const std::string& flag, std::optional<Endpoint>& server, int port, const char* help) {
    // The flag and the port are copied, as they are parameters that end with this call, long
    // before the setter runs; the server refers to the field in the options.
    const auto set_server = [&server, flag, port](const std::string& text) {
      server = parseEndpoint(text, port);
      if (!server) throw CLI::ValidationError(flag, "write it as HOST:PORT");
    };
    command_line.add_option_function<std::string>(flag, set_server, help)->type_name("HOST:PORT");
  };
  add_server("--auth", options.auth_server, ServerConfig::AUTH_PORT,
             "The authentication server; by default a stand-in");
  add_server("--patch", options.patch_server, ServerConfig::PATCH_PORT, "The patch server; by default on that host");
  command_line.add_option("--ping-port", options.ping_port, "The fight servers' ping port; by default 12345")
      ->check(CLI::Range(1, 65535))
      ->type_name("PORT");
  command_line.add_option("--web", options.web_root, "The site of the web paths; by default on that host")
      ->type_name("URL");
  command_line.add_option("--channel-key", options.channel_key, "The key shared with a stand-in for channel logins")
      ->type_name("KEY");
  command_line.add_option("--edition", options.edition, "A folder whose channel_config.json names another edition")
      ->type_name("DIR");
}

}  // namespace tarvo
