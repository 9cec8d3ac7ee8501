// plateful-webglyphs: what the browser build needs of the desktop's fonts. Reads every text file under
// the folders given, and writes into --out:
//   emoji.png, emoji.json  every emoji the texts use (single code points and whole sequences), drawn
//                          from the colour-emoji font as the desktop draws them, packed into one picture
//                          with each one's place and metrics (the browser's font reader cannot read the
//                          colour font's bitmap tables);
//   glyphs.txt             every other character the texts use, for cutting the text fonts down.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/render/Bitmap.hpp"
#include "platform/render/FontLibrary.hpp"
#include "platform/render/PngWriter.hpp"

namespace {

using platform::FontFace;
using platform::FontLibrary;

bool ValidUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        size_t before = i;
        if (platform::NextCodepoint(text, i) == U'\uFFFD' && text.compare(before, 3, "\xEF\xBF\xBD") != 0) {
            return false;
        }
    }
    return true;
}

// Code points that join or modify an emoji rather than stand alone.
bool IsJoiner(char32_t c) {
    return c == 0x200D || c == 0xFE0F || c == 0xFE0E || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

struct Found {
    std::set<std::string> emoji;  // single code points and sequences, as UTF-8
    std::set<char32_t> text;
};

void Scan(const std::string& content, Found& found) {
    FontLibrary& fonts = FontLibrary::Instance();
    std::string run;
    auto endRun = [&] {
        if (!run.empty()) {
            found.emoji.insert(run);
            run.clear();
        }
    };
    for (size_t i = 0; i < content.size();) {
        size_t start = i;
        char32_t c = platform::NextCodepoint(content, i);
        std::string utf8 = content.substr(start, i - start);
        bool emoji = c > 0x7F && fonts.HasGlyph(FontFace::Emoji, c) && !IsJoiner(c);
        if (emoji) {
            found.emoji.insert(utf8);
            // A new picture starts unless the previous one is being joined onto (a ZWJ sequence).
            if (!run.empty() && run.size() >= 3 && run.compare(run.size() - 3, 3, "\xE2\x80\x8D") != 0) {
                endRun();
            }
            run += utf8;
        } else if (IsJoiner(c) && !run.empty()) {
            run += utf8;
        } else {
            endRun();
            if (c >= 0x20) {
                found.text.insert(c);
            }
        }
    }
    endRun();
}

// Every string of a JSON document (keys too), one a line, so \u escapes count as the characters they
// stand for.
void CollectStrings(const nlohmann::json& value, std::string& out) {
    if (value.is_string()) {
        out += value.get<std::string>();
        out += '\n';
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            out += key;
            out += '\n';
            CollectStrings(item, out);
        }
    } else if (value.is_array()) {
        for (const nlohmann::json& item : value) {
            CollectStrings(item, out);
        }
    }
}

struct Placed {
    std::string text;
    platform::GlyphImage image;
    int x = 0, y = 0;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the emoji atlas and the glyph list the browser build needs"};
    std::filesystem::path out;
    std::vector<std::filesystem::path> folders;
    app.add_option("--out", out, "Folder to write emoji.png, emoji.json and glyphs.txt into")->required();
    app.add_option("folders", folders, "Folders whose text files are read")->required();
    CLI11_PARSE(app, argc, argv);

    FontLibrary& fonts = FontLibrary::Instance();
    if (!fonts.Available(FontFace::Emoji)) {
        std::cerr << "plateful-webglyphs: the colour-emoji font "
                  << FontLibrary::DefaultFontFile(FontFace::Emoji) << " cannot be opened\n";
        return 1;
    }
    Found found;
    for (const std::filesystem::path& folder : folders) {
        for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
            if (!item.is_regular_file()) {
                continue;
            }
            std::ifstream in(item.path(), std::ios::binary);
            std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (content.find('\0') != std::string::npos || !ValidUtf8(content)) {
                continue;
            }
            if (item.path().extension() == ".json") {
                nlohmann::json doc = nlohmann::json::parse(content, nullptr, false);
                if (!doc.is_discarded()) {
                    std::string strings;
                    CollectStrings(doc, strings);
                    Scan(strings, found);
                }
            }
            Scan(content, found);
        }
    }

    // Shelves of a fixed width, in a stable order, so the picture is the same for the same texts.
    constexpr int kWidth = 1024;
    constexpr int kPad = 1;
    std::vector<Placed> placed;
    int x = 0, y = 0, shelf = 0;
    for (const std::string& text : found.emoji) {
        Placed glyph;
        glyph.text = text;
        if (!fonts.RenderEmoji(text, glyph.image)) {
            continue;
        }
        int w = glyph.image.bitmap.Width(), h = glyph.image.bitmap.Height();
        if (x + w > kWidth) {
            x = 0;
            y += shelf + kPad;
            shelf = 0;
        }
        glyph.x = x;
        glyph.y = y;
        x += w + kPad;
        shelf = std::max(shelf, h);
        placed.push_back(std::move(glyph));
    }
    int height = std::max(1, y + shelf);
    platform::Bitmap atlas(kWidth, height);
    nlohmann::json glyphs = nlohmann::json::array();
    for (const Placed& glyph : placed) {
        const platform::Bitmap& image = glyph.image.bitmap;
        for (int row = 0; row < image.Height(); ++row) {
            std::copy_n(image.At(0, row), static_cast<size_t>(image.Width()) * 4,
                        atlas.At(glyph.x, glyph.y + row));
        }
        // A single code point's advance is the font's; a sequence's is its picture's width.
        size_t index = 0;
        char32_t first = platform::NextCodepoint(glyph.text, index);
        float advance = index == glyph.text.size()
                            ? fonts.Advance(FontFace::Emoji, FontLibrary::kEmojiSize, first)
                            : glyph.image.advance;
        glyphs.push_back({{"text", glyph.text},
                          {"x", glyph.x},
                          {"y", glyph.y},
                          {"w", image.Width()},
                          {"h", image.Height()},
                          {"left", glyph.image.left},
                          {"top", glyph.image.top},
                          {"advance", advance}});
    }
    std::filesystem::create_directories(out);
    if (!platform::WritePng(out / "emoji.png", kWidth, height, atlas.Data())) {
        std::cerr << "plateful-webglyphs: cannot write " << (out / "emoji.png") << "\n";
        return 1;
    }
    nlohmann::json doc = {{"size", FontLibrary::kEmojiSize},
                          {"ascent", fonts.Ascent(FontFace::Emoji, FontLibrary::kEmojiSize)},
                          {"glyphs", glyphs}};
    std::ofstream(out / "emoji.json") << doc.dump(1) << "\n";
    std::string list;
    for (char32_t c : found.text) {
        char utf8[4];
        list.append(utf8, platform::EncodeUtf8(c, utf8));
    }
    std::ofstream(out / "glyphs.txt", std::ios::binary) << list << "\n";
    std::cout << "plateful-webglyphs: " << placed.size() << " emoji (" << kWidth << "x" << height << "), "
              << found.text.size() << " other characters\n";
    return 0;
}
