#pragma once
// The demo catalogue: a deterministic, self-consistent catalogue of product families with
// regional assortments, a product tree, accessory relations, phased-out products and
// designations in every language block, written in the program's own column formats.
#include "demo_texts.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <vector>

namespace zembrix::demo {

// A small deterministic random generator (SplitMix64), the same on every platform.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= result < n
    int Below(int n) { return n <= 0 ? 0 : int(Next() % uint64_t(n)); }
    bool Chance(double p) { return double(Next() >> 11) * (1.0 / 9007199254740992.0) < p; }
    template <typename T> void Shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[size_t(Below(int(i)))]);
    }

private:
    uint64_t state_;
};

struct Family {
    QString code;
    int category = 0;
    std::vector<int> variants;       // indices into Variants(category's set)
    std::vector<int> groups;         // per variant: index into DemoCatalogue::groups
    std::vector<QString> pictureIds; // per size bucket
    std::vector<QString> symbolIds;  // per variant; empty texts when the category has none
    QString placeholder;             // stroke placeholder of its "X" articles
    bool variantLevel = false;       // the tree splits its sizes by variant
    bool hasStroke = false;          // it has "X" articles
    unsigned regionMask = 0xFF;      // bit i: sold in region list i (order of RangeRegionNames)
    std::vector<QString> sizesUsed;
};

struct Article {
    QString partNo;
    QString type;
    QString kind;
    QString packingUnit;
    QString pictureId;
    QString symbolId;
    QString accessoryLinks;
    QString xMin, xMax;
    int family = 0;
    int sizeIndex = 0;
    int variantPos = 0;
    int group = 0;
    int sortNo = 0;
    std::array<int, 5> tree{};
};

struct Group {
    int id = 0;
    int family = 0;
    int variantPos = 0;
};

struct TreeNode {
    int id = 0;
    int parent = 0;
    bool flag = true;
    QString shopId;
    QString pictureId;
    std::array<QString, LangCount> caption;
};

struct DemoCatalogue {
    std::vector<Family> families;
    std::vector<Group> groups;                 // in the order of "BNN_ID"
    std::vector<Article> articles;             // in the order of "PARTNO_"
    std::vector<TreeNode> nodes;               // parents before children, root first
    QStringList accessoryLinks;                // "group,partno,..." lines
    std::array<QStringList, 8> regionArticles; // RangeRegionNames order
    std::array<QStringList, 8> coreRanges;     // RegionNames order
    QStringList outdated;                      // "partno;type;English designation"
    QStringList drillTemplates, identCodeTool, relDatasheets, outdatedCad, appPortal, twoLineIdentCodes;

    QString Designation(int group, Lang lang) const;
};

// Builds the demo with `articleCount` articles and `outdatedCount` phased-out products.
DemoCatalogue BuildDemoCatalogue(int articleCount, int outdatedCount, uint64_t seed);

// Writes every column into `folder` (created when missing). False with a message on failure.
bool WriteColumns(const DemoCatalogue& demo, const QString& folder, QString* error);

} // namespace zembrix::demo
