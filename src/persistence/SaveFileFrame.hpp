// The record frame around a save file's text: a serialization header, one string record, message end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Byte layout (integers little-endian):
//   0x00, root id 1 (int32), header id -1 (int32), major 1 (int32), minor 0 (int32)
//   0x06, object id 1 (int32), text length (7-bit variable-length int), text bytes (UTF-8)
//   0x0B
class SaveFileFrame {
public:
    struct Decoded {
        std::optional<std::string> text;
        // Why the bytes are not a frame; empty when text is set.
        std::string error;
    };

    static std::string Encode(std::string_view text);
    // The text of a well-formed frame. Anything else (short, wrong record types or versions, a length
    // that is malformed or runs past the end, bytes after the end record) gives the reason instead.
    // The text bytes are returned as they are; they are not checked to be UTF-8.
    static Decoded Decode(std::string_view bytes);
};
