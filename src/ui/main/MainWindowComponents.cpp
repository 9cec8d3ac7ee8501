// MainWindowComponents: the one list of the main screen's template types.
#include "ui/main/MainWindowComponents.hpp"

#include "ui/main/MainWindow.hpp"
#include "ui/main/TopWindow.hpp"

void RegisterMainWindowComponents(platform::ComponentRegistry& registry) {
    RegisterWindow<MainWindow>(registry);
    RegisterWindow<TopWindow>(registry);
}
