// Language rows for the localisation tests: a small "language" table loaded through the real loader from
// a throw-away asset root (not the shipped one).
#pragma once

#include "platform/resources/Resources.hpp"
#include "support/TestSupport.hpp"
#include "tables/RefDataMgr.hpp"
#include "tables/RefLanguage.hpp"

#include <filesystem>
#include <fstream>
#include <string>

// "Hello" holds each column's own name, so the column in use shows in the text; "Win {0}" has a simplified
// Chinese and a German text with an argument. Rows live while the object does.
class LanguageTestRows {
public:
    LanguageTestRows() {
        std::filesystem::create_directories(m_root.Path() / "refdata");
        std::ofstream out(m_root.Path() / "refdata" / "language.txt", std::ios::binary);
        out << "texts\nKey\tCN\tDE\tES\tFR\tID\tIT\tJA\tKO\tPT\tRU\tTH\tTR\tVI\tZH_TW\n"
            << "Hello\tCN\tDE\tES\tFR\tID\tIT\tJA\tKO\tPT\tRU\tTH\tTR\tVI\tZH_TW\n"
            << "Win {0}\t赢了{0}金币\t{0} gewonnen\n";
        out.close();
        RefDataMgr::ClearAll();
        platform::Resources::SetRoot(m_root.Path());
        RefDataMgr::Instance().LoadGeneric<RefLanguage, std::string>(RefLanguage::cacheMap);
        platform::Resources::SetRoot(testsupport::AssetRoot());
    }
    ~LanguageTestRows() { RefDataMgr::ClearAll(); }
    LanguageTestRows(const LanguageTestRows&) = delete;
    LanguageTestRows& operator=(const LanguageTestRows&) = delete;

private:
    testsupport::TempDir m_root;
};
