// The three props and their names, which are also their keys in the preferences store.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

enum class PropType : int32_t {
    Prompt = 0,   // hint: packs four fruits of one kind at once
    Freeze = 1,   // stops the level clock for ten seconds
    Reorder = 2,  // shuffles every fruit on the board and in the truck queue
};

// The enumeration name ("Prompt", "Freeze", "Reorder"); LocalSave uses it as the key of an object key.
constexpr std::string_view Name(PropType type) {
    switch (type) {
        case PropType::Prompt:
            return "Prompt";
        case PropType::Freeze:
            return "Freeze";
        case PropType::Reorder:
            return "Reorder";
    }
    return "Unknown";
}

inline constexpr std::array<PropType, 3> kAllPropTypes = {PropType::Prompt, PropType::Freeze,
                                                          PropType::Reorder};

// Every value in declaration order, found by PropCtr through argument-dependent lookup.
constexpr std::span<const PropType> EnumValues(PropType) {
    return kAllPropTypes;
}
