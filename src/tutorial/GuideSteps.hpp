// GuideSteps: the five steps of the guided first level, in the order they run.
#pragma once

#include "frame/BroadcastCallBack.hpp"
#include "tutorial/GuideStep.hpp"

#include <glm/vec3.hpp>

class SelectTrigger;

// 1. Tap the main screen's start button. Ends when the level-start dialog shows.
class GuideClickStartGame : public GuideStep {
public:
    static constexpr std::string_view CaptionText = "Tap Start to play your first level";
    [[nodiscard]] std::string_view Caption() const override { return CaptionText; }
    void Start() override;
    void Update() override;
    // Shows the blocker (the main screen takes no taps while the dialog opens).
    void End() override;
    bool CheckInput(SendType msg, int& plateIndex, int& FruitIndex) override;
};

// 2. Select the hint prop in the level-start dialog, then start. Ends when the dialog has closed and the
// level-start animation runs; the level then always has at least one hint prop.
class GuideClickEquipPropAndStartGame : public GuideStep {
public:
    static constexpr std::string_view CaptionText = "Take the hint into the level, then tap Start";
    [[nodiscard]] std::string_view Caption() const override { return CaptionText; }
    // The dialog's selection flag of the hint prop (borrowed from the dialog).
    const SelectTrigger* selectTrigger = nullptr;
    // The hand has moved on to the dialog's start button.
    bool justOne = false;

    void Start() override;
    void Update() override;
    bool CheckInput(SendType msg, int& plateIndex, int& FruitIndex) override;
};

// The two guided drags: the hand glides from From to To once a second; only the guided fruit can be
// picked up, and a release anywhere but on its own slot or the target counts as off the board.
class GuideDragStep : public GuideStep {
public:
    float lerpValue = 0.0f;
    glm::vec3 From{0.0f};
    glm::vec3 To{0.0f};

    void Update() override;
    bool CheckInput(SendType msg, int& plateIndex, int& FruitIndex) override;

protected:
    GuideDragStep(int fromPlate, int fromSlot, int toPlate, int toSlot);
    // From and To from the plate views' slot anchors.
    void TakePositions();

private:
    int m_fromPlate;
    int m_fromSlot;
    int m_toPlate;
    int m_toSlot;
};

// 3. Drag the fourth fruit from plate 1 slot 0 onto plate 0 slot 3. Begins while the level-start
// animation still runs: the guide window comes back 1.7 s later, after the switch to the level. Ends
// with the box (FruitBoxStart) or when the target slot holds a fruit.
class GuideDrag : public GuideDragStep {
public:
    static constexpr std::string_view CaptionText = "Drag the apple onto the plate with three apples";
    [[nodiscard]] std::string_view Caption() const override { return CaptionText; }
    static constexpr float ShowDelay = 1.7f;
    // The box message that ends the step may still be on its way to others: the unsubscribe waits.
    static constexpr float UnsubscribeDelay = 0.5f;

    GuideDrag() : GuideDragStep(1, 0, 0, 3) {}
    void Start() override;
    void End() override;
    void OnFruitBoxStart(BroadcastPayload& objs);

private:
    // The delayed return of the guide window, held until the level runs.
    void ShowWhenInLevel();
};

// 4. Drag the fruit from plate 3 slot 0 onto plate 1 slot 0.
class GuideDrag2 : public GuideDragStep {
public:
    static constexpr std::string_view CaptionText = "Now drag the grapes into the free slot";
    [[nodiscard]] std::string_view Caption() const override { return CaptionText; }
    GuideDrag2() : GuideDragStep(3, 0, 1, 0) {}
    void Start() override;
    void End() override;
};

// 5. Use the hint prop. Ends when it is used, or when the props window opens (no hint was left).
class GuideUseProp : public GuideStep {
public:
    static constexpr std::string_view CaptionText = "Use the hint: it packs four alike at once";
    [[nodiscard]] std::string_view Caption() const override { return CaptionText; }
    static constexpr float UnsubscribeDelay = 0.5f;

    void Start() override;
    void Update() override;
    void End() override;
    bool CheckInput(SendType msg, int& plateIndex, int& FruitIndex) override;
    void OnUseProp(BroadcastPayload& objs);
};
