#pragma once
// Reading the scene content's JSON: a file read whole, and fields read with
// their place in the file named in every error. Shared by the content loaders.
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/content/content.h"

namespace app::content::json_read {

using nlohmann::json;

inline json read_json(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ContentError("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw ContentError(path + " is not a JSON object");
    return doc;
}

// A JSON number a float can hold: a larger one would become infinity in the scene.
inline bool is_float(const json& v) {
    return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// Reads fields with their place in the file named in every error.
struct Reader {
    std::string where;

    const json& at(const json& j, const char* key) const {
        if (!j.is_object() || !j.contains(key))
            throw ContentError(where + ": missing \"" + key + "\"");
        return j.at(key);
    }
    float number(const json& j, const char* key) const {
        const json& v = at(j, key);
        if (!v.is_number() || !std::isfinite(v.get<double>()))
            throw ContentError(where + ": \"" + key + "\" is not a number");
        if (!is_float(v)) throw ContentError(where + ": \"" + key + "\" is out of range");
        return v.get<float>();
    }
    // Counts, indices and prices: a float outside int's range has no int to become.
    int whole(const json& j, const char* key) const {
        const float v = number(j, key);
        if (!(v >= -2147483648.0f && v < 2147483648.0f))
            throw ContentError(where + ": \"" + key + "\" is out of range");
        return static_cast<int>(v);
    }
    bool flag_or(const json& j, const char* key, bool fallback) const {
        if (!j.contains(key)) return fallback;
        const json& v = j.at(key);
        if (!v.is_boolean()) throw ContentError(where + ": \"" + key + "\" is not true or false");
        return v.get<bool>();
    }
    float number_or(const json& j, const char* key, float fallback) const {
        return j.contains(key) ? number(j, key) : fallback;
    }
    std::string text(const json& j, const char* key) const {
        const json& v = at(j, key);
        if (!v.is_string()) throw ContentError(where + ": \"" + key + "\" is not a text");
        return v.get<std::string>();
    }
    Point point(const json& v, const std::string& what) const {
        if (!v.is_array() || v.size() != 2 || !is_float(v[0]) || !is_float(v[1]))
            throw ContentError(where + ": " + what + " is not a point [x, z]");
        return {v[0].get<float>(), v[1].get<float>()};
    }
    std::vector<Point> points(const json& j, const char* key, size_t at_least) const {
        const json& v = at(j, key);
        if (!v.is_array() || v.size() < at_least)
            throw ContentError(where + ": \"" + key + "\" needs at least " +
                               std::to_string(at_least) + " points");
        std::vector<Point> out;
        for (size_t i = 0; i < v.size(); ++i)
            out.push_back(point(v[i], std::string(key) + "[" + std::to_string(i) + "]"));
        return out;
    }
};


}  // namespace app::content::json_read
