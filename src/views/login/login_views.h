// What the files of the login screens share.
#pragma once

#include "engine/widgets/image.h"
#include "models/login/server_proxy.h"
#include "ui/view_registry.h"

namespace tarvo::login {

// An unknown state leaves the icon as it is.
void showServerState(Image& icon, ServerState state);

void registerLoginLayer(ViewRegistry& views);
void registerServerLayer(ViewRegistry& views);
void registerRoleSelectScene(ViewRegistry& views);
void registerDebugLayer(ViewRegistry& views);
void registerTestScenes(ViewRegistry& views);
// The nodes of the title's picture, which the login screens show behind their pages.
void registerTitlePicture(ViewRegistry& views);
// The login scene's own animation, whose rays turn behind the title's land: in the picture's "Panel_sky".
void playTitleAnim(Node& sky);

}  // namespace tarvo::login
