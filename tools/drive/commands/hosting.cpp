// What the device and the script itself do.
#include "app/command_line.h"
#include "tools/drive/driver.h"

namespace tarvo::drive {
namespace {

void include(Driver& driver, Words words) {
  const Path file = driver.besideScript(words[0]);
  const std::optional<std::string> script = readFile(file);
  if (!script) throw StepFailure("cannot read " + file.string());
  driver.runScript(*script, file);
}

// The next relaunch is of the edition that this channel configuration names.
void edition(Driver& driver, Words words) {
  const Path folder = driver.scratchFolder() / "edition";
  if (const auto written = writeFileAtomic(folder / "channel_config.json", words[0]); !written) {
    throw StepFailure(written.error());
  }
  driver.client().useEdition(folder);
}

// `start` is the size that the run began with, so that a script that looks at another size can go back to it.
void resize(Driver& driver, Words words) {
  const std::optional<Size> frame = words[0] == "start" ? driver.startFrame() : parseFrameSize(words[0]);
  if (!frame) throw StepFailure("write the size as 1280x720, or start");
  driver.resizeWindow(*frame);
}

const Commands COMMANDS{
    {"advance", "SECONDS", [](Driver& driver, Words words) { driver.advance(numberIn(words[0])); }},
    {"include", "SCRIPT", include},
    {"resize", "WxH|start", resize},
    {"background", "", [](Driver&, Words) { director().handle(VisibilityEvent{.foreground = false}); }},
    {"foreground", "", [](Driver&, Words) { director().handle(VisibilityEvent{.foreground = true}); }},
    {"relaunch", "", [](Driver& driver, Words) { driver.client().relaunch(); }},
    {"edition", "JSON", edition},
};

}  // namespace
}  // namespace tarvo::drive
