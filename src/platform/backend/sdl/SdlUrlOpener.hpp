// SdlUrlOpener: the system browser through SDL, for the services that open a web page.
#pragma once

#include <string>

namespace platform {

// SDL_OpenURL; false (logged with SDL's reason) when the system has no handler for it.
bool OpenUrlWithSdl(const std::string& url);

}  // namespace platform
