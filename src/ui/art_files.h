// Pictures by name in the art folders (ART_TYPE), whatever their file type and whether or not they lie in a sheet.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/lifetime.h"
#include "config/art_constants.h"
#include "engine/sprite.h"
#include "engine/widgets/image.h"

namespace tarvo::utils {

std::string getResourceDir(std::string_view art_type);
// Without a postfix.
std::string getResourcePath(std::string_view name, std::string_view art_type);

// The picture's path; `postfix` is tried first. A missing picture is logged.
std::optional<std::string> findFile(std::string_view name, std::string_view art_type, std::string_view postfix = {});

// Readies a picture ahead of its use; the callback runs in the next frame. False, and no callback, without a picture.
bool loadResourceByPath(std::string_view path, Callback<> on_loaded = {});
bool loadResourceByName(std::string_view name, std::string_view art_type, Callback<> on_loaded = {},
                        std::string_view postfix = {});

// The picture found at a path; with it, the file of the sheet that it lies on, or nothing for a loose picture.
struct PlacedSprite {
  std::shared_ptr<Sprite> sprite;
  std::optional<std::string> sheet;
};
PlacedSprite newSpriteByPath(std::string_view path);
std::optional<std::string> setSpriteByPath(Sprite& sprite, std::string_view path);

// Without a picture, the new sprite is empty and an existing one stays as it was.
std::shared_ptr<Sprite> newSprite(std::string_view name, std::string_view art_type, std::string_view postfix = {});
void setSprite(Sprite& sprite, std::string_view name, std::string_view art_type, std::string_view postfix = {});
void setSprite(Panel& image, std::string_view name, std::string_view art_type, std::string_view postfix = {});

// The sheets of the language's own interface pictures, those with words in them, which the login scene records before
// its layout is made. A button bound in a layout whose picture lies on one of them takes that picture's size.
void recordLangResTextures();
bool isLangResTexture(std::string_view sheet_file);
// Whether a picture lies on one of those sheets.
bool isLangResPicture(std::string_view path);

}  // namespace tarvo::utils
