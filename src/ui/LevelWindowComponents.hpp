// LevelWindowComponents: registers the windows around a level (start, props, chest, new fruits, result).
#pragma once

namespace platform {
class ComponentRegistry;
}

// "StartWindow", "PropsWindow", "GoldItemWindow", "PreviewWindow", "NewFruitWindow", "VictoryWindow",
// "FailWindow" and the leaderboard row "VictoryRankItem". Also points UnlockFruitMgr's
// OpenNewFruitWindow at NewFruitWindow::Open, since the model cannot include the windows. Call once at
// start-up after RegisterWindowComponents, before their templates load.
void RegisterLevelWindowComponents(platform::ComponentRegistry& registry);
