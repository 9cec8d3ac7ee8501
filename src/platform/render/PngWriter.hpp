// PngWriter: writes RGBA8 pixels as a PNG file (stb_image_write, implemented in PngWriter.cpp only).
#pragma once

#include <cstdint>
#include <filesystem>

namespace platform {

// rows: height rows of width * 4 bytes, the top row first. False when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, const uint8_t* rows);

}  // namespace platform
