// WindowComponents: registers the window framework's template types and the generic windows.
#pragma once

namespace platform {
class ComponentRegistry;
}

// "WindowInfo", "UIRootTwoD", "KoGraphicRaycaster", "HollowOutMask", "SafeAdapt", "LangProxy",
// "KoMsgTipWindow", "LoadingWindow". Call once at start-up after the platform's and the UI toolkit's
// types, before any window template is loaded.
void RegisterWindowComponents(platform::ComponentRegistry& registry);
