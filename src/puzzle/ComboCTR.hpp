// The combo tracker: boxes made in quick succession and the pay rate they earn.
#pragma once

// Owned by GameMgr for the whole run. All zeros (rate 0) until the first ReCalCombo at the start of an
// attempt.
class ComboCTR {
public:
    // Boxes in the current chain.
    int Combo = 0;
    // Seconds left in the current combo window.
    float ComboTime = 0.0f;

    // Length of the current window, seconds.
    float MaxTime() const { return maxTime; }
    float ComboRate() const { return comboRate; }

    // Called after a box's pay has been computed, so that pay used the rate of the boxes before it.
    void ComboAdd();
    // The window after the combo-th box: 15 s shrinking by half a second per box, never below 4 s.
    static float GetMaxTime(int combo);
    float GetComboRate() const;
    // The per-frame step: runs the window down by the frame time and ends the chain when it is out.
    void Update();
    void ReCalCombo();
    // A continued level's chain: its boxes and the seconds left in its window.
    void Restore(int combo, float seconds);

private:
    float maxTime = 0.0f;
    float comboRate = 0.0f;
};
