/*
 * Checks how the two wrapper forms travel through JSON: the two-type form as separate key and
 * value lists, the one-type form as a single "target" list. Reading is strict about shape but
 * lenient about lists of unequal length.
 */
#include "persistence/Serialization.hpp"

#include <gtest/gtest.h>

#include <string>

using Json = SaveJson::Json;

TEST(Serialization, DictionaryTravelsAsParallelKeyAndValueLists) {
    Serialization<std::string, int> wrapper(std::map<std::string, int>{{"a", 1}, {"b", 2}});
    EXPECT_EQ(SaveJson::Dump(SaveJson::Write(wrapper)), R"({"keys":["a","b"],"values":[1,2]})");
}

TEST(Serialization, DictionaryIsRebuiltFromThePairsBothListsHave) {
    struct Case {
        const char* json;
        std::map<std::string, int> expected;
    };
    // Pairs stop at the shorter list, a repeated key keeps its first value, and a missing list
    // counts as empty.
    const Case cases[] = {
        {R"({"keys":["a","b","c"],"values":[1,2]})", {{"a", 1}, {"b", 2}}},
        {R"({"keys":["a"],"values":[1,2,3]})", {{"a", 1}}},
        {R"({"keys":["a","a"],"values":[1,2]})", {{"a", 1}}},
        {R"({"values":[1]})", {}},
        {"{}", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Serialization<std::string, int> wrapper;
        // The leftover entry must vanish, which proves that reading replaces the old contents.
        wrapper.target["stale"] = 9;
        SaveJson::Read(Json::parse(c.json), wrapper);
        EXPECT_EQ(wrapper.ToDictionary(), c.expected);
    }
}

TEST(Serialization, ListWrapperReadsTargetAndRejectsWrongShapes) {
    Serialization<int> wrapper;
    SaveJson::Read(Json::parse(R"({"target":[4,5]})"), wrapper);
    EXPECT_EQ(wrapper.ToList(), (std::vector<int>{4, 5}));
    EXPECT_THROW(SaveJson::Read(Json::parse(R"({"target":{"a":1}})"), wrapper), JsonShapeError);
    EXPECT_THROW(SaveJson::Read(Json::parse("[4,5]"), wrapper), JsonShapeError);
}
