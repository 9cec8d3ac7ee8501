// Reading and caching sprite definitions.
#include "platform/resources/Sprite.hpp"

#include "platform/core/Color.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"

namespace platform {
namespace {

// Turns sprite definitions on disk into shared Sprite objects. Load resolves a path to a file and
// returns the cached sprite if there is one; otherwise it reads the text, hands it to Parse and
// stores the result under the resolved file's name. Parse walks the JSON members with a Reader,
// which gathers errors so that one run reports them together, and gives back a sprite only if
// there were none. ClearCache destroys the stored sprites and moves the generation counter on, so
// holders of a pointer can tell that it is stale.
std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> cache;
    return cache;
}

// Collects every problem of one file, then decides.
class Reader {
public:
    explicit Reader(std::string_view file) : m_file(file) {}

    void Fail(std::string_view pointer, std::string_view what) {
        m_errors.push_back(fmt::format("{0}: {1}: {2}", m_file, pointer.empty() ? "(root)" : pointer, what));
    }
    [[nodiscard]] bool Failed() const { return !m_errors.empty(); }
    void LogAll() const {
        for (const auto& error : m_errors) {
            Log::Error(error);
        }
    }

    // N comes from the caller's array. Elements are written as they are checked, so a failure can
    // leave out partly changed: for a border of [1, 2, "x", 4], out[0] and out[1] are set and the
    // error names /border/2. Use out only when this returns true.
    template <int N>
    bool Numbers(const nlohmann::json& value, std::string_view key, float (&out)[N]) {
        if (!value.is_array() || value.size() != N) {
            Fail(fmt::format("/{0}", key), fmt::format("expected an array of {0} numbers", N));
            return false;
        }
        for (int i = 0; i < N; ++i) {
            if (!value[static_cast<size_t>(i)].is_number()) {
                Fail(fmt::format("/{0}/{1}", key, i), "expected a number");
                return false;
            }
            out[i] = value[static_cast<size_t>(i)].get<float>();
        }
        return true;
    }

    // Writes out only on success, so the caller's default survives a failure. A string that
    // ParseHtmlColor rejects ends in the same error as a wrong type or length.
    bool Colour(const nlohmann::json& value, std::string_view key, glm::vec4& out) {
        if (value.is_string()) {
            if (std::optional<glm::vec4> colour = ParseHtmlColor(value.get_ref<const std::string&>())) {
                out = *colour;
                return true;
            }
        } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
            // Starting from ones gives a three-number colour an alpha of 1: [0.2, 0.4, 0.6]
            // becomes (0.2, 0.4, 0.6, 1).
            glm::vec4 colour(1.0f);
            bool good = true;
            for (size_t i = 0; i < value.size(); ++i) {
                good = good && value[i].is_number();
                if (good) {
                    colour[static_cast<glm::vec4::length_type>(i)] = value[i].get<float>();
                }
            }
            if (good) {
                out = colour;
                return true;
            }
        }
        Fail(fmt::format("/{0}", key), "expected a colour: \"#RRGGBB[AA]\" or [r, g, b(, a)]");
        return false;
    }

private:
    std::string m_file;
    std::vector<std::string> m_errors;
};

// Without a slash the whole path is the name. In "Atlas/Common/coin" the last slash is at index
// 12, so the result starts at 13: "coin".
std::string LastStep(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::unique_ptr<Sprite> Sprite::Parse(std::string_view text, std::string_view file, std::string path) {
    Reader reader(file);
    // The false turns exceptions off: bad syntax comes back as a discarded value, which the check
    // below handles.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        reader.Fail("", root.is_discarded() ? "not valid JSON" : "expected an object");
        reader.LogAll();
        return nullptr;
    }
    auto sprite = std::make_unique<Sprite>();
    // Has to come before path is moved from on the next line.
    sprite->name = LastStep(path);
    sprite->path = std::move(path);
    bool hasGradient = false;
    for (const auto& [key, value] : root.items()) {
        if (key == "size") {
            float size[2] = {0.0f, 0.0f};
            if (reader.Numbers(value, key, size)) {
                if (!(size[0] > 0.0f && size[1] > 0.0f)) {
                    reader.Fail("/size", "both sides must be above 0");
                }
                sprite->size = {size[0], size[1]};
            }
        } else if (key == "pivot") {
            float pivot[2] = {0.5f, 0.5f};
            if (reader.Numbers(value, key, pivot)) {
                sprite->pivot = {pivot[0], pivot[1]};
            }
        } else if (key == "border") {
            float border[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            if (reader.Numbers(value, key, border)) {
                sprite->border = {border[0], border[1], border[2], border[3]};
            }
        } else if (key == "glyph") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                reader.Fail("/glyph", "expected a non-empty string");
            } else {
                sprite->glyph = value.get<std::string>();
            }
        } else if (key == "shape") {
            std::string shape = value.is_string() ? value.get<std::string>() : std::string();
            if (shape == "rect") {
                sprite->shape = SpriteShape::Rect;
            } else if (shape == "roundedRect") {
                sprite->shape = SpriteShape::RoundedRect;
            } else if (shape == "circle") {
                sprite->shape = SpriteShape::Circle;
            } else {
                reader.Fail("/shape", "expected one of rect, roundedRect, circle");
            }
        } else if (key == "color") {
            reader.Colour(value, key, sprite->color);
        } else if (key == "gradient") {
            hasGradient = reader.Colour(value, key, sprite->gradient);
        } else if (key == "radius") {
            // The type test comes first because get<float>() throws on a value such as a string.
            if (!value.is_number() || value.get<float>() < 0.0f) {
                reader.Fail("/radius", "expected a number of at least 0");
            } else {
                sprite->radius = value.get<float>();
            }
        } else {
            reader.Fail("/" + key, "unknown member");
        }
    }
    if (!root.contains("size")) {
        reader.Fail("", "missing member \"size\"");
    }
    // Equal answers mean that both or neither are present, and both cases are errors.
    if (root.contains("glyph") == root.contains("shape")) {
        reader.Fail("", "needs exactly one of \"glyph\" and \"shape\"");
    }
    // Runs after the loop, when color has its final value and it is known whether a gradient was
    // read.
    if (!hasGradient) {
        sprite->gradient = sprite->color;
    }
    if (reader.Failed()) {
        reader.LogAll();
        return nullptr;
    }
    return sprite;
}

const Sprite* Sprite::Load(std::string_view path) {
    auto file = Resources::Resolve(path, {".json"});
    if (!file) {
        return nullptr;
    }
    // Keyed by the file, so a changed asset root never serves a sprite of the old one.
    std::string key = file->string();
    auto& cache = Cache();
    if (auto cached = cache.find(key); cached != cache.end()) {
        return cached->second.get();
    }
    std::string label = file->lexically_relative(Resources::Root()).generic_string();
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    // An empty file leaves text empty and goes on to Parse, which reports it as not valid JSON.
    if (in.is_open()) {
        text << in.rdbuf();
    }
    if (!in.is_open() || in.bad()) {
        Log::Error("{0}: cannot be read", label);
        return nullptr;
    }
    std::unique_ptr<Sprite> sprite = Parse(text.str(), label, std::string(path));
    if (!sprite) {
        return nullptr;
    }
    // Taken before ownership moves into the map. The sprite itself stays where it is on the heap,
    // so the pointer holds while other entries are added.
    const Sprite* result = sprite.get();
    cache.emplace(std::move(key), std::move(sprite));
    return result;
}

namespace {
uint64_t g_cacheGeneration = 0;
}  // namespace

uint64_t Sprite::CacheGeneration() {
    return g_cacheGeneration;
}

// Destroys every cached sprite, so pointers from earlier Load calls dangle. A holder that noted
// generation 0 sees 1 after the first clear and must call Load again.
void Sprite::ClearCache() {
    ++g_cacheGeneration;
    Cache().clear();
}

}  // namespace platform
