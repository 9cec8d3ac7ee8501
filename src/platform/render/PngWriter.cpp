// The one translation unit that implements stb_image_write.
#include "platform/render/PngWriter.hpp"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform {

bool WritePng(const std::filesystem::path& file, int width, int height, const uint8_t* rows) {
    // The 4 is the number of channels and the last argument the bytes from one row to the next, so
    // rows must be packed without padding. stb returns 0 on failure, which becomes false.
    return stbi_write_png(file.string().c_str(), width, height, 4, rows, width * 4) != 0;
}

}  // namespace platform
