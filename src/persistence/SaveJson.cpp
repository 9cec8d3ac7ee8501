// Number range checks and the float-to-decimal rule of SaveJson.
#include "persistence/SaveJson.hpp"

#include <fmt/format.h>

#include <cfloat>
#include <climits>
#include <cmath>

void SaveJson::Read(const Json& json, int& out) {
    if (json.is_number_unsigned()) {
        auto value = json.get<uint64_t>();
        if (value <= static_cast<uint64_t>(INT_MAX)) {
            out = static_cast<int>(value);
            return;
        }
    } else if (json.is_number_integer()) {
        auto value = json.get<int64_t>();
        if (value >= INT_MIN && value <= INT_MAX) {
            out = static_cast<int>(value);
            return;
        }
    } else if (json.is_number_float()) {
        // A whole number written with a fraction or exponent ("3.0", "1e2") still counts.
        auto value = json.get<double>();
        if (std::isfinite(value) && std::trunc(value) == value && value >= INT_MIN && value <= INT_MAX) {
            out = static_cast<int>(value);
            return;
        }
    } else {
        throw JsonShapeError(std::string("expected an int, found ") + json.type_name());
    }
    throw JsonShapeError("the number " + json.dump() + " is no 32-bit int");
}

void SaveJson::Read(const Json& json, float& out) {
    double value = 0.0;
    Read(json, value);
    if (std::fabs(value) > static_cast<double>(FLT_MAX)) {
        throw JsonShapeError("the number " + json.dump() + " is out of the float range");
    }
    out = static_cast<float>(value);
}

void SaveJson::Read(const Json& json, double& out) {
    if (!json.is_number()) {
        throw JsonShapeError(std::string("expected a number, found ") + json.type_name());
    }
    auto value = json.get<double>();
    if (!std::isfinite(value)) {
        throw JsonShapeError("the number is not finite");
    }
    out = value;
}

void SaveJson::Read(const Json& json, bool& out) {
    if (!json.is_boolean()) {
        throw JsonShapeError(std::string("expected true or false, found ") + json.type_name());
    }
    out = json.get<bool>();
}

void SaveJson::Read(const Json& json, std::string& out) {
    if (!json.is_string()) {
        throw JsonShapeError(std::string("expected a string, found ") + json.type_name());
    }
    out = json.get_ref<const std::string&>();
}

SaveJson::Json SaveJson::Write(float value) {
    if (!std::isfinite(value)) {
        return static_cast<double>(value);  // written as null, as JSON has no such numbers
    }
    // The double nearest to the float's shortest decimal text, which the writer prints as that text.
    // (Parsed by the JSON reader rather than from_chars, which not every standard library has for
    // floating point.)
    return Json::parse(fmt::format("{}", value)).get<double>();
}

std::string SaveJson::Dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}
