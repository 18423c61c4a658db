/*
 * Maps a shader's table name to its enum value by stripping the prefix and searching a fixed list.
 */
#include "engine/shader.h"

#include <utility>

namespace tarvo {

std::optional<Shader> shaderNamed(std::string_view name) {
  static constexpr std::pair<std::string_view, Shader> LOOKS[] = {
      {"Plain", Shader::PLAIN}, {"Gray", Shader::GRAY},     {"Unlight", Shader::GRAY}, {"White", Shader::WHITE},
      {"Red", Shader::RED},     {"Stone", Shader::STONE},   {"Ice", Shader::ICE},      {"Poison", Shader::POISON},
      {"Gold", Shader::GOLD},   {"Banish", Shader::BANISH},
  };
  const auto strip = [&name](std::string_view prefix) {
    const bool found = name.starts_with(prefix);
    if (found) name.remove_prefix(prefix.size());
    return found;
  };
  // The longer prefix goes first: "Shader" also matches "ShaderKVTGray" and would leave "KVTGray",
  // which is not in the list.
  if (!strip("ShaderKVT") && !strip("Shader")) return std::nullopt;
  for (const auto& [known, shader] : LOOKS) {
    if (known == name) return shader;
  }
  return std::nullopt;
}

}  // namespace tarvo
