// AnimatorController: key sampling, look-ups, and building the controller from template JSON.
#include "platform/animation/AnimatorController.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/resources/JsonFields.hpp"

namespace platform {
namespace {

using nlohmann::json;

// Builds an AnimatorController from a template's layer JSON and supplies the key sampling and name
// look-ups used to play it. Parsing descends from layer to state to track and key, with
// transitions read after a state's tracks. Problems are added to the caller's error list and
// parsing goes on where it can, so one run can report several; a run that added errors returns
// null. Transition targets are names that may refer to later states, so they are resolved once the
// whole layer is read. The tables from binding to track are filled last, when the number of
// bindings is final.
struct PropertyName {
    std::string_view name;
    AnimProperty property;
};

// Maps the spelling used in templates to the enum. The error text in Track repeats these names, so
// a new property must be added in both places.
constexpr PropertyName kProperties[] = {
    {"position", AnimProperty::Position}, {"scale", AnimProperty::Scale},
    {"rotation", AnimProperty::Rotation}, {"alpha", AnimProperty::Alpha},
    {"color", AnimProperty::Color},       {"active", AnimProperty::Active},
};

// Packs every kind of value into a vec4 so that Sample can blend them all alike: vectors use xyz
// with w 0, while alpha and active use x alone. expected is set before the value is read, so the
// caller has its message ready when the result is false.
bool ReadKeyValue(AnimProperty property, const json& value, glm::vec4& out, const char*& expected) {
    switch (property) {
        case AnimProperty::Position:
        case AnimProperty::Scale:
        case AnimProperty::Rotation: {
            expected = "expected an array of 3 numbers";
            glm::vec3 v(0.0f);
            // A non-null result from Read means failure here, the reverse of ReadColor, which
            // returns true on success.
            if (JsonFields::Read(value, v) != nullptr) {
                return false;
            }
            out = glm::vec4(v, 0.0f);
            return true;
        }
        case AnimProperty::Alpha:
            expected = "expected a number";
            if (!value.is_number()) {
                return false;
            }
            out = glm::vec4(value.get<float>(), 0.0f, 0.0f, 0.0f);
            return true;
        case AnimProperty::Color:
            expected = "expected a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"";
            return JsonFields::ReadColor(value, out);
        case AnimProperty::Active:
            expected = "expected true or false";
            if (!value.is_boolean()) {
                return false;
            }
            out = glm::vec4(value.get<bool>() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f);
            return true;
    }
    return false;
}

// Good for one Build, because the finished controller is moved out. It keeps a reference to the
// caller's error list, which must outlive it.
class ControllerBuilder {
public:
    explicit ControllerBuilder(std::vector<std::string>& errors) : m_errors(errors) {}

    std::shared_ptr<AnimatorController> Build(const json& layers, const std::string& pointer) {
        // The list may already hold errors from elsewhere, so success is judged by whether it grew
        // and not by whether it is empty.
        size_t errorsBefore = m_errors.size();
        if (!layers.is_array() || layers.empty()) {
            m_errors.push_back(pointer + ": expected a non-empty array of layers");
            return nullptr;
        }
        for (size_t i = 0; i < layers.size(); ++i) {
            Layer(layers[i], pointer + "/" + std::to_string(i));
        }
        if (m_errors.size() != errorsBefore) {
            return nullptr;
        }
        for (AnimLayer& layer : m_controller->layers) {
            for (AnimState& state : layer.states) {
                // Has to wait until all layers are read, since a later layer can still add
                // bindings. With 3 bindings and tracks that use bindings 2 and 0, the table
                // becomes [1, -1, 0]; -1 means the state does not drive that binding, and
                // StartFade relies on it.
                state.trackOfBinding.assign(m_controller->bindings.size(), -1);
                for (size_t t = 0; t < state.tracks.size(); ++t) {
                    state.trackOfBinding[static_cast<size_t>(state.tracks[t].binding)] = static_cast<int>(t);
                }
            }
        }
        return std::move(m_controller);
    }

private:
    // Holds indices and not pointers, because the vectors of states and transitions can reallocate
    // while the layer is still growing.
    struct PendingTarget {
        size_t state;
        size_t transition;
        std::string name;
        std::string pointer;
    };

    void Layer(const json& node, const std::string& pointer) {
        JsonFields fields(node, pointer, m_errors);
        if (!fields.IsObject()) {
            return;
        }
        AnimLayer layer;
        layer.name = fields.Require<std::string>("name");
        // Looks only at layers already stored, so of two equal names the later one is reported. An
        // empty name is not compared.
        if (!layer.name.empty() && m_controller->FindLayer(layer.name) >= 0) {
            fields.Error("name", "another layer is called '" + layer.name + "'");
        }
        std::string defaultName = fields.Get<std::string>("default", "");
        // Pending targets belong to one layer, since their state indices refer to that layer's
        // list and a transition cannot lead to another layer.
        m_pending.clear();
        if (const json* states = fields.Array("states", true)) {
            if (states->empty()) {
                fields.Error("states", "a layer needs at least one state");
            }
            for (size_t i = 0; i < states->size(); ++i) {
                State((*states)[i], fields.PointerOf("states") + "/" + std::to_string(i), layer);
            }
        }
        fields.ReportUnread();
        // By now all states of the layer are stored, so a transition may name a state that comes
        // later in the JSON, or its own.
        for (const PendingTarget& pending : m_pending) {
            int to = layer.FindState(pending.name);
            if (to < 0) {
                m_errors.push_back(pending.pointer + ": no state '" + pending.name + "' in layer '" +
                                   layer.name + "'");
            } else {
                layer.states[pending.state].transitions[pending.transition].to = to;
            }
        }
        if (!defaultName.empty()) {
            layer.defaultState = layer.FindState(defaultName);
            if (layer.defaultState < 0) {
                fields.Error("default", "no state '" + defaultName + "' in this layer");
                // Puts back a valid index so that the layer can be stored and the remaining layers
                // checked.
                layer.defaultState = 0;
            }
        }
        m_controller->layers.push_back(std::move(layer));
    }

    void State(const json& node, const std::string& pointer, AnimLayer& layer) {
        JsonFields fields(node, pointer, m_errors);
        if (!fields.IsObject()) {
            return;
        }
        AnimState state;
        state.name = fields.Require<std::string>("name");
        // The state itself is not in the layer until the end of this method, so this finds only
        // earlier ones.
        if (!state.name.empty() && layer.FindState(state.name) >= 0) {
            fields.Error("name", "another state of this layer is called '" + state.name + "'");
        }
        // A given length limits the key times. Without one, the length is the latest key time over
        // all tracks: tracks ending at 0.5 and 1.2 give 1.2, and a state with no tracks gets 0.
        // This is why the tracks are read before the length is settled.
        bool hasLength = fields.Has("length");
        state.length = fields.Get<float>("length", 0.0f);
        if (state.length < 0.0f) {
            fields.Error("length", "must be >= 0");
        }
        state.loop = fields.Get<bool>("loop", false);
        state.speed = fields.Get<float>("speed", 1.0f);
        // The negated test also rejects NaN. A speed of zero would stop the state's clock, and a
        // pass would have no finite duration.
        if (!(state.speed > 0.0f)) {
            fields.Error("speed", "must be > 0");
            state.speed = 1.0f;
        }
        float lastKey = 0.0f;
        if (const json* tracks = fields.Array("tracks", false)) {
            for (size_t i = 0; i < tracks->size(); ++i) {
                std::string at = fields.PointerOf("tracks") + "/" + std::to_string(i);
                Track((*tracks)[i], at, state, hasLength, lastKey);
            }
        }
        if (!hasLength) {
            state.length = lastKey;
        }
        // The index this state will get when it is pushed below. It can differ from its place in
        // the JSON, because a node that is not an object is skipped.
        size_t stateIndex = layer.states.size();
        if (const json* transitions = fields.Array("transitions", false)) {
            for (size_t i = 0; i < transitions->size(); ++i) {
                std::string at = fields.PointerOf("transitions") + "/" + std::to_string(i);
                Transition((*transitions)[i], at, state, stateIndex);
            }
        }
        fields.ReportUnread();
        layer.states.push_back(std::move(state));
    }

    void Track(const json& node, const std::string& pointer, AnimState& state, bool hasLength,
               float& lastKey) {
        JsonFields fields(node, pointer, m_errors);
        if (!fields.IsObject()) {
            return;
        }
        AnimBinding binding;
        binding.path = fields.Get<std::string>("path", "");
        std::string propertyName = fields.Require<std::string>("property");
        bool known = false;
        for (const PropertyName& entry : kProperties) {
            if (entry.name == propertyName) {
                binding.property = entry.property;
                known = true;
            }
        }
        // Tests for the field first, so that a missing property is not also reported as an unknown
        // one.
        if (!known && fields.Has("property")) {
            fields.Error("property", "expected one of position, scale, rotation, alpha, color, active");
        }
        bool colored = binding.property == AnimProperty::Alpha || binding.property == AnimProperty::Color;
        binding.target = fields.Get<std::string>("target", "");
        if (!binding.target.empty() && !colored) {
            fields.Error("target", "only alpha and color tracks take a target");
        }
        AnimTrack track;
        std::string interpolation = fields.Get<std::string>("interpolation", "linear");
        if (interpolation == "linear") {
            track.interpolation = KeyInterpolation::Linear;
        } else if (interpolation == "step") {
            track.interpolation = KeyInterpolation::Step;
        } else if (interpolation == "smooth") {
            track.interpolation = KeyInterpolation::Smooth;
        } else {
            fields.Error("interpolation", "expected one of linear, step, smooth");
        }
        // An active flag has no values between off and on, so it steps whatever was asked for. The
        // interpolation name is still checked above.
        if (binding.property == AnimProperty::Active) {
            track.interpolation = KeyInterpolation::Step;
        }
        if (const json* keys = fields.Array("keys", true)) {
            if (keys->empty()) {
                fields.Error("keys", "a track needs at least one key");
            }
            for (size_t k = 0; k < keys->size(); ++k) {
                std::string at = fields.PointerOf("keys") + "/" + std::to_string(k);
                Key((*keys)[k], at, binding.property, state, hasLength, track);
            }
        }
        fields.ReportUnread();
        // Leaves only after the keys have been checked, so their errors are reported too, but
        // before an unknown property can enter the binding list.
        if (!known) {
            return;
        }
        // trackOfBinding has room for one track per binding, so a second track on the same path,
        // property and target would replace the first there.
        for (const AnimTrack& other : state.tracks) {
            const AnimBinding& taken = m_controller->bindings[static_cast<size_t>(other.binding)];
            if (taken.path == binding.path && taken.property == binding.property &&
                taken.target == binding.target) {
                m_errors.push_back(pointer + ": another track of this state drives " + propertyName +
                                   " of '" + binding.path + "'");
                return;
            }
        }
        // Rejected keys are not stored, so the list can be empty even when the JSON had some. Key
        // times increase, which makes the last key the latest.
        if (!track.keys.empty()) {
            lastKey = std::max(lastKey, track.keys.back().time);
        }
        track.binding = BindingIndex(std::move(binding));
        state.tracks.push_back(std::move(track));
    }

    // Appends the key only if every check passes. A rejected key leaves no trace, so the next one
    // is compared with the last accepted key.
    void Key(const json& node, const std::string& pointer, AnimProperty property, const AnimState& state,
             bool hasLength, AnimTrack& track) {
        if (!node.is_array() || node.size() != 2 || !node[0].is_number()) {
            m_errors.push_back(pointer + ": expected [time, value]");
            return;
        }
        AnimKey key;
        key.time = node[0].get<float>();
        if (key.time < 0.0f) {
            m_errors.push_back(pointer + "/0: time must be >= 0");
            return;
        }
        if (hasLength && key.time > state.length) {
            m_errors.push_back(pointer + "/0: time " + Text(key.time) + " is beyond the state's length " +
                               Text(state.length));
            return;
        }
        // Equal times are refused as well: Sample searches by time and divides by the gap between
        // neighbouring keys, which must not be zero.
        if (!track.keys.empty() && key.time <= track.keys.back().time) {
            m_errors.push_back(pointer + "/0: key times must increase");
            return;
        }
        const char* expected = "";
        if (!ReadKeyValue(property, node[1], key.value, expected)) {
            m_errors.push_back(pointer + "/1: " + expected);
            return;
        }
        track.keys.push_back(key);
    }

    void Transition(const json& node, const std::string& pointer, AnimState& state, size_t stateIndex) {
        JsonFields fields(node, pointer, m_errors);
        if (!fields.IsObject()) {
            return;
        }
        AnimTransition transition;
        std::string to = fields.Require<std::string>("to");
        std::string trigger = fields.Get<std::string>("trigger", "");
        // -1 stands for no exit time, the form FireTransitions tests for. The Has check below
        // separates that default from a negative number written in the template.
        transition.exitTime = fields.Get<float>("exitTime", -1.0f);
        if (fields.Has("exitTime") && transition.exitTime < 0.0f) {
            fields.Error("exitTime", "must be >= 0");
        }
        // With neither condition, FireTransitions would have nothing to wait for and would leave
        // the state at the first chance.
        if (trigger.empty() && !fields.Has("exitTime")) {
            m_errors.push_back(pointer + ": a transition needs a trigger, an exitTime or both");
        }
        transition.duration = fields.Get<float>("duration", 0.0f);
        if (transition.duration < 0.0f) {
            fields.Error("duration", "must be >= 0");
        }
        transition.offset = fields.Get<float>("offset", 0.0f);
        if (transition.offset < 0.0f) {
            fields.Error("offset", "must be >= 0");
        }
        fields.ReportUnread();
        if (!trigger.empty()) {
            transition.trigger = TriggerIndex(trigger);
        }
        if (!to.empty()) {
            // Has to run before the push below, while the size of the list is still the index this
            // transition will get.
            m_pending.push_back({stateIndex, state.transitions.size(), to, fields.PointerOf("to")});
        }
        state.transitions.push_back(transition);
    }

    // States and layers that drive the same property of the same target share one binding. The
    // target is then looked up once, and a fade can match the old state's track with the new one's
    // by index.
    int BindingIndex(AnimBinding binding) {
        auto& bindings = m_controller->bindings;
        for (size_t i = 0; i < bindings.size(); ++i) {
            if (bindings[i].path == binding.path && bindings[i].property == binding.property &&
                bindings[i].target == binding.target) {
                return static_cast<int>(i);
            }
        }
        bindings.push_back(std::move(binding));
        return static_cast<int>(bindings.size() - 1);
    }

    // Trigger names are shared by the whole controller, so setting one can move several layers in
    // the same step.
    int TriggerIndex(const std::string& name) {
        int found = m_controller->FindTrigger(name);
        if (found >= 0) {
            return found;
        }
        m_controller->triggers.push_back(name);
        return static_cast<int>(m_controller->triggers.size() - 1);
    }

    // Shortens the six decimals of to_string for messages: 1.500000 becomes 1.5, and 10.000000
    // becomes "10." and then 10. The point stops the stripping, so zeros of the whole part stay.
    static std::string Text(float value) {
        std::string text = std::to_string(value);
        while (text.size() > 1 && text.back() == '0') {
            text.pop_back();
        }
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
        return text;
    }

    std::vector<std::string>& m_errors;
    std::shared_ptr<AnimatorController> m_controller = std::make_shared<AnimatorController>();
    std::vector<PendingTarget> m_pending;
};

}  // namespace

// Holds the first value before the first key and the last value after the last, and gives zero for
// a track without keys. With keys 10 at 1 s and 20 at 3 s, time 1.5 gives t = 0.25: linear returns
// 12.5, smooth turns t into 0.15625 and returns 11.5625, and step returns 10.
glm::vec4 AnimTrack::Sample(float time) const {
    if (keys.empty()) {
        return glm::vec4(0.0f);
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The two range tests above guarantee a key on each side, so neither after nor after - 1
    // leaves the list. A time exactly on a key picks that key as a, so a step track changes at the
    // key itself.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const AnimKey& key) { return t < key.time; });
    const AnimKey& b = *after;
    const AnimKey& a = *(after - 1);
    if (interpolation == KeyInterpolation::Step) {
        return a.value;
    }
    float t = (time - a.time) / (b.time - a.time);
    if (interpolation == KeyInterpolation::Smooth) {
        t = t * t * (3.0f - 2.0f * t);
    }
    return a.value + (b.value - a.value) * t;
}

// The match is exact and case-sensitive. The builder rejects duplicate names, so a finished layer
// has at most one hit; -1 means none.
int AnimLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The index also addresses the Animator's trigger flags, which are sized from this list. Only
// names used by some transition are in it.
int AnimatorController::FindTrigger(std::string_view name) const {
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// pointer is the JSON location of the layers array and prefixes the error messages, as in
// "<pointer>/0" for the first layer. Each call uses a new builder, and the result is const, so
// several Animators can share it.
std::shared_ptr<const AnimatorController> ParseAnimatorController(const nlohmann::json& layers,
                                                                  const std::string& pointer,
                                                                  std::vector<std::string>& errors) {
    return ControllerBuilder(errors).Build(layers, pointer);
}

}  // namespace platform
