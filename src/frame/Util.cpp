// Util's deep find, scale and invariant-culture number parsing.
#include "frame/Util.hpp"

#include "platform/core/InvariantText.hpp"
#include "platform/core/Log.hpp"

#include <glm/vec3.hpp>

#include <string>

namespace {

constexpr std::string_view kFormatError = "Input string was not in a correct format.";
constexpr std::string_view kOverflowError = "Value was either too large or too small for a Double.";

}  // namespace

platform::Transform* Util::DeepFind(const platform::Transform& transform, std::string_view Name) {
    // The look-up at this level comes before any recursion, so a match directly under transform
    // beats a deeper one inside an earlier child.
    if (platform::Transform* direct = transform.Find(Name)) {
        return direct;
    }
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (platform::Transform* found = DeepFind(*transform.GetChild(i), Name)) {
            return found;
        }
    }
    return nullptr;
}

void Util::SetScale(platform::Transform& transform, float scale) {
    transform.SetLocalScale(glm::vec3(scale, scale, scale));
}

bool Util::TryDoubleParse(std::string_view str, double& value) {
    // Only the parser gets the trimmed text; the error below quotes str as it was passed.
    const platform::InvariantNumber result =
        platform::ParseInvariantNumber(platform::TrimAsciiBlanks(str), value);
    if (result == platform::InvariantNumber::Ok) {
        return true;
    }
    // Overwrites whatever the parser left in value, so a caller that ignores the result reads 0.
    value = 0.0;
    // Every failure other than TooLarge counts as a format error: "abc" logs "abc Error:Input
    // string was not in a correct format."
    platform::Log::Error(
        std::string(str) + " Error:" +
        std::string(result == platform::InvariantNumber::TooLarge ? kOverflowError : kFormatError));
    return false;
}
