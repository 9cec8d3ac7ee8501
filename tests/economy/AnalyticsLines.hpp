// Reads back the local analytics file line by line, failing the test on any line that is not one event
// object of exactly the four members, in order.
#pragma once

#include "platform/services/AnalyticsSink.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace analyticstest {

struct Line {
    std::string time;
    std::string service;
    std::string kind;
    std::string event;
};

inline std::vector<Line> ReadLines(const std::filesystem::path& folder) {
    std::vector<Line> lines;
    const std::string bytes = testsupport::ReadRaw(folder / std::string(platform::AnalyticsSink::FileName));
    if (!bytes.empty()) {
        EXPECT_EQ(bytes.back(), '\n') << "every line is complete";
    }
    std::istringstream in(bytes);
    std::string text;
    while (std::getline(in, text)) {
        const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            ADD_FAILURE() << "not a JSON object: " << text;
            continue;
        }
        std::vector<std::string> keys;
        for (const auto& item : json.items()) {
            keys.push_back(item.key());
        }
        EXPECT_EQ(keys, (std::vector<std::string>{"time", "service", "kind", "event"})) << text;
        Line line;
        line.time = json.value("time", "");
        line.service = json.value("service", "");
        line.kind = json.value("kind", "");
        line.event = json.value("event", "");
        lines.push_back(line);
    }
    return lines;
}

// Only the event identifiers, in order.
inline std::vector<std::string> Events(const std::filesystem::path& folder) {
    std::vector<std::string> events;
    for (const Line& line : ReadLines(folder)) {
        events.push_back(line.event);
    }
    return events;
}

}  // namespace analyticstest
