// Animator: sampling each layer's states into one pose, blending cross-fades, and writing it to the targets.
#include "platform/animation/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimatedColor.hpp"
#include "platform/core/GameObject.hpp"

namespace platform {

// Turns the layer clocks into one pose and writes it to the targets. EvaluatePose maps each clock
// to a clip time, samples the tracks and blends running fades into m_pose, where later layers
// overwrite earlier ones. ApplyPose then writes the entries marked as written, and ReadTarget goes
// the other way, supplying the values a fade starts from. Entries of m_pose, m_targets and the
// controller's bindings correspond by index.
float Animator::ClipTime(const AnimState& state, float time) {
    if (!(state.length > 0.0f)) {
        return 0.0f;
    }
    if (state.loop) {
        float wrapped = std::fmod(time, state.length);
        return wrapped < 0.0f ? wrapped + state.length : wrapped;
    }
    return std::clamp(time, 0.0f, state.length);
}

// The keys are interpolated as Euler degrees first and converted to a quaternion afterwards. For
// rotation bindings, later code uses only the rotation member.
Animator::PoseValue Animator::SampleTrack(const AnimState& state, int track, float time) const {
    const AnimTrack& data = state.tracks[static_cast<size_t>(track)];
    PoseValue value;
    value.value = data.Sample(time);
    if (m_controller->bindings[static_cast<size_t>(data.binding)].property == AnimProperty::Rotation) {
        value.rotation = Transform::EulerToQuat(glm::vec3(value.value));
    }
    value.written = true;
    return value;
}

void Animator::EvaluatePose() {
    for (PoseValue& value : m_pose) {
        // Only the flag is cleared. A binding that no current state drives stays unwritten, so
        // ApplyPose leaves its target at whatever value it has.
        value.written = false;
    }
    size_t bindings = m_controller->bindings.size();
    for (size_t l = 0; l < m_layers.size(); ++l) {
        const LayerRun& run = m_layers[l];
        const AnimLayer& data = m_controller->layers[l];
        const AnimState& state = data.states[static_cast<size_t>(run.state)];
        float time = ClipTime(state, run.time);
        if (run.fadeDuration <= 0.0f) {
            for (size_t k = 0; k < state.tracks.size(); ++k) {
                m_pose[static_cast<size_t>(state.tracks[k].binding)] =
                    SampleTrack(state, static_cast<int>(k), time);
            }
            continue;
        }
        // With 0.03 s elapsed of a 0.12 s fade the weight is 0.25, so a position going from 0 to
        // 10 is written as 2.5.
        float weight = std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f);
        // A from of -1 during a fade means that an earlier fade was interrupted. There is then no
        // source to sample, and each destination track blends from its captured value.
        const AnimState* source = run.from >= 0 ? &data.states[static_cast<size_t>(run.from)] : nullptr;
        float sourceTime = source != nullptr ? ClipTime(*source, run.fromTime) : 0.0f;
        for (size_t k = 0; k < state.tracks.size(); ++k) {
            auto b = static_cast<size_t>(state.tracks[k].binding);
            PoseValue to = SampleTrack(state, static_cast<int>(k), time);
            int sourceTrack = source != nullptr ? source->trackOfBinding[b] : -1;
            // The source is sampled at its own moving clock when it drives this binding. Otherwise
            // the value StartFade stored for this layer and binding is used, which covers exactly
            // the bindings it captured.
            PoseValue from = sourceTrack >= 0 ? SampleTrack(*source, sourceTrack, sourceTime)
                                              : m_fadeStart[l * bindings + b];
            PoseValue& out = m_pose[b];
            out.written = true;
            switch (m_controller->bindings[b].property) {
                case AnimProperty::Rotation:
                    // Quaternions are blended along the arc between them, since a captured start
                    // holds only a quaternion and no Euler angles.
                    out.rotation = glm::slerp(from.rotation, to.rotation, weight);
                    break;
                case AnimProperty::Active:
                    out.value = to.value;  // switches follow the destination from the start of the fade
                    break;
                default:
                    out.value = from.value + (to.value - from.value) * weight;
                    break;
            }
        }
        if (source != nullptr) {
            // What only the source drives keeps playing until the fade ends.
            for (size_t k = 0; k < source->tracks.size(); ++k) {
                auto b = static_cast<size_t>(source->tracks[k].binding);
                if (state.trackOfBinding[b] < 0) {
                    // Written at full strength, not faded out. Once the fade ends this layer stops
                    // writing the binding, and the target keeps its last value unless another
                    // layer drives it.
                    m_pose[b] = SampleTrack(*source, static_cast<int>(k), sourceTime);
                }
            }
        }
    }
}

// Produces values in the same layout as SampleTrack, so the fade can mix the two. A missing target
// gives zeros and the identity rotation; ApplyPose skips such a target anyway.
Animator::PoseValue Animator::ReadTarget(size_t binding) const {
    PoseValue value;
    // The size check covers the time before Bind has filled m_targets.
    Transform* transform = binding < m_targets.size() ? m_targets[binding].transform.Get() : nullptr;
    if (transform == nullptr) {
        return value;
    }
    AnimatedColor* color = m_targets[binding].color.Get();
    switch (m_controller->bindings[binding].property) {
        case AnimProperty::Position:
            value.value = glm::vec4(transform->LocalPosition(), 0.0f);
            break;
        case AnimProperty::Scale:
            value.value = glm::vec4(transform->LocalScale(), 0.0f);
            break;
        case AnimProperty::Rotation:
            value.rotation = transform->LocalRotation();
            break;
        case AnimProperty::Alpha:
            if (color != nullptr) {
                value.value.x = color->AnimationAlpha();
            }
            break;
        case AnimProperty::Color:
            if (color != nullptr) {
                value.value = color->AnimationColor();
            }
            break;
        case AnimProperty::Active:
            // Uses the object's own flag, not the state of its parents, matching what ApplyPose
            // compares and sets.
            value.value.x = transform->gameObject().ActiveSelf() ? 1.0f : 0.0f;
            break;
    }
    value.written = true;
    return value;
}

void Animator::ApplyPose() {
    for (size_t b = 0; b < m_pose.size() && b < m_targets.size(); ++b) {
        const PoseValue& value = m_pose[b];
        Transform* transform = m_targets[b].transform.Get();
        // Get() is asked again on every call because a target can be freed between steps. The
        // colour has its own null checks below, as its component may be missing while the
        // transform is still there.
        if (!value.written || transform == nullptr) {
            continue;
        }
        AnimatedColor* color = m_targets[b].color.Get();
        switch (m_controller->bindings[b].property) {
            case AnimProperty::Position:
                transform->SetLocalPosition(glm::vec3(value.value));
                break;
            case AnimProperty::Scale:
                transform->SetLocalScale(glm::vec3(value.value));
                break;
            case AnimProperty::Rotation:
                transform->SetLocalRotation(value.rotation);
                break;
            case AnimProperty::Alpha:
                if (color != nullptr) {
                    color->SetAnimationAlpha(value.value.x);
                }
                break;
            case AnimProperty::Color:
                if (color != nullptr) {
                    color->SetAnimationColor(value.value);
                }
                break;
            case AnimProperty::Active: {
                // Active values are numbers, so 0.5 is the dividing line: 0.5 switches on and 0.49
                // off. SetActive is called only on a change, so a held key does not repeat it
                // every step.
                bool active = value.value.x >= 0.5f;
                GameObject& object = transform->gameObject();
                if (object.ActiveSelf() != active) {
                    object.SetActive(active);
                }
                break;
            }
        }
    }
}

}  // namespace platform
