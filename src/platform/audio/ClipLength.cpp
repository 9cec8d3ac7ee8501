// Reading a sound file's length from its headers (WAV chunks, Ogg pages), no decoder needed.
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/audio/AudioOutput.hpp"
#include "platform/resources/AudioClip.hpp"

namespace platform {
namespace {

// Works out a clip's length in seconds from its file alone. ClipLength picks a reader by the
// clip's format field, not by the file's contents. WavLength walks the chunks until it has a rate,
// a frame size and a data size; OggLength takes the rate from the file's start and the sample
// count from its end. Both read the rate through this little-endian helper, and both return 0 when
// a value they need is not found.
uint32_t Le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

float WavLength(std::ifstream& in) {
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), 12)) {
        return 0.0f;
    }
    uint32_t blockAlign = 0;
    uint32_t rate = 0;
    std::array<unsigned char, 8> chunk{};
    while (in.read(reinterpret_cast<char*>(chunk.data()), 8)) {
        uint32_t size = Le32(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0 && size >= 16) {
            std::array<unsigned char, 16> fmt{};
            if (!in.read(reinterpret_cast<char*>(fmt.data()), 16)) {
                return 0.0f;
            }
            rate = Le32(fmt.data() + 4);
            blockAlign = static_cast<uint32_t>(fmt[12]) | (static_cast<uint32_t>(fmt[13]) << 8);
            // Sixteen bytes are already read, and chunks are padded to even length: size 18 skips
            // 2 more.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1u)), std::ios::cur);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            // Without an earlier "fmt " chunk these are still 0 and would be divisors below.
            if (rate == 0 || blockAlign == 0) {
                return 0.0f;
            }
            // With 4-byte frames at 44100 Hz, 176400 bytes make 44100 frames, or 1 second.
            return static_cast<float>(static_cast<double>(size / blockAlign) / rate);
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
        }
    }
    return 0.0f;
}

float OggLength(std::ifstream& in) {
    // The Vorbis identification header sits in the first page: "\x01vorbis", version, channels, rate.
    std::vector<unsigned char> head(4096);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    uint32_t rate = 0;
    // From the match at i, the rate fills bytes i + 12 to i + 15, hence the 16-byte bound.
    for (size_t i = 0; i + 16 <= head.size(); ++i) {
        if (head[i] == 1 && std::memcmp(&head[i + 1], "vorbis", 6) == 0) {
            rate = Le32(&head[i + 12]);
            break;
        }
    }
    if (rate == 0) {
        return 0.0f;
    }
    // The granule position of the last page is the stream's length in samples.
    in.clear();
    in.seekg(0, std::ios::end);
    std::streamoff total = in.tellg();
    // An Ogg page is at most 65307 bytes, so the last 65536 hold the start of a final page that
    // ends the file.
    std::streamoff from = total > 65536 ? total - 65536 : 0;
    std::vector<unsigned char> tail(static_cast<size_t>(total - from));
    in.seekg(from);
    in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
    // Scans backwards so the last page is met first; the first i tried is size - 14, whose granule
    // field ends on the last byte.
    for (size_t i = tail.size() >= 14 ? tail.size() - 13 : 0; i-- > 0;) {
        if (std::memcmp(&tail[i], "OggS", 4) == 0) {
            uint64_t granule = 0;
            // The field is little-endian, so its highest byte is shifted in first.
            for (int b = 7; b >= 0; --b) {
                granule = (granule << 8) | tail[i + 6 + static_cast<size_t>(b)];
            }
            return static_cast<float>(static_cast<double>(granule) / rate);
        }
    }
    return 0.0f;
}

}  // namespace

float ClipLength(const AudioClip& clip) {
    std::ifstream in(clip.file, std::ios::binary);
    if (!in) {
        return 0.0f;
    }
    return clip.format == AudioFormat::Ogg ? OggLength(in) : WavLength(in);
}

}  // namespace platform
