// LevelWindowComponents: the one list of the level windows' template types.
#include "ui/LevelWindowComponents.hpp"

#include "puzzle/GameMgr.hpp"
#include "puzzle/UnlockFruitMgr.hpp"
#include "ui/ConfirmWindow.hpp"
#include "ui/ContinueWindow.hpp"
#include "ui/FailWindow.hpp"
#include "ui/GoldItemWindow.hpp"
#include "ui/KoMsgTipWindow.hpp"
#include "ui/NewFruitWindow.hpp"
#include "ui/PreviewWindow.hpp"
#include "ui/PropsWindow.hpp"
#include "ui/RankingWindow.hpp"
#include "ui/SettingsWindow.hpp"
#include "ui/StartWindow.hpp"
#include "ui/VictoryRankItem.hpp"
#include "ui/VictoryWindow.hpp"
#include "ui/main/MainSkillProxy.hpp"
#include "ui/main/MainWindow.hpp"

void RegisterLevelWindowComponents(platform::ComponentRegistry& registry) {
    RegisterWindow<StartWindow>(registry);
    RegisterWindow<PropsWindow>(registry);
    RegisterWindow<GoldItemWindow>(registry);
    RegisterWindow<PreviewWindow>(registry);
    RegisterWindow<NewFruitWindow>(registry);
    RegisterWindow<VictoryWindow>(registry);
    RegisterWindow<FailWindow>(registry);
    RegisterWindow<SettingsWindow>(registry);
    RegisterWindow<ContinueWindow>(registry);
    RegisterWindow<RankingWindow>(registry);
    registry.Register<VictoryRankItem>("VictoryRankItem");
    // The fruit unlocking lives in the model, which cannot reach the windows itself.
    UnlockFruitMgr::OpenNewFruitWindow = [](int StartIndex) { NewFruitWindow::Open(StartIndex); };
    GameMgr::ShowTip = [](std::string_view text) { KoMsgTipWindow::ShowTip(text); };
    // A board with no move left offers the shuffle: the one held, or its buy card.
    GameMgr::ShowNoMoves = [] {
        ConfirmWindow::Ask(ConfirmWindow::NoMovesQuestion, "Shuffle", [] {
            GameMgr& game = GameMgr::Instance();
            MainWindow* main = MainWindow::Instance();
            if (game.propNum[PropType::Reorder] > 0 && main != nullptr && main->mainSkillProxy != nullptr) {
                main->mainSkillProxy->UseProp(PropType::Reorder);
            } else {
                PropsWindow::Open(PropType::Reorder);
            }
        });
    };
}
