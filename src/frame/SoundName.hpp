// SoundName: the names of the game's clips ("Sound/<name>"), as tools/sound/gen_sounds.py writes them.
#pragma once

#include <string_view>

namespace SoundName {

inline constexpr std::string_view MusicMain = "bgm_main";
inline constexpr std::string_view MusicLevel = "bgm_level";

inline constexpr std::string_view Pick = "pick";        // a fruit lifted from its plate
inline constexpr std::string_view Drop = "drop";        // a fruit set into a slot
inline constexpr std::string_view Refuse = "refuse";    // a drop that goes back where it came from
inline constexpr std::string_view Box = "box";          // four fruits packed into a box
inline constexpr std::string_view Coin = "coin";        // coins reaching the wallet
inline constexpr std::string_view Diamond = "diamond";  // diamonds reaching the wallet
inline constexpr std::string_view Combo = "combo";      // the combo chain growing
inline constexpr std::string_view KeyFly = "keyfly";    // a key flying from a box to a lock
inline constexpr std::string_view Unlock = "unlock";    // a lock stepping down or opening
inline constexpr std::string_view Truck = "truck";      // the truck arriving
inline constexpr std::string_view Tap = "tap";          // a button pressed
inline constexpr std::string_view Window = "window";    // a window opening over the game
inline constexpr std::string_view Hint = "hint";
inline constexpr std::string_view Freeze = "freeze";
inline constexpr std::string_view Shuffle = "shuffle";
inline constexpr std::string_view Tick = "tick";  // each of the clock's last ten seconds
inline constexpr std::string_view Victory = "victory";
inline constexpr std::string_view Defeat = "defeat";

}  // namespace SoundName
