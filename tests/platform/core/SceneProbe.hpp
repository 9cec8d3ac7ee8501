// Test helpers for the scene graph: a component that writes every hook it gets into a shared journal.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"

namespace scenetest {

struct Journal {
    std::vector<std::string> lines;

    void Add(std::string line) { lines.push_back(std::move(line)); }
    [[nodiscard]] size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    // Position of the first such line, or -1.
    [[nodiscard]] int IndexOf(const std::string& line) const {
        auto found = std::find(lines.begin(), lines.end(), line);
        return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
    }
    // Lines in order, joined with spaces: easy to compare whole sequences.
    [[nodiscard]] std::string Joined() const {
        std::string text;
        for (const auto& line : lines) {
            text += (text.empty() ? "" : " ") + line;
        }
        return text;
    }
    void Clear() { lines.clear(); }
};

// Records "<label>.<Hook>" for each hook; optional actions run after recording.
class Probe : public platform::Cloneable<Probe> {
public:
    using Action = std::function<void(Probe&)>;

    Probe(Journal& journal, std::string label) : m_journal(&journal), m_label(std::move(label)) {}

    [[nodiscard]] const std::string& Label() const { return m_label; }

    Action onAwake, onStart, onUpdate, onLateUpdate, onEnable, onDisable, onDestroy;
    bool recordFrames = true;  // false: Update/LateUpdate are not written down (long runs)

protected:
    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void Update() override {
        if (recordFrames) {
            Record("Update", onUpdate);
        } else {
            Run(onUpdate);
        }
    }
    void LateUpdate() override {
        if (recordFrames) {
            Record("LateUpdate", onLateUpdate);
        } else {
            Run(onLateUpdate);
        }
    }
    void OnDisable() override { Record("OnDisable", onDisable); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }
    void OnApplicationFocus(bool focus) override {
        m_journal->Add(m_label + (focus ? ".Focus" : ".Unfocus"));
    }
    void OnApplicationQuit() override { m_journal->Add(m_label + ".Quit"); }

private:
    void Record(const char* hook, const Action& action) {
        m_journal->Add(m_label + "." + hook);
        Run(action);
    }
    // Runs a copy, so an action may replace or clear itself.
    void Run(const Action& action) {
        if (action) {
            Action copy = action;
            copy(*this);
        }
    }

    Journal* m_journal;
    std::string m_label;
};

}  // namespace scenetest
