// Animator: layer playback, cross-fades, triggers, target binding and writing the pose.
#include "platform/animation/Animator.hpp"

#include <algorithm>

#include "platform/animation/AnimatedColor.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

namespace platform {
namespace {

// Keeps one LayerRun per controller layer and moves it through time, cross-fades and transitions.
// A step in Update(float) binds the targets if that is still to be done, advances the clocks,
// starts the transitions that are due, then evaluates and applies the pose. SetController sizes
// the per-layer, per-binding and per-trigger arrays to match the controller, and the other methods
// index them on that assumption. Play, CrossFade and SetTrigger change only this stored state; the
// targets move at the next step.
const char* PropertyName(AnimProperty property) {
    switch (property) {
        case AnimProperty::Position:
            return "position";
        case AnimProperty::Scale:
            return "scale";
        case AnimProperty::Rotation:
            return "rotation";
        case AnimProperty::Alpha:
            return "alpha";
        case AnimProperty::Color:
            return "color";
        case AnimProperty::Active:
            return "active";
    }
    return "?";
}

// A zero-length state counts as finished at once, which avoids a division by zero and lets a
// transition with exitTime 1 leave it on the first step. The result is not wrapped: 1.5 s into a
// 0.6 s loop gives 2.5.
float NormalizedTime(const AnimState& state, float time) {
    return state.length > 0.0f ? time / state.length : 1.0f;
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    if (!valid) {
        return false;
    }
    if (stateName == name) {
        return true;
    }
    // The length test comes first so that the index of the dot is in range. Layer "Base" and state
    // "Box" need exactly 4 + 1 + 3 = 8 characters, which "Base.Box" has.
    return stateName.size() == layer.size() + 1 + name.size() && stateName.substr(0, layer.size()) == layer &&
           stateName[layer.size()] == '.' && stateName.substr(layer.size() + 1) == name;
}

Animator::Animator(const Animator& other)
    : Cloneable<Animator>(other),
      speed(other.speed),
      unscaledTime(other.unscaledTime),
      keepStateOnDisable(other.keepStateOnDisable) {
    // Going through SetController gives the copy its own arrays at the default states and leaves
    // it unbound, so it finds targets in its own hierarchy instead of sharing the other's
    // pointers.
    SetController(other.m_controller);
}

Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    // Old targets were resolved from the old binding list, so they are dropped here and the next
    // Update or CrossFade binds again.
    m_bound = false;
    m_targets.clear();
    size_t layers = m_controller ? m_controller->layers.size() : 0;
    size_t bindings = m_controller ? m_controller->bindings.size() : 0;
    m_layers.assign(layers, LayerRun{});
    m_pose.assign(bindings, PoseValue{});
    // One flat table, indexed layer * bindings + binding. With 5 bindings, layer 1 and binding 3
    // use entry 8, so fades on different layers keep separate start values.
    m_fadeStart.assign(layers * bindings, PoseValue{});
    m_triggers.assign(m_controller ? m_controller->triggers.size() : 0, 0);
    m_consumed.assign(m_triggers.size(), 0);
    ResetLayers();
}

int Animator::LayerCount() const {
    return m_controller ? static_cast<int>(m_controller->layers.size()) : 0;
}

int Animator::GetLayerIndex(std::string_view name) const {
    return m_controller ? m_controller->FindLayer(name) : -1;
}

// Puts every layer at time 0 of its default state with no fade running. m_fadeStart is left as it
// is, because StartFade rewrites each entry that a fade will read.
void Animator::ResetLayers() {
    for (size_t l = 0; l < m_layers.size(); ++l) {
        m_layers[l] = LayerRun{};
        m_layers[l].state = m_controller->layers[l].defaultState;
    }
    std::fill(m_triggers.begin(), m_triggers.end(), 0);
}

void Animator::Awake() {
    Bind();
}

void Animator::OnEnable() {
    // The flag is false before the first disable, so a Play made before the object first becomes
    // active is kept. The reset has to precede the update, or the old state's pose would be
    // applied.
    if (m_resetOnEnable) {
        ResetLayers();
    }
    m_resetOnEnable = false;
    Update(0.0f);
}

void Animator::OnDisable() {
    // Only the intention is recorded; the layers stay untouched until OnEnable. That leaves Play
    // and CrossFade time to clear the flag while the component is off.
    m_resetOnEnable = !keepStateOnDisable;
}

void Animator::Update() {
    Update(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::Update(float seconds) {
    if (!m_controller) {
        return;
    }
    if (!m_bound) {
        Bind();
    }
    // The order matters. Exit times are tested against the advanced clocks, and a fade started by
    // FireTransitions captures targets that still show the previous pose. The pose is then
    // evaluated from the new state in the same step.
    Advance(seconds * speed);
    FireTransitions();
    EvaluatePose();
    ApplyPose();
}

void Animator::Rebind() {
    if (!m_controller) {
        return;
    }
    Bind();
    ResetLayers();
    // The layers were just reset, so a pending reset from OnDisable must not discard a Play or
    // SetTrigger made between this call and the next enable.
    m_resetOnEnable = false;
    EvaluatePose();
    ApplyPose();
}

// Resolves each binding to a transform and, for alpha and colour, to a component. Entries that
// find nothing stay empty, so m_targets keeps the same indices as the controller's bindings.
void Animator::Bind() {
    m_bound = true;
    if (!m_controller) {
        return;
    }
    // Missing targets are bad data, not news: say so the first time only (windows rebind on every open).
    bool report = !m_reportedTargets;
    m_reportedTargets = true;
    const auto& bindings = m_controller->bindings;
    m_targets.assign(bindings.size(), Target{});
    for (size_t b = 0; b < bindings.size(); ++b) {
        const AnimBinding& binding = bindings[b];
        Transform* target = binding.path.empty() ? &transform() : transform().Find(binding.path);
        if (target == nullptr) {
            if (report) {
                Log::Error("Animator on '{0}': no child '{1}'; its {2} tracks are skipped",
                           gameObject().Name(), binding.path, PropertyName(binding.property));
            }
            continue;
        }
        // The pointer is paired with its object's watch, so Get() can report a target that has
        // since been freed. The colour below is watched through its own component, which can go
        // away before the object does.
        m_targets[b].transform = {target, target->gameObject().Watch()};
        if (binding.property != AnimProperty::Alpha && binding.property != AnimProperty::Color) {
            continue;
        }
        // The first match in component order wins, and an empty target name matches the first
        // AnimatedColor of the object.
        for (const auto& component : target->gameObject().Components()) {
            auto* color = dynamic_cast<AnimatedColor*>(component.get());
            if (color != nullptr &&
                (binding.target.empty() || color->AnimationTargetName() == binding.target)) {
                m_targets[b].color = {color, component->Watch()};
                break;
            }
        }
        if (m_targets[b].color == nullptr && report) {
            Log::Error("Animator on '{0}': '{1}' has no colour target{2}{3}; its {4} tracks are skipped",
                       gameObject().Name(), binding.path.empty() ? gameObject().Name() : binding.path,
                       binding.target.empty() ? "" : " named ", binding.target,
                       PropertyName(binding.property));
        }
    }
}

// Returns the layer and sets stateIndex, or returns -1 when the state is not found. With layer -1
// the lowest layer that has the state is taken; other negative values fail like any index out of
// range.
int Animator::ResolveLayer(std::string_view state, int layer, int& stateIndex) const {
    stateIndex = -1;
    if (!m_controller) {
        return -1;
    }
    const auto& layers = m_controller->layers;
    if (layer == -1) {
        for (size_t l = 0; l < layers.size(); ++l) {
            stateIndex = layers[l].FindState(state);
            if (stateIndex >= 0) {
                return static_cast<int>(l);
            }
        }
        return -1;
    }
    if (layer < 0 || static_cast<size_t>(layer) >= layers.size()) {
        return -1;
    }
    stateIndex = layers[static_cast<size_t>(layer)].FindState(state);
    return stateIndex >= 0 ? layer : -1;
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int stateIndex = -1;
    int found = ResolveLayer(state, layer, stateIndex);
    if (found < 0) {
        Log::Warning("Animator on '{0}': no state '{1}' on layer {2}", gameObject().Name(), state, layer);
        return false;
    }
    LayerRun& run = m_layers[static_cast<size_t>(found)];
    const AnimState& target =
        m_controller->layers[static_cast<size_t>(found)].states[static_cast<size_t>(stateIndex)];
    // A fresh LayerRun also drops a running fade. Triggers are kept, so one that is already set
    // can still move the new state on at the next step.
    run = LayerRun{};
    run.state = stateIndex;
    // LayerRun times are in clip seconds, so 0.5 into a 0.6 s clip becomes 0.3 whatever the
    // state's speed is.
    run.time = normalizedTime * target.length;
    m_resetOnEnable = false;
    return true;
}

bool Animator::CrossFade(std::string_view state, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int stateIndex = -1;
    int found = ResolveLayer(state, layer, stateIndex);
    if (found < 0) {
        Log::Warning("Animator on '{0}': no state '{1}' on layer {2}", gameObject().Name(), state, layer);
        return false;
    }
    if (!m_bound) {
        Bind();  // the fade reads where the targets are now
    }
    StartFade(static_cast<size_t>(found), stateIndex, normalizedTransitionDuration, normalizedTimeOffset);
    m_resetOnEnable = false;
    return true;
}

void Animator::StartFade(size_t layer, int to, float normalizedDuration, float offset) {
    LayerRun& run = m_layers[layer];
    const AnimLayer& data = m_controller->layers[layer];
    const AnimState& source = data.states[static_cast<size_t>(run.state)];
    const AnimState& destination = data.states[static_cast<size_t>(to)];
    // Converts to Animator seconds using the source state. A 0.6 s clip at speed 2 takes 0.3 s, so
    // a normalised 0.1 fades over 0.03 s.
    float duration = normalizedDuration * source.Duration();
    // Written as a negation so that NaN also takes the jump. A source of length 0 ends up here
    // too, since its duration is 0.
    if (!(duration > 0.0f)) {
        run = LayerRun{};
        run.state = to;
        run.time = offset * destination.length;
        return;
    }
    // An interrupted fade starts from the pose as it stands (a frozen source, from = -1); otherwise
    // the source keeps playing while it fades out.
    bool interrupting = run.fadeDuration > 0.0f;
    size_t bindings = m_controller->bindings.size();
    for (const AnimTrack& track : destination.tracks) {
        auto b = static_cast<size_t>(track.binding);
        // Only bindings without a playing source track need a captured value. This has to happen
        // before run changes, because both tests describe the old state.
        if (interrupting || source.trackOfBinding[b] < 0) {
            m_fadeStart[layer * bindings + b] = ReadTarget(b);
        }
    }
    // The outgoing state and its clock move to from and fromTime before they are overwritten. When
    // a state fades to itself, the two clocks run separately: the old pass goes on while the new
    // one starts at offset.
    run.from = interrupting ? -1 : run.state;
    run.fromTime = run.time;
    run.state = to;
    run.time = offset * destination.length;
    run.fadeElapsed = 0.0f;
    run.fadeDuration = duration;
}

void Animator::Advance(float seconds) {
    for (size_t l = 0; l < m_layers.size(); ++l) {
        LayerRun& run = m_layers[l];
        const AnimLayer& data = m_controller->layers[l];
        // State clocks are scaled by their state's speed, whereas fadeElapsed below counts plain
        // Animator seconds, the unit of fadeDuration.
        run.time += seconds * data.states[static_cast<size_t>(run.state)].speed;
        if (run.fadeDuration > 0.0f) {
            if (run.from >= 0) {
                run.fromTime += seconds * data.states[static_cast<size_t>(run.from)].speed;
            }
            run.fadeElapsed += seconds;
            // Clearing fadeDuration is what marks the fade as over. As this happens before
            // FireTransitions, the new state's transitions can fire in the same step.
            if (run.fadeElapsed >= run.fadeDuration) {
                run.from = -1;
                run.fadeElapsed = 0.0f;
                run.fadeDuration = 0.0f;
            }
        }
    }
}

void Animator::FireTransitions() {
    // Used triggers are collected here and cleared after the loop, so two layers waiting on the
    // same trigger both take it whatever their order.
    std::fill(m_consumed.begin(), m_consumed.end(), 0);
    for (size_t l = 0; l < m_layers.size(); ++l) {
        const LayerRun& run = m_layers[l];
        if (run.fadeDuration > 0.0f) {
            continue;  // a fade runs to its end before the new state's transitions count
        }
        const AnimState& state = m_controller->layers[l].states[static_cast<size_t>(run.state)];
        float normalized = NormalizedTime(state, run.time);
        for (const AnimTransition& transition : state.transitions) {
            // Without a trigger the exit time alone decides. With both, the trigger stays set
            // while it waits: at normalised time 0.8 and exitTime 1 nothing fires and nothing is
            // consumed.
            bool due = transition.trigger < 0 || m_triggers[static_cast<size_t>(transition.trigger)] != 0;
            if (transition.exitTime >= 0.0f && normalized < transition.exitTime) {
                due = false;
            }
            if (!due) {
                continue;
            }
            if (transition.trigger >= 0) {
                m_consumed[static_cast<size_t>(transition.trigger)] = 1;
            }
            StartFade(l, transition.to, transition.duration, transition.offset);
            // The first due transition in list order wins, so at most one starts per layer and
            // step.
            break;
        }
    }
    for (size_t i = 0; i < m_consumed.size(); ++i) {
        if (m_consumed[i] != 0) {
            m_triggers[i] = 0;
        }
    }
}

void Animator::SetTrigger(std::string_view name) {
    int index = m_controller ? m_controller->FindTrigger(name) : -1;
    if (index < 0) {
        Log::Warning("Animator on '{0}': no transition uses trigger '{1}'", gameObject().Name(), name);
        return;
    }
    m_triggers[static_cast<size_t>(index)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    int index = m_controller ? m_controller->FindTrigger(name) : -1;
    if (index >= 0) {
        m_triggers[static_cast<size_t>(index)] = 0;
    }
}

bool Animator::GetTrigger(std::string_view name) const {
    int index = m_controller ? m_controller->FindTrigger(name) : -1;
    return index >= 0 && m_triggers[static_cast<size_t>(index)] != 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= LayerCount()) {
        return info;
    }
    const AnimLayer& data = m_controller->layers[static_cast<size_t>(layer)];
    const LayerRun& run = m_layers[static_cast<size_t>(layer)];
    const AnimState& state = data.states[static_cast<size_t>(run.state)];
    info.valid = true;
    info.layer = data.name;
    info.name = state.name;
    info.length = state.Duration();
    // Taken from the unwrapped clock, so a looping state's loop count stays in the whole part.
    info.normalizedTime = NormalizedTime(state, run.time);
    info.loop = state.loop;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && m_layers[static_cast<size_t>(layer)].fadeDuration > 0.0f;
}

}  // namespace platform
