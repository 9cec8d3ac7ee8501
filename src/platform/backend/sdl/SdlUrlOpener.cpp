// SdlUrlOpener: hands a URL to the system's opener.
#include "platform/backend/sdl/SdlUrlOpener.hpp"

#include "platform/core/Log.hpp"

#include <SDL.h>

namespace platform {

bool OpenUrlWithSdl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("SDL_OpenURL failed: {0}", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
