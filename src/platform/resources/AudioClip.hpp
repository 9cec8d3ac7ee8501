// AudioClip: the descriptor of one sound resource ("Sound/<name>"), a WAV or Ogg Vorbis file under the asset
// root.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

enum class AudioFormat { Wav, Ogg };

// The mixer opens the file when it first plays the clip; loading only finds and checks it.
struct AudioClip {
    std::string path;  // "Sound/click"
    std::string name;  // "click"
    std::filesystem::path file;
    AudioFormat format = AudioFormat::Wav;

    // The clip at path (no extension): "<path>.wav", else "<path>.ogg". Cached by the file it resolves
    // to: the second call returns the same object. Nothing when neither exists (not logged: callers log
    // their own message) or when the file does not start like its format ("<file>: not a WAV file";
    // not cached). Results live until ClearCache.
    [[nodiscard]] static const AudioClip* Load(std::string_view path);
    static void ClearCache();
    // Counts the ClearCache calls, so a holder of clip pointers can tell they went stale.
    [[nodiscard]] static uint64_t CacheGeneration();
};

}  // namespace platform
