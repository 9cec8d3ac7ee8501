// WindowComponents: the one list of the window framework's template types.
#include "ui/WindowComponents.hpp"

#include "SDKBundle/KoAdMgr.hpp"
#include "frame/LangProxy.hpp"
#include "ui/HollowOutMask.hpp"
#include "ui/KoGraphicRaycaster.hpp"
#include "ui/KoMsgTipWindow.hpp"
#include "ui/LoadingWindow.hpp"
#include "ui/SafeAdapt.hpp"
#include "ui/UIRootTwoD.hpp"
#include "ui/WindowInfo.hpp"

void RegisterWindowComponents(platform::ComponentRegistry& registry) {
    RegisterWindowInfo(registry);
    RegisterUIRootTwoD(registry);
    RegisterKoGraphicRaycaster(registry);
    RegisterHollowOutMask(registry);
    RegisterSafeAdapt(registry);
    RegisterLangProxy(registry);
    RegisterWindow<KoMsgTipWindow>(registry);
    RegisterWindow<LoadingWindow>(registry);
    // The advert door tells the player through the tip window when nothing can be shown.
    KoAdMgr::ShowTip = [](std::string_view text) { KoMsgTipWindow::ShowTip(text); };
}
