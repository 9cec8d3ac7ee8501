// Save-file access through the storage layer: atomic writes, framed JSON reads.
#include "persistence/SaveAndLoad.hpp"

#include "persistence/SaveFileFrame.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/Storage.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

// Turns JSON text into framed bytes on disk and back for the templates in the header. Saving makes
// the folder, wraps the text in a frame and hands it to the atomic write. Loading checks the path,
// reads the bytes, unwraps the frame and parses, stopping with an empty result at the first step
// that fails. Loading itself changes nothing on disk; ReadInto calls MoveAsideUnreadable
// afterwards.
std::string SaveAndLoad::Join(std::string_view Path, std::string_view FileName) {
    std::string path(Path);
    path += '/';
    path += FileName;
    return path;
}

bool SaveAndLoad::SaveText(const std::string& json, std::string_view Path, std::string_view FileName,
                           platform::FileSync sync) {
    if (!platform::Storage::EnsureFolder(std::string(Path))) {
        return false;
    }
    return platform::Storage::WriteFileAtomic(Join(Path, FileName), SaveFileFrame::Encode(json), sync);
}

std::optional<SaveJson::Json> SaveAndLoad::LoadJson(const std::string& path) {
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as present and is logged
    // below, while an empty path returns silently.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        return std::nullopt;
    }
    // A folder, a pipe or a dangling link in the file's place would block every later save.
    if (!std::filesystem::is_regular_file(std::filesystem::status(path, error))) {
        LogUndecodable(path, "it is not a file");
        return std::nullopt;
    }
    // Checked before reading, so an oversized file is not pulled into memory; exactly 4194304
    // bytes still passes. If the size is unknown, the read decides.
    if (std::optional<uintmax_t> size = platform::Storage::FileSize(path); size && *size > kMaxFileBytes) {
        LogUndecodable(
            path, fmt::format("it holds {0} bytes, more than a save file can ({1})", *size, kMaxFileBytes));
        return std::nullopt;
    }
    std::optional<std::string> bytes = platform::Storage::ReadFile(path);
    if (!bytes) {
        LogUndecodable(path, "it cannot be read");
        return std::nullopt;
    }
    return DecodeJson(*bytes, path);
}

std::optional<SaveJson::Json> SaveAndLoad::DecodeJson(std::string_view bytes, std::string_view name) {
    SaveFileFrame::Decoded frame = SaveFileFrame::Decode(bytes);
    if (!frame.text) {
        LogUndecodable(name, frame.error);
        return std::nullopt;
    }
    // The false argument turns parse exceptions off: bad text gives a discarded value, tested
    // next.
    SaveJson::Json json = SaveJson::Json::parse(*frame.text, nullptr, false);
    if (json.is_discarded()) {
        LogUndecodable(name, "its text is not JSON");
        return std::nullopt;
    }
    return json;
}

void SaveAndLoad::LogUndecodable(std::string_view name, std::string_view reason) {
    platform::Log::Error("Save file {0} cannot be decoded ({1}); treating it as missing", name, reason);
}

// ReadInto calls this after every failed load, a missing file included, so an absent path returns
// quietly.
void SaveAndLoad::MoveAsideUnreadable(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        return;
    }
    if (std::optional<std::filesystem::path> aside = platform::Storage::MoveAside(path)) {
        platform::Log::Warning("Kept the undecodable save file as {0}", aside->string());
    }
}

bool SaveAndLoad::HasFile(std::string_view Path, std::string_view FileName) {
    return platform::Storage::FileExists(Join(Path, FileName));
}

bool SaveAndLoad::HasFile(std::string_view PathAndName) {
    return platform::Storage::FileExists(std::string(PathAndName));
}

void SaveAndLoad::Delete(std::string_view Path, std::string_view FileName) {
    platform::Storage::DeleteFile(Join(Path, FileName));
}

void SaveAndLoad::Delete(std::string_view filePath) {
    platform::Storage::DeleteFile(std::string(filePath));
}
