// Util: static scene-graph helpers (component look-up by child path, deep find, scale) and number parsing.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

#include <chrono>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Image;
class SpriteRenderer;
class Text;
}  // namespace platform

class Util {
public:
    // The object's T (the first one, in the order added), adding one first when it has none.
    template <typename T>
    static T& AddMissingComponent(platform::GameObject& obj) {
        if (T* existing = obj.GetComponent<T>()) {
            return *existing;
        }
        return obj.AddComponent<T>();
    }
    template <typename T>
    static T& AddMissingComponent(platform::Component& component) {
        return AddMissingComponent<T>(component.gameObject());
    }

    // The T on the descendant at _target ("imgBG/btnYes"; an empty path is _obj itself); nullptr when the
    // path or the component is missing. A linear search: look controls up once (InitCtrl) and keep them.
    template <typename T>
    static T* GetChildControl(const platform::GameObject& _obj, std::string_view _target) {
        platform::GameObject* child = _obj.Find(_target);
        return child != nullptr ? child->GetComponent<T>() : nullptr;
    }

    // The direct path look-up of Name under transform first; failing that, each child in sibling order,
    // searched the same way (depth first). The first hit wins; nullptr when there is none.
    static platform::Transform* DeepFind(const platform::Transform& transform, std::string_view Name);

    static void SetScale(platform::Transform& transform, float scale);

    // --- UI setters (nothing happens for a null control) ---------------------------------------------
    // Shows the current language's text of the key str (RefLanguage::GetValue) and links the control to
    // the key through its LangProxy (added when missing, marked dynamic, its arguments cleared), so the
    // text follows language changes.
    static void SetText(platform::Text* text, std::string_view str);
    // As SetText, with the key's text formatted with objs ("{0}", "{1}", ...), which the proxy keeps.
    // Storage is reused: refreshing a label with as many arguments as before does not allocate.
    static void SetTextFormat(platform::Text* text, std::string_view str, std::span<const std::string> objs);
    static void SetTextFormat(platform::Text* text, std::string_view str,
                              std::initializer_list<std::string> objs) {
        SetTextFormat(text, str, std::span<const std::string>(objs.begin(), objs.size()));
    }
    // Year, month and day joined by "-" without leading zeros: 2024-3-7.
    static void SetText(platform::Text* text, std::chrono::year_month_day date);
    // ToolMgr::ACNum(value, false, 3): 1234 shows "1.23" and the thousands unit.
    static void SetText(platform::Text* text, double value);
    // Loads the sprite atlasName/spriteName (LocalAssetMgr::Load_UISprite) and puts it on the image even
    // when it is missing (logging "Sprite is null <atlas>/<name>"); with setNative the image takes the
    // sprite's native size.
    static void SetSprite(platform::Image* image, std::string_view spriteName, std::string_view atlasName,
                          bool setNative = false);
    // The same for a sprite renderer in the scene (no resizing).
    static void SetSprite(platform::SpriteRenderer* renderer, std::string_view spriteName,
                          std::string_view atlasName);

    // Parses str as a double in the invariant culture ("en-US"), whatever the machine's locale: optional
    // blanks, an optional sign, digits with "," thousands separators (each right after a digit, before
    // the point) and an optional "." fraction, an optional exponent ("1.5E+3"), optional blanks; also
    // "Infinity", "-Infinity" and "NaN" (any case). Anything else after the number is refused. A value
    // too small for a double gives 0; one too large fails. On failure value is 0, the error
    // str + " Error:" + the reason is logged, and the result is false.
    static bool TryDoubleParse(std::string_view str, double& value);
};
