// Animator: plays the states of an AnimatorController on an object's hierarchy, layer by layer, with
// cross-fades, triggers and speed.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Watched.hpp"

namespace platform {

class AnimatedColor;
class Transform;

// A snapshot of one layer's current state. name points into the controller, which the Animator keeps
// alive; it is empty (and valid false) for a layer that does not exist.
struct AnimatorStateInfo {
    bool valid = false;
    std::string_view layer;
    std::string_view name;
    // Seconds one pass of the state takes at Animator speed 1 (clip length / state speed).
    float length = 0.0f;
    // Clip time / clip length: 0 at the start, 1 at the end of the first pass; it keeps growing past 1
    // (a looping state's whole part counts the loops). A state of length 0 reads 1.
    float normalizedTime = 0.0f;
    bool loop = false;

    // The state's own name, or "<layer>.<state>".
    [[nodiscard]] bool IsName(std::string_view stateName) const;
};

// Template type "Animator":
//   {"type": "Animator", "speed": 1, "unscaledTime": false, "keepStateOnDisable": false,
//    "layers": [...]}   // the layer format is described at ParseAnimatorController
//
// Stepping: the Animator advances in its own component Update by Time::DeltaTime() (or the unscaled
// delta with unscaledTime) times speed, evaluates every layer and writes the pose to its targets. Layers
// are written in order, so a later layer wins where two drive the same property. Update(seconds) does
// the same by hand; Update(0) applies the current pose at once.
//
// The current state of a layer is the state it plays or, during a cross-fade, the state it is fading
// to (so Play/CrossFade followed by GetCurrentAnimatorStateInfo reads the new state at once).
//
// Activation: when the object becomes active again after being inactive (or the component is enabled
// again), every layer restarts at its default state with triggers cleared, unless keepStateOnDisable is
// set or Play/CrossFade was called while it was off; the pose is applied right away, so the first drawn
// frame already shows it.
//
// Targets are found by child path when the Animator wakes (and again on Rebind, which also picks up
// children and colour components added since). A missing child or colour target is logged the first
// time only and its tracks are skipped; a target freed later is skipped.
class Animator : public Cloneable<Animator> {
public:
    // Multiplies every layer's time step (0 freezes; negative is not supported).
    float speed = 1.0f;
    bool unscaledTime = false;
    bool keepStateOnDisable = false;

    Animator() = default;
    // Copies settings and the shared controller, not the playback state or resolved targets.
    Animator(const Animator& other);
    ~Animator() override;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const AnimatorController* Controller() const { return m_controller.get(); }
    [[nodiscard]] int LayerCount() const;
    // -1 when there is no such layer.
    [[nodiscard]] int GetLayerIndex(std::string_view name) const;

    // Jumps to the state at a normalised time (0: its start), cancelling a fade on that layer. Layer -1
    // takes the first layer that has the state. Logs and returns false when the state is not found.
    bool Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    // Fades from what the layer shows now to the state, starting at normalizedTimeOffset, over
    // normalizedTransitionDuration times the current state's length (in seconds of Animator time). A
    // duration <= 0 is Play. Fading to the state already playing restarts it with a blend.
    bool CrossFade(std::string_view state, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);

    // A trigger stays set until a transition uses it (every layer whose current state has a transition on
    // it takes it in the same step) or ResetTrigger clears it. A name no transition uses is logged.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] bool GetTrigger(std::string_view name) const;

    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    [[nodiscard]] bool IsInTransition(int layer) const;

    // Advances every layer by seconds (times speed), fires due transitions and applies the pose.
    void Update(float seconds);
    // Finds the targets again and puts every layer back at its default state, triggers cleared, with the
    // pose applied.
    void Rebind();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct LayerRun {
        int state = 0;
        float time = 0.0f;  // clip seconds of the current state
        int from = -1;      // source state of a running fade, or -1
        float fromTime = 0.0f;
        float fadeElapsed = 0.0f;  // seconds of Animator time
        float fadeDuration = 0.0f;
    };
    struct Target {
        Watched<Transform> transform;  // watched through its object
        Watched<AnimatedColor> color;  // watched through its component
    };
    struct PoseValue {
        glm::vec4 value{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool written = false;
    };

    [[nodiscard]] int ResolveLayer(std::string_view state, int layer, int& stateIndex) const;
    void ResetLayers();
    void Bind();
    void StartFade(size_t layer, int to, float normalizedDuration, float offset);
    void Advance(float seconds);
    void FireTransitions();
    void EvaluatePose();
    void ApplyPose();
    // The value a binding's target shows now (the start of a fade for properties only the new state drives).
    [[nodiscard]] PoseValue ReadTarget(size_t binding) const;
    [[nodiscard]] PoseValue SampleTrack(const AnimState& state, int track, float time) const;
    [[nodiscard]] static float ClipTime(const AnimState& state, float time);

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<LayerRun> m_layers;
    std::vector<Target> m_targets;
    std::vector<PoseValue> m_pose;
    // Per layer, per binding: target values captured when a fade began.
    std::vector<PoseValue> m_fadeStart;
    std::vector<unsigned char> m_triggers;
    std::vector<unsigned char> m_consumed;
    bool m_bound = false;
    bool m_resetOnEnable = false;
    bool m_reportedTargets = false;
};

}  // namespace platform
