// WindowComponents: the one list of the window framework's template types.
#include "ui/WindowComponents.hpp"

#include "SDKBundle/KoAdMgr.hpp"
#include "frame/LangProxy.hpp"
#include "platform/services/ConsentService.hpp"
#include "platform/services/HouseAdNetwork.hpp"
#include "ui/AdvertWindow.hpp"
#include "ui/ConfirmWindow.hpp"
#include "ui/ConsentWindow.hpp"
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
    RegisterWindow<ConsentWindow>(registry);
    RegisterWindow<AdvertWindow>(registry);
    RegisterWindow<ConfirmWindow>(registry);
    // The advert door tells the player through the tip window when nothing can be shown.
    KoAdMgr::ShowTip = [](std::string_view text) { KoMsgTipWindow::ShowTip(text); };
    // The local consent service and the house adverts draw through the game's own windows.
    platform::LocalConsent::ShowForm = [](std::function<void(bool)> answered) {
        return ConsentWindow::Ask(std::move(answered));
    };
    platform::HouseAdNetwork::ShowWindow = [](const platform::HouseAdShow& show) {
        return AdvertWindow::Show(show);
    };
}
