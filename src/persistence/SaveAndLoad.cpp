// Save-file access through the storage layer: atomic writes, framed JSON reads.
#include "persistence/SaveAndLoad.hpp"

#include "persistence/SaveFileFrame.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/Storage.hpp"

std::string SaveAndLoad::Join(std::string_view Path, std::string_view FileName) {
    std::string path(Path);
    path += '/';
    path += FileName;
    return path;
}

bool SaveAndLoad::SaveText(const std::string& json, std::string_view Path, std::string_view FileName) {
    if (!platform::Storage::EnsureFolder(std::string(Path))) {
        return false;
    }
    return platform::Storage::WriteFileAtomic(Join(Path, FileName), SaveFileFrame::Encode(json));
}

std::optional<JsonFields::Json> SaveAndLoad::LoadJson(const std::string& path) {
    if (!platform::Storage::FileExists(path)) {
        return std::nullopt;
    }
    std::optional<std::string> bytes = platform::Storage::ReadFile(path);
    if (!bytes) {
        LogUndecodable(path, "it cannot be read");
        return std::nullopt;
    }
    return DecodeJson(*bytes, path);
}

std::optional<JsonFields::Json> SaveAndLoad::DecodeJson(std::string_view bytes, std::string_view name) {
    SaveFileFrame::Decoded frame = SaveFileFrame::Decode(bytes);
    if (!frame.text) {
        LogUndecodable(name, frame.error);
        return std::nullopt;
    }
    JsonFields::Json json = JsonFields::Json::parse(*frame.text, nullptr, false);
    if (json.is_discarded()) {
        LogUndecodable(name, "its text is not JSON");
        return std::nullopt;
    }
    return json;
}

void SaveAndLoad::LogUndecodable(std::string_view name, std::string_view reason) {
    platform::Log::Error("Save file {0} cannot be decoded ({1}); treating it as missing", name, reason);
}

bool SaveAndLoad::HasFile(std::string_view Path, std::string_view FileName) {
    return platform::Storage::FileExists(Join(Path, FileName));
}

bool SaveAndLoad::HasFile(std::string_view PathAndName) {
    return platform::Storage::FileExists(std::string(PathAndName));
}

void SaveAndLoad::Delect(std::string_view Path, std::string_view FileName) {
    platform::Storage::DeleteFile(Join(Path, FileName));
}

void SaveAndLoad::Delect(std::string_view filePath) {
    platform::Storage::DeleteFile(std::string(filePath));
}
