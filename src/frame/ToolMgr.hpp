// ToolMgr: the game's shared helpers: delayed calls, time and number texts, colours, interpolation, random
// draws and lists.
#pragma once

#include "frame/Singleton.hpp"
#include "platform/routine/RoutineRunner.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Animator;
class Camera;
class GameObject;
}  // namespace platform

// A plain singleton: ToolMgr::Instance().ACNum(gold, false, 3). Main thread only. All texts are in the
// invariant culture ("." decimal point, no group separators) whatever the machine's locale.
class ToolMgr : public Singleton<ToolMgr> {
public:
    // --- delayed calls ----------------------------------------------------------------------------------
    // Runs callBack (if it is not empty) once delayTime seconds of scaled game time have passed, from the
    // frame after this one at the earliest; a time scale of 0 holds it. Runs on CoDelegator (needs a
    // scene); the handle stops it.
    platform::RoutineHandle DelayCallBack(std::function<void()> callBack, float delayTime);

    // --- texts ------------------------------------------------------------------------------------------
    // "mm:ss" of a duration in seconds (truncated to whole seconds); "--:--" for 0 unless containZero.
    // Minutes are zero-padded to two digits up to 599 s and not capped: 3600 s gives "60:00".
    std::string GetTimeDesc(float _second, bool containZero);
    // Abbreviated number: below 10^unitCount as is ("#0", or "#0.0" with getFloat); above, divided by 1000
    // until below 10^unitCount, at most two decimals without trailing zeros, plus the unit suffix:
    // ACNum(123456, false, 3) is "123.5K".
    std::string ACNum(double num, bool getFloat, int unitCount);
    // As ACNum, but always rounded to a whole number before the suffix: ACNumToRound(1500, 3) is "2K"
    // (half away from zero).
    std::string ACNumToRound(double num, int unitCount);
    // The suffix of Units steps of thousands from the units table: empty below 1 or past the table.
    std::string GetUnit(int Units);

    // --- colours (RGBA, channels 0 to 1) -----------------------------------------------------------------
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits in either case; alpha 1 when absent). Anything
    // else logs "Hex <hex> To Color Failed!" and gives (0, 0, 0, 0).
    glm::vec4 HexToColor(std::string_view hex);
    // Six upper-case hex digits of red, green and blue, no "#": each channel clamped to [0, 1] and
    // rounded to 0..255 (halves to even).
    std::string ColorToHex(const glm::vec4& color);

    // --- arithmetic ---------------------------------------------------------------------------------------
    // a when t <= 0, b when t >= 1, else a + (b - a) * t truncated toward zero.
    int32_t Lerp(int32_t a, int32_t b, float t);
    int64_t Lerp(int64_t a, int64_t b, float t);
    // BaseValue plus the sum over steps 0 to lv - 1 of a step value that starts at BaseValue and grows by
    // perGroupAdd every GroupNum steps, in wrapping 32-bit arithmetic: GetValue(10, 5, 3, 4) is 55.
    // GroupNum must be positive.
    int32_t GetValue(int32_t BaseValue, int32_t perGroupAdd, int32_t GroupNum, int32_t lv);

    // --- random draws (the shared generator) -------------------------------------------------------------
    // Uniform in [min, max); min when max <= min.
    int Range(int min, int max);
    // Uniform in [min, max].
    int RangeWithMax(int min, int max);
    // Even odds.
    bool RangeTrueOrFalse();
    // A uniformly chosen entry; 0 after logging "getrandom list is null" when the list is empty.
    int RandomRange(const std::vector<int>& list);

    // --- random lists (level generation, chest, leaderboard) ---------------------------------------------
    // Min_InRange .. Max_NotInRange - 1, each inserted at a random position before the current last entry:
    // Min_InRange always ends last, the others come in random order before it. Empty when the range is
    // shorter than 1.
    std::vector<int> GetRandomIntList(int Max_NotInRange, int Min_InRange);
    // Fisher-Yates shuffle in place with a fresh generator per call, seeded from the shared generator, so
    // a run with a fixed seed (--seed) shuffles the same way every time.
    void RandomIntList(std::vector<int>& list);
    template <typename T>
    std::vector<T> CopyList(const std::vector<T>& list) {
        return list;
    }
    // True when every fruit type (entries >= 0) occurs a multiple of 4 times.
    bool CheckFruits(const std::vector<int>& platefruit);
    // The same over both lists together (a level's board and its truck queue), without joining them.
    bool CheckFruits(const std::vector<int>& first, const std::vector<int>& second);
    // Num rising fractions ending at exactly 1: running sums of draws in [0.3, 1] over their total.
    std::vector<float> GetRandomFloatList(int Num);
    // DivideGroup non-negative whole parts adding up to All (All >= 0, DivideGroup >= 1): random weights
    // scaled to All, rounded half to even, then corrected one by one on random parts.
    std::vector<int> RandomDivideNum(int All, int DivideGroup);

    // --- animation and hit tests (screen points: pixels, top-left origin, y down; see Input.hpp) ---------
    // Plays StateName on layer Layer from normalised time timeOffset (cross-fading over FadeTime, a share
    // of the current state's length, when FadeTime > 0), applies it at once and returns the state's
    // length in seconds. With CanRepeal false a state that is already current is not restarted (its
    // length is returned). No animator: logs "没有Animatro" and returns 0.
    float PlayAnimation(platform::Animator* animator, std::string_view StateName, float timeOffset = 0.0f,
                        float FadeTime = 0.0f, int Layer = 0, bool CanRepeal = true);
    // True when a UI element (a raycast target of any canvas) lies under the screen point.
    bool ScenePosOnUI(glm::vec2 ScenePos);
    // The object of the first collider under the pointer, along the main camera's ray (no distance limit,
    // triggers included); nullptr when the pointer is over the UI, no collider is hit or there is no main
    // camera.
    platform::GameObject* ClickObj();
    // The direction of the camera's ray under a screen point: the camera's forward vector when it is
    // orthographic, else the near-plane point minus the camera's position (not normalised).
    glm::vec3 GetCameraDir(const platform::Camera& camera, glm::vec2 ScenePos);
    // Where the camera's ray under a screen point meets the horizontal plane at height Y.
    glm::vec3 GetClickPos(glm::vec2 ScenePos, const platform::Camera& m_camera, float Y);

    // --- pool -------------------------------------------------------------------------------------------
    // Returns the object to the pool (ObjectPool::Recycle(o, false)) and clears the caller's pointer;
    // nothing when it is already null.
    void Recycle(platform::GameObject*& o);
};
