// SdlWindowIcon: decodes the icon with stb_image (PNG only) into an SDL surface.
#include "platform/backend/sdl/SdlWindowIcon.hpp"

#include <SDL.h>

#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include "platform/core/Log.hpp"
#include "platform/storage/Storage.hpp"

namespace platform {

// Sets the window icon in three steps, each of which can fail: the PNG is read through Storage,
// decoded in memory to four bytes per pixel, and wrapped in an SDL surface. A missing file and
// undecodable bytes both end as null pixels, so they share one warning.
bool SetWindowIconFromPng(SDL_Window* window, const std::filesystem::path& png) {
    std::optional<std::string> bytes = Storage::ReadFile(png);
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        bytes ? stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                      static_cast<int>(bytes->size()), &w, &h, &channels, 4)
              : nullptr,
        stbi_image_free);
    if (!pixels) {
        Log::Warning("window: the icon '{0}' cannot be read", png.string());
        return false;
    }
    // The surface borrows the decoded pixels instead of copying them, so it must be freed before
    // they are.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Warning("window: the icon cannot be made ({0})", SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace platform
