#pragma once
// Answers of the product-information service as the quick datasheet asks for them: the top
// features of a product and their attributes (feature 0 has three values, the others one).
#include <QByteArray>
#include <nlohmann/json.hpp>
#include <string>

namespace zembrix::test {

using Json = nlohmann::json;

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

inline QByteArray Attributes(int count, const std::string& labelPrefix = "Label ") {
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
        const int values = i == 0 ? 3 : 1;
        for (int v = 0; v < values; ++v)
            nodes.push_back(
                {{"attributeValueMax", nullptr},
                 {"attributeValue", nullptr},
                 {"attributeValueSequence", v},
                 {"classificationCharacteristic", characteristic},
                 {"classificationValue",
                  {{"id", v},
                   {"uniqueName", "v"},
                   {"languageSpecific",
                    {{"nodes", Json::array({{{"language", "EN"}, {"value", "v" + std::to_string(v)}}})}}}}},
                 {"deviantUnit", nullptr},
                 {"deviantUnitMax", nullptr}});
    }
    return Dump({{"data",
                  {{"article",
                    {{"attributes",
                      {{"nodes", nodes}, {"pageInfo", {{"hasNextPage", false}, {"endCursor", ""}}}}}}}}}});
}

} // namespace zembrix::test
