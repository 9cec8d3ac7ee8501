// MainWindowComponents: registers the main window, the top bar and their template types.
#pragma once

namespace platform {
class ComponentRegistry;
}

// "MainWindow", "TopWindow". Call once at start-up after RegisterWindowComponents, before the main
// window's or the top bar's template is loaded.
void RegisterMainWindowComponents(platform::ComponentRegistry& registry);
