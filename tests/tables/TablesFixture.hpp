// Test fixture of the table tests: a throw-away asset root holding only the tables a test writes.
#pragma once

#include "platform/resources/Resources.hpp"
#include "support/TestSupport.hpp"
#include "tables/RefDataMgr.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class TablesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_root.Path() / "refdata");
        platform::Resources::SetRoot(m_root.Path());
        RefDataMgr::ClearAll();
    }
    void TearDown() override {
        RefDataMgr::ClearAll();
        platform::Resources::SetRoot(testsupport::AssetRoot());
    }

    // Writes the table resource "refdata/" + name byte for byte.
    void WriteTable(std::string_view name, std::string_view text) {
        std::ofstream out(m_root.Path() / "refdata" / (std::string(name) + ".txt"), std::ios::binary);
        out << text;
    }

private:
    testsupport::TempDir m_root;
};
