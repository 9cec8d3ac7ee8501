// Finding, checking and caching sound files.
#include "platform/resources/AudioClip.hpp"

#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>

#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"

namespace platform {
namespace {

// Load resolves a path to a sound file, checks its opening bytes against its extension and returns
// a pointer to a cached descriptor. The cache owns the descriptors, so ClearCache destroys them
// and raises a generation number. A holder that remembers the number from loading time can compare
// it to learn that its pointers are dead.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

// "RIFF" <size> "WAVE" for WAV, "OggS" for Ogg.
bool HasMagic(const std::filesystem::path& file, AudioFormat format) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 12> head{};
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file that is too short or did not open still gives a count, so the length tests below
    // reject it.
    std::streamsize got = in.gcount();
    if (format == AudioFormat::Ogg) {
        return got >= 4 && std::memcmp(head.data(), "OggS", 4) == 0;
    }
    return got >= 12 && std::memcmp(head.data(), "RIFF", 4) == 0 &&
           std::memcmp(head.data() + 8, "WAVE", 4) == 0;
}

}  // namespace

const AudioClip* AudioClip::Load(std::string_view path) {
    auto file = Resources::Resolve(path, {".wav", ".ogg"});
    if (!file) {
        return nullptr;
    }
    // Keyed by the resolved file, so the search on disk runs on every call, even for a cached
    // clip.
    std::string key = file->string();
    auto& cache = Cache();
    if (auto cached = cache.find(key); cached != cache.end()) {
        return cached->second.get();
    }
    AudioFormat format = file->extension() == ".ogg" ? AudioFormat::Ogg : AudioFormat::Wav;
    if (!HasMagic(*file, format)) {
        Log::Error("{0}: not a {1} file", file->lexically_relative(Resources::Root()).generic_string(),
                   format == AudioFormat::Ogg ? "Ogg" : "WAV");
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->path = std::string(path);
    size_t slash = path.rfind('/');
    clip->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    clip->file = *file;
    clip->format = format;
    // Taken before the move leaves clip empty; the object itself stays where it is on the heap.
    const AudioClip* result = clip.get();
    cache.emplace(std::move(key), std::move(clip));
    return result;
}

namespace {
uint64_t& Generation() {
    static uint64_t generation = 1;
    return generation;
}
}  // namespace

void AudioClip::ClearCache() {
    Cache().clear();
    ++Generation();
}

uint64_t AudioClip::CacheGeneration() {
    return Generation();
}

}  // namespace platform
