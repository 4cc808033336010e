/*
 * Builds JSON answers as UTF-8 bytes, shaped as a product-information service nests them under
 * data and article. The two builders pair up by naming: both call feature i "F" plus i and give it
 * i as its rank, so the same count passed to each yields lists that fit together. One lists the
 * names of the features, the other one entry per attribute value, and both end in the shared
 * serialising helper. Nothing is kept between calls.
 */
#pragma once
// Answers of the product-information service as the quick datasheet asks for them: the top
// features of a product and their attributes (feature 0 has three values, "v0" to "v2" unless
// given, the others one).
#include <QByteArray>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zembrix::test {

using Json = nlohmann::json;

// The library's dump() throws on a string that is not valid UTF-8, so labels, values and cursors
// must come in that encoding.
inline QByteArray Dump(const Json& json) {
    return QByteArray::fromStdString(json.dump());
}

inline QByteArray TopFeatures(int count) {
    Json nodes = Json::array();
    for (int i = 0; i < count; ++i)
        nodes.push_back({{"sorting", i}, {"uniqueName", "F" + std::to_string(i)}});
    return Dump(
        {{"data",
          {{"article",
            {{"products",
              {{"nodes", Json::array({{{"product", {{"topAttributes", {{"nodes", nodes}}}}}}})}}}}}}}});
}

// `nextCursor` not empty: the answer is one page of more, the next one asked with that cursor.
inline QByteArray Attributes(int count, const std::string& labelPrefix = "Label ",
                             const std::vector<std::string>& firstValues = {},
                             const std::string& nextCursor = {}) {
    Json nodes = Json::array();
    for (int i = 0; i < count; ++i) {
        const std::string name = "F" + std::to_string(i);
        const Json characteristic = {
            {"name", name},
            {"order", i},
            {"dataType", "STRING"},
            {"multiValued", false},
            {"baseUnitId", nullptr},
            {"languageSpecific",
             {{"nodes", Json::array({{{"language", "EN"}, {"longText", labelPrefix + name}}})}}}};
        // An empty `firstValues` counts as not given. With count 2 it makes four nodes, F0 with
        // sequences 0, 1, 2 and F1 with 0; two given values make three.
        const int values = i == 0 ? (firstValues.empty() ? 3 : int(firstValues.size())) : 1;
        // Values are not nested under their feature: each is a node of its own that repeats the
        // whole characteristic, so a reader has to group them by name.
        for (int v = 0; v < values; ++v)
            nodes.push_back({{"attributeValueMax", nullptr},
                             {"attributeValue", nullptr},
                             {"attributeValueSequence", v},
                             {"classificationCharacteristic", characteristic},
                             {"classificationValue",
                              {{"id", v},
                               {"uniqueName", "v"},
                               {"languageSpecific",
                                {{"nodes", Json::array({{{"language", "EN"},
                                                         {"value", i == 0 && !firstValues.empty()
                                                                       ? firstValues[size_t(v)]
                                                                       : "v" + std::to_string(v)}}})}}}}},
                             {"deviantUnit", nullptr},
                             {"deviantUnitMax", nullptr}});
    }
    return Dump(
        {{"data",
          {{"article",
            {{"attributes",
              {{"nodes", nodes},
               {"pageInfo", {{"hasNextPage", !nextCursor.empty()}, {"endCursor", nextCursor}}}}}}}}}});
}

} // namespace zembrix::test
