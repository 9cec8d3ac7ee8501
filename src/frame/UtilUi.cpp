// Util's text and sprite setters for UI controls and sprite renderers.
#include "frame/Util.hpp"

#include "frame/LangProxy.hpp"
#include "frame/LocalAssetMgr.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/resources/Sprite.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "tables/RefLanguage.hpp"

#include <fmt/format.h>
#include <algorithm>

namespace {

// Writes text and sprites to controls, with each public setter returning early on a null target.
// The keyed text setters go through DynamicProxy, which records the key on the label's LangProxy,
// and then show the text for the current language themselves. The date and number setters write
// the label directly and leave any proxy as it is. Both sprite setters share LoadSprite, which
// logs a miss and still returns the null for them to assign.
LangProxy& DynamicProxy(platform::Text& text, std::string_view str) {
    LangProxy& proxy = Util::AddMissingComponent<LangProxy>(text);
    proxy.langKey.assign(str);
    proxy.isDynamic = true;
    return proxy;
}

const platform::Sprite* LoadSprite(std::string_view spriteName, std::string_view atlasName) {
    // The atlas goes first here but second in this function's own parameters; both are string
    // views, so the compiler would not catch a swap.
    const platform::Sprite* sprite = LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
    if (sprite == nullptr) {
        platform::Log::Error("Sprite is null " + std::string(atlasName) + "/" + std::string(spriteName));
    }
    return sprite;
}

}  // namespace

namespace {

// Smallest size, as a share of the authored one, a translated label may shrink to.
constexpr float kShrinkFloor = 0.5f;
constexpr int kShrinkMin = 14;

// A translated label may be longer than the English its box was drawn for: one that wraps inside its
// box shrinks to fit it (best fit keeps words whole, so it breaks only between words) rather than being
// cut. Labels that already fit themselves, or overflow their box on purpose, are left alone.
void ShrinkToFit(platform::Text& text) {
    platform::TextSettings settings = text.Settings();
    if (settings.bestFit || settings.horizontalOverflow != platform::HorizontalWrapMode::Wrap ||
        settings.verticalOverflow != platform::VerticalWrapMode::Truncate) {
        return;
    }
    settings.bestFit = true;
    settings.maxSize = static_cast<int>(settings.fontSize);
    settings.minSize =
        std::min(settings.maxSize, std::max(kShrinkMin, static_cast<int>(settings.fontSize * kShrinkFloor)));
    text.SetSettings(settings);
}

}  // namespace

void Util::SetText(platform::Text* text, std::string_view str) {
    if (text == nullptr) {
        return;
    }
    ShrinkToFit(*text);
    LangProxy& proxy = DynamicProxy(*text, str);
    proxy.langValue.reset();
    text->SetText(RefLanguage::GetValue(str));
}

void Util::SetTextFormat(platform::Text* text, std::string_view str, std::span<const std::string> objs) {
    if (text == nullptr) {
        return;
    }
    ShrinkToFit(*text);
    LangProxy& proxy = DynamicProxy(*text, str);
    if (!proxy.langValue) {
        proxy.langValue.emplace();
    }
    proxy.langValue->assign(objs.begin(), objs.end());
    // The formatted text, kept between calls for its storage (the label copies it into its own).
    thread_local std::string shown;
    RefLanguage::GetValueParam(shown, str, objs);
    text->SetText(shown);
}

void Util::SetText(platform::Text* text, std::chrono::year_month_day date) {
    if (text == nullptr) {
        return;
    }
    // The casts turn the calendar types into plain integers, which is what keeps month and day
    // free of zero padding.
    text->SetText(fmt::format("{0}-{1}-{2}", static_cast<int>(date.year()),
                              static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())));
}

void Util::SetText(platform::Text* text, double value) {
    if (text == nullptr) {
        return;
    }
    text->SetText(ToolMgr::Instance().ACNum(value, false, 3));
}

void Util::SetSprite(platform::Image* image, std::string_view spriteName, std::string_view atlasName,
                     bool setNative) {
    if (image == nullptr) {
        return;
    }
    image->SetSprite(LoadSprite(spriteName, atlasName));
    // Comes after the assignment because the native size is taken from the sprite now on the
    // image.
    if (setNative) {
        image->SetNativeSize();
    }
}

void Util::SetSprite(platform::SpriteRenderer* renderer, std::string_view spriteName,
                     std::string_view atlasName) {
    if (renderer == nullptr) {
        return;
    }
    renderer->sprite = LoadSprite(spriteName, atlasName);
}
