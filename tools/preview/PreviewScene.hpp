// PreviewScene: what plateful-preview shows: how a resource path is classified, and the scene built for it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Engine;
class Template;
}  // namespace platform

namespace preview {

enum class PreviewKind {
    // "ui/Win_<Name>" whose root carries a window component: opened through WindowMgr with its mask and
    // open animation, under the game's UI root.
    Window,
    // A template whose root has a RectTransform: instantiated under the UI root's NormalPanel.
    Ui,
    // Anything else: instantiated in the 3D scene (with a top-down camera when it brings none).
    World,
};

struct PreviewPlan {
    PreviewKind kind = PreviewKind::World;
    // The loaded template (owned by the resource cache).
    const platform::Template* source = nullptr;
    // The window's class name (Window only).
    std::string windowName;
};

// Loads and classifies the resource at path ("ui/Win_KoMsgTipWindow", "templates/demo/RenderDemo"; a
// trailing ".json" is dropped). The window framework's types and the platform's must be registered and
// the resource root set. Nothing, with error filled in, when the file is missing or does not parse (the
// parse errors themselves are logged by the template loader with file and JSON path).
[[nodiscard]] std::optional<PreviewPlan> PlanPreview(std::string_view path, std::string& error);

// Frames before a window opens.
inline constexpr int kDefaultOpenFrames = 2;
// Frames a screenshot run gives the open animation (and the window's first layout) after opening.
inline constexpr int kWindowSettleFrames = 40;
// Frames of a screenshot run of a plain template.
inline constexpr int kTemplateScreenshotFrames = 30;

struct PreviewOptions {
    // Frames before a window opens (at least 1).
    int openFrames = kDefaultOpenFrames;
    // The text the tip window (KoMsgTipWindow) is opened with, as the game's ShowTip would.
    std::string tipText = "A short tip for the player";
};

// Builds the preview into the engine's scene: the UI root for UI and windows, the template or the window
// (opened after options.openFrames frames and reopened a second after every close, so its open animation
// can be watched again), numbered dummy rows for recycling lists nobody fills, and a log line for every
// button tap.
void BuildPreview(platform::Engine& engine, const PreviewPlan& plan, const PreviewOptions& options);

}  // namespace preview
