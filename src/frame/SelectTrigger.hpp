// SelectTrigger: an on/off mark, used to show a prop as chosen in the level-start window.
#pragma once

class SelectTrigger {
public:
    bool isSelect = false;

    [[nodiscard]] bool IsSelect() const { return isSelect; }
    void Switch() { isSelect = !isSelect; }
    void Switch(bool isOpen) { isSelect = isOpen; }
};
