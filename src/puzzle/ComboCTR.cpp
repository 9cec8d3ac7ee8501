// The combo tracker: boxes made in quick succession and the pay rate they earn.
#include "puzzle/ComboCTR.hpp"

#include "platform/core/Time.hpp"

#include <algorithm>
#include <cmath>

void ComboCTR::ComboAdd() {
    // Raised first: the window and the rate below both depend on the new count.
    Combo += 1;
    maxTime = GetMaxTime(Combo);
    ComboTime = maxTime;
    comboRate = GetComboRate();
}

float ComboCTR::GetMaxTime(int combo) {
    // Combo 1 gives 14.5 s; the 4 s floor is reached at combo 22.
    return std::clamp(15.0f - 0.5f * static_cast<float>(combo), 4.0f, 15.0f);
}

float ComboCTR::GetComboRate() const {
    // The rate steps up at square numbers: 1 to 3 boxes give 1.5, 4 to 8 give 2.0.
    return std::floor(std::sqrt(static_cast<float>(Combo))) * 0.5f + 1.0f;
}

void ComboCTR::Update() {
    if (Combo == 0) {
        return;
    }
    ComboTime -= platform::Time::DeltaTime();
    if (ComboTime <= 0.0f) {
        ReCalCombo();
    }
}

void ComboCTR::Restore(int combo, float seconds) {
    ReCalCombo();
    if (combo > 0) {
        Combo = combo;
        maxTime = GetMaxTime(combo);
        // Zero or negative seconds end the restored chain at the next Update.
        ComboTime = std::min(seconds, maxTime);
        comboRate = GetComboRate();
    }
}

void ComboCTR::ReCalCombo() {
    Combo = 0;
    maxTime = 15.0f;
    ComboTime = 0.0f;
    comboRate = 1.0f;
}
