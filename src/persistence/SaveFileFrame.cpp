// Encoding and strict decoding of the save-file record frame.
#include "persistence/SaveFileFrame.hpp"

#include <fmt/format.h>

#include <cassert>
#include <cstdint>

namespace {

constexpr uint8_t kHeaderRecord = 0;
constexpr uint8_t kStringRecord = 6;
constexpr uint8_t kMessageEnd = 11;
constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;

// Writes the low byte first, whatever the machine's own byte order. The shifts work on the
// unsigned bits, so negative values need no special case: 1 becomes 01 00 00 00 and -1 becomes FF
// FF FF FF.
void PutInt32(std::string& out, int32_t value) {
    auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((bits >> shift) & 0xFFu));
    }
}

// Seven bits go into each byte, lowest group first, and a set top bit says that another byte
// follows. For example, 300 gives 0xAC (its low seven bits, 0x2C, plus 0x80) and then 0x02. A
// length of 0 still takes one byte, 0x00.
void Put7BitLength(std::string& out, uint32_t value) {
    while (value >= 0x80u) {
        out.push_back(static_cast<char>((value & 0x7Fu) | 0x80u));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Reads forward through the bytes; every read says whether there were enough.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    size_t Offset() const { return m_offset; }
    // Relies on m_offset never passing the size, since the unsigned subtraction would wrap to a
    // huge count. Byte and Int32 keep this by testing first; for Take the caller must.
    size_t Left() const { return m_bytes.size() - m_offset; }

    bool Byte(uint8_t& out) {
        if (Left() < 1) {
            return false;
        }
        out = static_cast<uint8_t>(m_bytes[m_offset++]);
        return true;
    }

    bool Int32(int32_t& out) {
        if (Left() < 4) {
            return false;
        }
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            // The inner cast to uint8_t comes first because char may be signed: a byte of 0xFF
            // would otherwise widen to all ones and overwrite the higher bytes.
            bits |= static_cast<uint32_t>(static_cast<uint8_t>(m_bytes[m_offset++])) << (8 * i);
        }
        out = static_cast<int32_t>(bits);
        return true;
    }

    // At most five bytes and at most 2^31 - 1, as the format allows. Empty text on success.
    std::string Length7Bit(uint32_t& out) {
        uint32_t value = 0;
        for (int i = 0; i < 5; ++i) {
            uint8_t byte = 0;
            if (!Byte(byte)) {
                return "the text length is cut off";
            }
            value |= static_cast<uint32_t>(byte & 0x7Fu) << (7 * i);
            if ((byte & 0x80u) == 0) {
                // The fifth byte lands at bit 28, so only its low three bits fit below 2^31. FF FF
                // FF FF 07 is the largest length accepted, 2147483647; a last byte of 0x08 would
                // mean 2^31 and is refused.
                if (i == 4 && byte > 0x07u) {
                    return "the text length is over 2^31 - 1";
                }
                out = value;
                return {};
            }
        }
        // Reached only when all five bytes had the continuation bit set.
        return "the text length runs over five bytes";
    }

    // Makes no check of its own: count must be at most Left(). The view points into the caller's
    // bytes and copies nothing.
    std::string_view Take(size_t count) {
        std::string_view part = m_bytes.substr(m_offset, count);
        m_offset += count;
        return part;
    }

private:
    std::string_view m_bytes;
    size_t m_offset = 0;
};

}  // namespace

std::string SaveFileFrame::Encode(std::string_view text) {
    assert(text.size() <= 0x7FFFFFFFu && "a save text must be shorter than 2 GiB");
    std::string out;
    // The 32 spare bytes cover the frame around the text, which takes at most 28: 17 for the
    // header, 5 for the string record's type and id, up to 5 for the length and 1 for the end.
    out.reserve(text.size() + 32);
    out.push_back(static_cast<char>(kHeaderRecord));
    PutInt32(out, kRootId);
    PutInt32(out, kHeaderId);
    PutInt32(out, kMajorVersion);
    PutInt32(out, kMinorVersion);
    out.push_back(static_cast<char>(kStringRecord));
    PutInt32(out, kRootId);
    Put7BitLength(out, static_cast<uint32_t>(text.size()));
    out.append(text);
    out.push_back(static_cast<char>(kMessageEnd));
    return out;
}

SaveFileFrame::Decoded SaveFileFrame::Decode(std::string_view bytes) {
    auto fail = [](std::string reason) { return Decoded{std::nullopt, std::move(reason)}; };
    Reader reader(bytes);
    uint8_t record = 0;
    int32_t rootId = 0;
    int32_t headerId = 0;
    int32_t major = 0;
    int32_t minor = 0;
    if (!reader.Byte(record)) {
        return fail("the file is empty");
    }
    if (record != kHeaderRecord) {
        return fail(fmt::format("the first record has type {0}, not the header", record));
    }
    // The reads run left to right and stop at the first failure, so their order here is the byte
    // order of the header.
    if (!reader.Int32(rootId) || !reader.Int32(headerId) || !reader.Int32(major) || !reader.Int32(minor)) {
        return fail("the header is cut off");
    }
    // The header id is read only to step past it. The root id may have any value, as long as the
    // string record below repeats it.
    if (major != kMajorVersion || minor != kMinorVersion) {
        return fail(fmt::format("the format version is {0}.{1}, not 1.0", major, minor));
    }
    int32_t objectId = 0;
    if (!reader.Byte(record)) {
        return fail("the file ends after the header");
    }
    if (record != kStringRecord) {
        return fail(fmt::format("the record after the header has type {0}, not a string", record));
    }
    if (!reader.Int32(objectId)) {
        return fail("the string record is cut off");
    }
    if (objectId != rootId) {
        return fail(fmt::format("the string has object id {0}, not the root id {1}", objectId, rootId));
    }
    uint32_t length = 0;
    if (std::string error = reader.Length7Bit(length); !error.empty()) {
        return fail(error);
    }
    // The length comes from the file, so it must be tested before Take. Past this point Take
    // cannot move the offset beyond the end, which Left() depends on.
    if (length > reader.Left()) {
        return fail(fmt::format("the text length {0} runs past the end of the file ({1} bytes left)", length,
                                reader.Left()));
    }
    std::string_view text = reader.Take(length);
    if (!reader.Byte(record)) {
        return fail("the end record is missing");
    }
    if (record != kMessageEnd) {
        return fail(fmt::format("the record after the string has type {0}, not the end", record));
    }
    if (reader.Left() != 0) {
        return fail(fmt::format("{0} bytes follow the end record", reader.Left()));
    }
    // Copies the text out of the view, so the result stays valid after the input bytes are gone.
    return Decoded{std::string(text), {}};
}
