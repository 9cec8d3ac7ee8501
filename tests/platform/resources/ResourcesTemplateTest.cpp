// Resources::LoadTemplate: file look-up under the asset root, the cache, and what is (not) logged.
#include "platform/resources/Resources.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Template.hpp"
#include "platform/resources/TemplateFields.hpp"
#include "support/TestSupport.hpp"

using platform::Resources;

namespace {

// Smallest component a template can hold: its one number shows whether a field got from the JSON
// into the built tree.
class Tag : public platform::Cloneable<Tag> {
public:
    int value = 0;
};

// The asset root and the component registry are shared by the whole process, so whatever SetUp
// changes there TearDown has to undo, or later tests would see it.
class ResourcesTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be read before SetRoot replaces it; TearDown puts it back.
        m_previousRoot = Resources::Root();
        Resources::SetRoot(assets.Path());
        std::filesystem::create_directories(assets.Path() / "templates");
        platform::ComponentRegistry::Global().Register<Tag>("ResourcesTestTag",
                                                            [](platform::TemplateFields& f) {
                                                                auto tag = std::make_unique<Tag>();
                                                                // The string "x" in the bad-file test fails here,
                                                                // which is what turns that load into null plus a log
                                                                // entry.
                                                                tag->value = f.Require<int>("value");
                                                                return tag;
                                                            });
    }
    void TearDown() override {
        platform::ComponentRegistry::Global().Remove("ResourcesTestTag");
        Resources::SetRoot(m_previousRoot);
    }
    // Replaces a file that is already there. The folder must exist, since ofstream creates none
    // and a failed open would go unnoticed.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(assets.Path() / relative) << text;
    }

    // Each test gets its own fixture and so its own folder, which outlasts TearDown.
    testsupport::TempDir assets;

private:
    std::filesystem::path m_previousRoot;
};

TEST_F(ResourcesTemplates, LoadsOnceAndServesTheCachedTemplate) {
    Write("templates/Box.json",
          R"({"name": "Box", "components": [{"type": "ResourcesTestTag", "value": 4}]})");
    const platform::Template* first = Resources::LoadTemplate("templates/Box");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Root().GetComponent<Tag>()->value, 4);
    EXPECT_EQ(first->Path(), "templates/Box");

    // A changed file is not read again: the cached tree is returned.
    Write("templates/Box.json", R"({"name": "Changed"})");
    // Comparing pointers proves it is the same tree; a second read would have given the name
    // "Changed".
    EXPECT_EQ(Resources::LoadTemplate("templates/Box"), first);
    // From here on only the newly loaded pointer is used, not first.
    Resources::ClearTemplates();
    const platform::Template* reloaded = Resources::LoadTemplate("templates/Box");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->Name(), "Changed");
}

TEST_F(ResourcesTemplates, MissingFileIsNothingAndSilent) {
    platform::LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("templates/Nope"), nullptr);
    // A name climbing out of the root gives the same silent null.
    EXPECT_EQ(Resources::LoadTemplate("../outside"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourcesTemplates, BadFileNamesItselfAndIsRetriedEachTime) {
    Write("templates/Bad.json",
          R"({"name": "Bad", "components": [{"type": "ResourcesTestTag", "value": "x"}]})");
    platform::LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("templates/Bad"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("templates/Bad"), nullptr);
    // Two loads, two entries: a failure is not cached, unlike a success.
    EXPECT_EQ(log.Count("templates/Bad.json: /components/0/value: expected integer"), 2u);
}

}  // namespace
