// The kinds of message carried by the bus; each kind's payload layout is listed beside it.
#pragma once

#include <cstdint>

// Payload notes: "int" is int32_t, "double" is double, "float" is float, "bool" is bool, an enumeration
// travels as its own type; every payload that names a plate puts the plate index first. There is no 0.
enum class SendType : int32_t {
    TimeUpdate = 1,       // never sent
    LoadingProgress = 2,  // float: load progress, 0 to 1
    SignChange = 3,       // never sent
    GradeChange = 4,      // int: new grade minus old; int: new grade
    ExpChange = 5,        // int: experience delta; int: experience after level-up; int: needed for next grade
    GoldChange = 6,       // double: requested new amount minus old; double: new amount after rounding
    GoldAllChange = 7,    // double: new lifetime total; double: amount just added
    DiamondChange = 8,    // empty
    ScoreChange = 9,      // int: score delta; int: new score
    RoleChange = 10,      // never sent
    SignDayChange = 11,   // int: signed-in day count
    TryUnLockItem = 12,   // int: shop item id
    UnLockItemSuccess = 13,    // ShopItemState: the item's state after unlocking
    UseItemChange = 14,        // int: new item id
    TaskComplete = 15,         // int: task id
    TaskValueChange = 16,      // TaskType, or empty
    LangChange = 17,           // empty
    ShowRate = 18,             // empty
    UseProp = 19,              // PropType
    PropNumChange = 20,        // PropType, or empty
    PlayerClickDown = 21,      // int: plate index or -1; int: slot index or -1
    PlayerClickUp = 22,        // as PlayerClickDown
    RemoveFruit = 23,          // int: plate; int: slot; int: fruit type removed
    AddFruit = 24,             // int: plate; int: slot the fruit went to; int: fruit type
    ChessboardAllChange = 25,  // empty
    CarRefreshFruit = 26,      // empty
    FruitBoxStart = 27,        // int: plate; int: fruit type packed; int: coins earned
    FruitBoxOver = 28,         // int: plate
    PropBoxFruit = 29,         // list of (plate, slot) pairs; int: fruit type; int: coins earned
    ExpendTime = 30,           // never sent
    PlateLockChange = 31,      // int: plate whose lock changed
    TimeFreezeChange = 32,     // bool: the clock is frozen
    Victory = 33,              // int: level counter after the raise
    LossGame = 34,             // int: current level counter
    CarFruitMove = 35,         // int: emptied plate being refilled from the truck
    ReGame = 36,               // empty
    Reorder = 37,              // empty
    SettingsChange = 38,       // empty: a switch of the settings window changed (marks, motion, relaxed)
};
