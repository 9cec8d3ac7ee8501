// AnimatorController: the immutable animation data of an Animator: layers, states, keyframed tracks and
// trigger transitions, shared by every copy of a template.
#pragma once

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a track drives on its target object. Position, scale and rotation are local; rotation is in Euler
// degrees (Transform's convention) and its keys interpolate per component; alpha and colour go through
// the target's AnimatedColor; active switches the object on (value >= 0.5) or off.
enum class AnimProperty { Position, Scale, Rotation, Alpha, Color, Active };

// Between two keys: straight line, hold the earlier key, or ease in and out (smoothstep). Active tracks
// always hold.
enum class KeyInterpolation { Linear, Step, Smooth };

struct AnimKey {
    float time = 0.0f;      // seconds into the clip
    glm::vec4 value{0.0f};  // x..z for vectors, x for alpha and active, rgba for colour
};

// One (child path, property, colour target) the controller animates; tracks refer to it by index so
// the Animator resolves each target once.
struct AnimBinding {
    std::string path;  // relative to the Animator's object; empty: the object itself
    AnimProperty property = AnimProperty::Position;
    std::string target;  // AnimatedColor::AnimationTargetName to pick, or empty
};

struct AnimTrack {
    int binding = 0;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<AnimKey> keys;  // at least one, times strictly increasing

    // The value at a clip time (clamped to the first and last keys).
    [[nodiscard]] glm::vec4 Sample(float time) const;
};

struct AnimTransition {
    int trigger = -1;        // index into AnimatorController::triggers, or -1
    float exitTime = -1.0f;  // fires once the normalised time reaches it; -1: no exit time
    int to = 0;              // state index in the same layer
    float duration = 0.0f;   // normalised to the source state's length
    float offset = 0.0f;     // normalised start time in the destination
};

struct AnimState {
    std::string name;
    float length = 0.0f;  // clip seconds
    bool loop = false;
    float speed = 1.0f;  // > 0
    std::vector<AnimTrack> tracks;
    std::vector<AnimTransition> transitions;
    // For every binding of the controller, the index of this state's track driving it, or -1.
    std::vector<int> trackOfBinding;

    // Seconds one pass takes at speed 1 of the Animator.
    [[nodiscard]] float Duration() const { return length / speed; }
};

struct AnimLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimState> states;

    [[nodiscard]] int FindState(std::string_view name) const;
};

struct AnimatorController {
    std::vector<AnimBinding> bindings;
    std::vector<AnimLayer> layers;
    std::vector<std::string> triggers;  // every trigger name a transition uses

    [[nodiscard]] int FindLayer(std::string_view name) const;
    [[nodiscard]] int FindTrigger(std::string_view name) const;
};

// Builds a controller from the "layers" array of an Animator's template fields. Problems are appended to
// errors as "<JSON path>: <message>", the path starting at pointer (the array's own path, e.g. "/layers");
// the result is nullptr when there is any.
//
//   "layers": [{"name": "Base", "default": "Idle",          // default: the first state
//     "states": [{"name": "Box", "length": 0.6,             // length: the last key's time
//                 "loop": false, "speed": 1,
//       "tracks": [{"path": "Lid", "property": "rotation",  // position|scale|rotation|alpha|color|active
//                   "interpolation": "linear",              // linear|step|smooth
//                   "target": "CanvasGroup",                // alpha/color only: which AnimatedColor
//                   "keys": [[0, [0, 0, 0]], [0.3, [90, 0, 0]]]}],
//       "transitions": [{"trigger": "Close", "to": "Hide", "duration": 0.1, "offset": 0,
//                        "exitTime": 1}]}]}]              // a trigger, an exit time, or both
//
// Key values: [x, y, z] for position, scale and rotation; a number for alpha; [r, g, b(, a)] or
// "#RRGGBB[AA]" for colour; true/false for active.
[[nodiscard]] std::shared_ptr<const AnimatorController> ParseAnimatorController(
    const nlohmann::json& layers, const std::string& pointer, std::vector<std::string>& errors);

}  // namespace platform
