// Pictures by path. A loose PNG in a resource root wins over a sprite sheet's frame of the same path.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "base/lifetime.h"

namespace tarvo {

class Texture;

// The borders of a nine-slice picture that keep their size, in points.
struct Insets {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// A piece of a texture. An empty one draws nothing.
struct Picture {
  std::shared_ptr<Texture> texture;
  Rect pixels;  // from the texture's top left
  Size size;    // in points
  std::optional<Insets> insets;

  explicit operator bool() const { return texture != nullptr; }
  // The part of this picture in a rectangle, in points from its top left.
  Picture cropped(const Rect& area) const;
};

// Knows every frame of the sprite sheets. Pixels are read only when something is drawn from them. A texture that was
// handed out and that nothing has held for a while is given back, so that what a screen showed once, such as a
// battle's opening, does not stay for the rest of it; one that was only read ahead stays until it is used.
class PictureCache : public Owner {
 public:
  static constexpr double IDLE_SECONDS = 10;

  PictureCache();

  // A leading '#', or a bare file name, finds the frame with that file name in any folder. A missing picture is
  // logged, once, and is empty; so is the picture of an empty path, silently.
  Picture get(std::string_view path);
  bool has(std::string_view path);
  // Reads a picture ahead of its use, as `get` without handing it out. False if there is none.
  bool preload(std::string_view path);
  // The files of a group's sprite sheets ("sheets/<group>_<n>.png"), in their order.
  std::vector<std::string> sheetFiles(std::string_view group) const;
  // The file of the sheet whose frame a picture is; empty for a loose picture, a made one or none.
  std::string sheetFile(std::string_view path) const;
  // Makes a picture that was made or downloaded at run time known by a path.
  void add(std::string path, Picture picture);
  // Gives back the video memory of all textures that no node holds, and of the glyphs of text that is gone.
  void purgeUnused();
  // Gives back the textures that were handed out and that nothing has held for IDLE_SECONDS. A timer calls it.
  void releaseIdle();

 private:
  struct Frame {
    size_t sheet = 0;
    Rect pixels;
    double scale = 1;
    std::optional<Insets> insets;
  };
  struct Sheet {
    std::string file;
    std::shared_ptr<Texture> texture;
  };
  template <class T>
  using ByName = std::map<std::string, T, std::less<>>;

  void readIndex();
  std::string_view fullPath(std::string_view path) const;
  const Picture& find(std::string_view path);
  Picture load(std::string_view path);
  Picture loadFrame(const Frame& frame);

  std::vector<Sheet> sheets_;
  ByName<Frame> frames_;
  ByName<std::string> paths_by_file_name_;
  ByName<Picture> loaded_;
  ByName<Picture> added_;
  // When each texture that was handed out was last handed out or seen held.
  std::map<std::weak_ptr<Texture>, double, std::owner_less<>> last_held_;
};

PictureCache& pictures();

// A picture from outside the resources, such as a download; empty if the file is none.
Picture pictureFromFile(const std::filesystem::path& file);

}  // namespace tarvo
