// Switches the process to German number conventions (',' decimal point, '.' groups) for one test, and back.
#pragma once

#include <clocale>
#include <locale>
#include <string>

// Two switches: the C++ global locale always (a numpunct facet of our own, so no installed locale is
// needed), and the C locale when "de_DE.UTF-8" is installed (CLocaleActive tells).
class LocaleGuard {
public:
    LocaleGuard()
        : m_previousGlobal(std::locale::global(std::locale(std::locale::classic(), new CommaDecimals))) {
        const char* current = std::setlocale(LC_ALL, nullptr);
        m_previousC = current != nullptr ? current : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                m_cActive = true;
                break;
            }
        }
    }
    ~LocaleGuard() {
        std::setlocale(LC_ALL, m_previousC.c_str());
        std::locale::global(m_previousGlobal);
    }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

    [[nodiscard]] bool CLocaleActive() const { return m_cActive; }

private:
    struct CommaDecimals : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };

    std::locale m_previousGlobal;
    std::string m_previousC;
    bool m_cActive = false;
};
