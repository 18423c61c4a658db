// The routes and layout elements of the shared views in ui/.
#include "config/client_localize.h"
#include "ui/dialogs/confirm_box.h"
#include "ui/dialogs/tips.h"
#include "ui/scroll_text.h"
#include "ui/view_registry.h"

namespace tarvo::common {

void registerViews(ViewRegistry& views) {
  widgetHooks().scroll_text = utils::setTextScroll;

  views.add<ConfirmBox>(
      CONFIRM_BOX, [] { return ConfirmBoxArgs{.msg = tr("SAMPLE_QUESTION"), .is_rich = true, .auto_close = true}; });
  views.add<ConfirmLayer>(CONFIRM_LAYER, [] { return ConfirmNotice{tr("SAMPLE_NOTICE")}; });
  registerTipViews(views);
}

}  // namespace tarvo::common
