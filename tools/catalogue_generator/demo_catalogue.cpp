/*
 * Builds an invented product catalogue in memory from a seeded random generator. Families come
 * first; product groups, pictures, symbols, articles, accessory relations, the product tree, the
 * regional lists and the phased-out products follow in that order, building on what earlier stages
 * left. The stages point at each other by position, so families, groups and relations are only
 * appended, and articles are sorted by part number once nothing uses their positions any more. All
 * draws share one generator, so adding, dropping or moving one changes the later results.
 */
#include "demo_catalogue.h"

#include "core/catalogue/catalogue_fixed_data.h"

#include <QDir>
#include <QSet>
#include <algorithm>
#include <map>
#include <set>

namespace zembrix::demo {

namespace {

// How the type codes of a shape are made. Ordinary shapes: FAM-size-second-third+variant;
// valves FAM-function-size-second-third. `strokeSlot` 1: the second part is the stroke, which
// an "X" article holds open with a placeholder; 2: the third part is a stroke that ends the
// code (FAM-second-size+variant-stroke), which an "X" article leaves open after the last "-".
struct ShapeSpec {
    // Combo and Article::sizeIndex hold positions in these lists, not the words, so inserting or
    // moving a word changes what KindOf, StrokeLimits and the picture choice single out: KindOf
    // means ZR by position 2 of the axis seconds and IS by position 3 of the gripper thirds.
    std::vector<QString> sizes, seconds, thirds;
    int strokeSlot = 0;
};

std::vector<QString> Words(const char* list) {
    std::vector<QString> words;
    for (const QString& w : QString::fromUtf8(list).split(u' ', Qt::SkipEmptyParts))
        words.push_back(w);
    return words;
}

// The table is built at the first call and lives until the program ends, so callers may keep the
// reference. A shape without an entry makes at() throw.
const ShapeSpec& Spec(Shape shape) {
    static const std::map<Shape, ShapeSpec> specs = {
        {Shape::Cylinder,
         {Words("8 10 12 16 20 25 32 40 50 63 80 100 125"),
          Words("10 15 20 25 30 40 50 60 80 100 125 150 160 200 250 300 320 400 500"),
          Words("A P-A PPV-A PPS-A PPV-A-S2"), 1}},
        {Shape::Rodless,
         {Words("16 18 25 32 40 50 63"), Words("PPV GF KF HD"),
          Words("100 200 300 400 500 600 700 800 900 1000 1200 1500 2000"), 2}},
        {Shape::Rotary, {Words("6 10 16 25 32 40 63"), Words("90 180 270"), Words("P-A PPV-A R"), 0}},
        {Shape::Valve,
         {Words("M5 M7 1/8 1/4 3/8 1/2"), Words("EX ZX SA MS"), Words("24DC 110AC 230AC 12DC"), 0}},
        {Shape::Terminal,
         {Words("10 14 18 26"), Words("FB MP IO EP PN EC"), Words("4 6 8 10 12 16 20 24 32"), 0}},
        {Shape::Fitting,
         {Words("M5 M7 G1/8 G1/4 G3/8 G1/2 R1/8 R1/4 R3/8"), Words("3 4 6 8 10 12 16"), Words("S L T X Y V"),
          0}},
        {Shape::Regulator,
         {Words("M5 G1/8 G1/4 G3/8 G1/2 G3/4 G1"), Words("D2 D4 D6 D10 D16"), Words("MG MS MO A B"), 0}},
        {Shape::Tubing, {Words("3 4 6 8 10 12 16"), Words("BL SW RT GN NT GE"), Words("25 50 100 250"), 0}},
        {Shape::Cable, {Words("M8 M12 M5"), Words("3 4 5 8"), Words("2.5 5 10 15 25"), 0}},
        {Shape::Sensor, {Words("M8 M12 T C G1/4"), Words("PNP NPN IO"), Words("NO NC 2.5 5 K"), 0}},
        {Shape::Gripper, {Words("10 16 20 25 32 40 50 64"), Words("2 4 6 8 12 16"), Words("A G S IS"), 0}},
        {Shape::Vacuum, {Words("05 07 10 14 20 30"), Words("H L HS LS"), Words("Q4 Q6 G1/8 G1/4"), 0}},
        {Shape::Axis,
         {Words("25 32 45 60 70 80 120"), Words("TB SB ZR"),
          Words("100 200 300 400 500 600 800 1000 1200 1500 2000 2500 3000"), 2}},
        {Shape::Motor, {Words("40 60 80 100 130"), Words("A B AB"), Words("0.1 0.2 0.4 0.75 1.0 1.5"), 0}},
        {Shape::Mount,
         {Words("8 10 12 16 20 25 32 40 50 63 80 100 125"), Words("S R3 V"), Words("1 2 3"), 0}},
    };
    return specs.at(shape);
}

const Category& CategoryOf(const Family& f) {
    return Categories()[size_t(f.category)];
}
// variantPos counts within the family, whose variants in turn hold positions in the category's
// set: with variants {0, 2, 5}, variantPos 1 gives entry 2 of the set.
const Variant& VariantOf(const Family& f, int variantPos) {
    return Variants(CategoryOf(f).variantSet)[size_t(f.variants[size_t(variantPos)])];
}

// One combination of a family's type-code parts.
struct Combo {
    // Positions in the ShapeSpec lists and in Family::variants; -1 stands for the stroke an "X"
    // article leaves out. Combinations fills the fields by position, so their order must stay.
    int size = 0, second = 0, third = 0, variantPos = 0, round = 0;
    bool x = false; // an "X" article: the stroke is left open
};

// For instance size 32, stroke 50, third part P-A and an empty variant code in family ABCD give
// ABCD-32-50-P-A with strokeSlot 1.
QString MakeType(const Family& f, const Combo& c) {
    const Category& category = CategoryOf(f);
    const ShapeSpec& spec = Spec(category.shape);
    const QString size = spec.sizes[size_t(c.size)];
    const QString variant = QString::fromLatin1(VariantOf(f, c.variantPos).code);
    // The first round adds nothing and round 1 adds -V2, so a combination used again gets another
    // type code.
    const QString round = c.round > 0 ? QStringLiteral("-V%1").arg(c.round + 1) : QString();
    const QString dash = QStringLiteral("-");
    switch (spec.strokeSlot) {
    case 1: {
        // With c.x set c.second is -1, so the placeholder must be chosen before the list is
        // indexed; strokeSlot 2 does the same for c.third.
        const QString stroke = c.x ? f.placeholder : spec.seconds[size_t(c.second)];
        return f.code + dash + size + dash + stroke + dash + spec.thirds[size_t(c.third)] + variant + round;
    }
    case 2:
        return f.code + dash + spec.seconds[size_t(c.second)] + dash + size + variant + round + dash +
               (c.x ? QString() : spec.thirds[size_t(c.third)]);
    default:
        if (category.shape == Shape::Valve)
            return f.code + dash + variant + dash + size + dash + spec.seconds[size_t(c.second)] + dash +
                   spec.thirds[size_t(c.third)] + round;
        return f.code + dash + size + dash + spec.seconds[size_t(c.second)] + dash +
               spec.thirds[size_t(c.third)] + variant + round;
    }
}

// Every combination of a family in type order: size, then the other parts; an "X" article
// leads each group of strokes.
std::vector<Combo> Combinations(const Family& f, int needed) {
    const ShapeSpec& spec = Spec(CategoryOf(f).shape);
    std::vector<Combo> combos;
    // Adds whole rounds until there are enough, so the result can be longer than needed and type
    // order starts again with each round. A gripper family with two variants has 8 * 6 * 4 * 2 =
    // 384 combinations a round; 500 articles take two rounds.
    for (int round = 0; int(combos.size()) < needed; ++round) {
        for (int s = 0; s < int(spec.sizes.size()); ++s) {
            if (spec.strokeSlot == 1) {
                for (int t = 0; t < int(spec.thirds.size()); ++t)
                    for (int v = 0; v < int(f.variants.size()); ++v) {
                        // The open-stroke article goes directly before its strokes; the sampling
                        // in BuildDemoCatalogue walks back from a stroke to find it.
                        if (f.hasStroke)
                            combos.push_back({s, -1, t, v, round, true});
                        for (int k = 0; k < int(spec.seconds.size()); ++k)
                            combos.push_back({s, k, t, v, round, false});
                    }
            } else if (spec.strokeSlot == 2) {
                for (int k = 0; k < int(spec.seconds.size()); ++k)
                    for (int v = 0; v < int(f.variants.size()); ++v) {
                        if (f.hasStroke)
                            combos.push_back({s, k, -1, v, round, true});
                        for (int t = 0; t < int(spec.thirds.size()); ++t)
                            combos.push_back({s, k, t, v, round, false});
                    }
            } else {
                for (int k = 0; k < int(spec.seconds.size()); ++k)
                    for (int t = 0; t < int(spec.thirds.size()); ++t)
                        for (int v = 0; v < int(f.variants.size()); ++v)
                            combos.push_back({s, k, t, v, round, false});
            }
        }
    }
    return combos;
}

// The open stroke is tested first, so it wins over the other marks: a ZR axis with an open stroke
// is "X", not "F". Ordinary articles get an empty kind.
QString KindOf(const Family& f, const Combo& c) {
    const Category& category = CategoryOf(f);
    if (c.x)
        return QStringLiteral("X");
    if (category.shape == Shape::Terminal || QLatin1String(category.key) == QLatin1String("motorcontroller"))
        return QStringLiteral("F");
    if (category.shape == Shape::Axis && c.second == 2)
        return QStringLiteral("F");
    if (category.shape == Shape::Gripper && c.third == 3)
        return QStringLiteral("XQJ");
    return {};
}

// Stroke limits of an "X" article ("." decimals, millimetres).
std::pair<QString, QString> StrokeLimits(const Family& f, const Combo& c) {
    const Shape shape = CategoryOf(f).shape;
    if (shape == Shape::Axis)
        return {QStringLiteral("1"), QStringLiteral("3000.5")};
    if (shape == Shape::Rodless)
        return {QStringLiteral("1"), QStringLiteral("5000")};
    if (QLatin1String(CategoryOf(f).key) == QLatin1String("shortstroke"))
        return {QStringLiteral("0.5"), QStringLiteral("25")};
    // What is left are cylinders: the first six sizes, 8 to 25, stop at 500 and those from 32 at
    // 2000.
    return {QStringLiteral("1"), c.size < 6 ? QStringLiteral("500") : QStringLiteral("2000")};
}

QString FamilyCode(Random& random, QSet<QString>& used) {
    for (;;) {
        QString code;
        for (int i = 0; i < 4; ++i)
            code += QChar(u'A' + random.Below(26));
        if (!used.contains(code)) {
            used.insert(code);
            return code;
        }
    }
}

QString PartNumber(Random& random, QSet<QString>& used) {
    for (;;) {
        // Four in ten numbers have 6 digits; the second draw, made only for the rest, gives 7
        // digits to seven in ten of those and 8 to the others, so about 40, 42 and 18 percent.
        const int digits = 6 + (random.Below(10) < 4 ? 0 : random.Below(10) < 7 ? 1 : 2);
        qint64 low = 1;
        for (int i = 1; i < digits; ++i)
            low *= 10;
        // For 6 digits low is 100000 and the remainder 0 to 899999, so the number stays within
        // 100000 to 999999 and has no leading zero.
        const QString number = QString::number(low + qint64(random.Next() % uint64_t(low * 9)));
        if (!used.contains(number)) {
            used.insert(number);
            return number;
        }
    }
}

// Compares as text, not as numbers: "1000000" comes before "200000".
void Sort(QStringList& list) {
    std::sort(list.begin(), list.end());
}

// The region lists in the order of the product ranges: DACH, EMEA, GCN, IN, NAM, NAS, SAM, SEA;
// the share of a family's articles that each sells.
constexpr double RegionShare[8] = {0.95, 0.9, 0.75, 0.6, 0.85, 0.7, 0.6, 0.7};
// Core-range lists are in RegionIndex order (EMEA, NAM, GCN, DACH, NAS, SEA, IN, SAM); the
// region list each of them draws from.
constexpr int CoreRangeRegionList[8] = {1, 4, 2, 0, 5, 7, 3, 6};

} // namespace

// The group is given by its position in groups, not by its four-digit id. Only families and groups
// are needed, so this works while the catalogue is still being built.
QString DemoCatalogue::Designation(int group, Lang lang) const {
    const Family& f = families[size_t(groups[size_t(group)].family)];
    return JoinDesignation(CategoryOf(f).name, VariantOf(f, groups[size_t(group)].variantPos).text, lang);
}

// articleCount covers the fixed articles too. It is a target: small values are raised so that each
// category gets at least one article, and families whose share rounds to nothing still get one.
DemoCatalogue BuildDemoCatalogue(int articleCount, int outdatedCount, uint64_t seed) {
    DemoCatalogue demo;
    Random random(seed);
    const auto& categories = Categories();
    const int categoryCount = int(categories.size());

    // --- Families: one of every category first, then weighted towards the drives and valves.
    const int fixedArticles = 3; // the start-up default and the two two-line ident-code articles
    const int generated = std::max(categoryCount, articleCount - fixedArticles);
    // One family for about 290 articles, rounded to the nearest: 9997 articles give (9997 + 145) /
    // 290 = 34, unless there are more categories than that.
    const int familyCount = std::max(categoryCount, (generated + 145) / 290);
    // TRXL is reserved so that no drawn code can equal it.
    QSet<QString> usedCodes{QStringLiteral("TRXL")};
    for (int i = 0; i < familyCount; ++i) {
        Family f;
        if (i < categoryCount) {
            f.category = i;
        } else {
            const int pick = random.Below(categoryCount + 12);
            f.category =
                pick < categoryCount ? pick : pick - categoryCount; // the first twelve twice as often
        }
        const Category& category = categories[size_t(f.category)];
        // The start-up article is placed in the TRXL family later, so Categories() must hold one
        // with the key "guided".
        f.code = QLatin1String(category.key) == QLatin1String("guided") && i < categoryCount
                     ? QStringLiteral("TRXL")
                     : FamilyCode(random, usedCodes);
        // The plain variant and one or more others.
        const int variantTotal = int(Variants(category.variantSet).size());
        // Takes one to all of the other variants, so a set needs at least two entries. With five,
        // shuffled to 3 1 4 2 and two taken, the family gets {0, 3, 1}, sorted {0, 1, 3}.
        std::vector<int> others;
        for (int v = 1; v < variantTotal; ++v)
            others.push_back(v);
        random.Shuffle(others);
        f.variants = {0};
        f.variants.insert(f.variants.end(), others.begin(),
                          others.begin() + 1 + random.Below(variantTotal - 1));
        // Sorting keeps the plain variant at position 0, where the fixed articles expect it.
        std::sort(f.variants.begin(), f.variants.end());
        const int strokeSlot = Spec(category.shape).strokeSlot;
        f.hasStroke = strokeSlot == 2 || (strokeSlot == 1 && random.Chance(0.8));
        static const char* placeholders[] = {"    ", " ", "…"};
        f.placeholder = QString::fromUtf8(placeholders[random.Below(3)]);
        f.variantLevel = random.Chance(0.1);
        if (random.Chance(0.15)) {
            // Some families are not sold everywhere: GCN, IN, NAS, SAM or SEA may lack them.
            static const int optional[] = {2, 3, 5, 6, 7};
            // Repeated draws may hit the same region, so one to three bits are cleared. The bits
            // follow the order of RegionShare: draws 0 and 3 take away bits 2 (GCN) and 6 (SAM).
            for (int k = 0, n = 1 + random.Below(3); k < n; ++k)
                f.regionMask &= ~(1u << optional[random.Below(5)]);
        }
        demo.families.push_back(f);
    }

    // --- Product groups: one per family and variant, ids of four digits.
    QSet<int> usedGroupIds;
    for (int fi = 0; fi < familyCount; ++fi) {
        Family& f = demo.families[size_t(fi)];
        for (int v = 0; v < int(f.variants.size()); ++v) {
            // An id already used is drawn again as long as any of the 9000 ids from 1000 to 9999
            // is free; after that repeats are accepted, or the loop would not end.
            int id;
            do
                id = 1000 + random.Below(9000);
            while (usedGroupIds.contains(id) && usedGroupIds.size() < 9000);
            usedGroupIds.insert(id);
            // groups runs parallel to variants, so variantPos is a position in both.
            f.groups.push_back(int(demo.groups.size()));
            demo.groups.push_back({id, fi, v});
        }
    }

    // --- Pictures per family and size third, symbols per family and variant.
    int nextPicture = 10001, nextSymbol = 101;
    std::map<std::pair<int, int>, QString> symbolByVariant; // (category, variant) -> symbol id
    for (Family& f : demo.families) {
        for (int b = 0; b < 3; ++b)
            f.pictureIds.push_back(QStringLiteral("PB%1").arg(nextPicture++));
        for (int v : f.variants) {
            if (!CategoryOf(f).hasSymbol) {
                // The empty entry keeps symbolIds parallel to variants.
                f.symbolIds.push_back(QString());
                continue;
            }
            // Families of one category share the symbol of a variant; only the first one to ask
            // takes a new number.
            auto [it, inserted] = symbolByVariant.try_emplace({f.category, v});
            if (inserted)
                it->second = QStringLiteral("SB%1").arg(nextSymbol++);
            f.symbolIds.push_back(it->second);
        }
    }

    // --- Articles: spread over each family's combinations in type order.
    QSet<QString> usedPartNos{QString::fromLatin1(DefaultLastPartNo)};
    // The fixed numbers go in before the first draw, so no generated article can get one. The set
    // is used again for the phased-out products, which keeps both kinds apart.
    for (const char* p : TwoLineIdentCodeFixedPartNos)
        usedPartNos.insert(QString::fromLatin1(p));
    std::vector<double> weights;
    double weightSum = 0;
    for (int fi = 0; fi < familyCount; ++fi) {
        weights.push_back(0.5 + random.Below(1000) / 1000.0);
        weightSum += weights.back();
    }
    std::vector<Article> articles;
    articles.reserve(size_t(articleCount));
    int sortNo = 1;
    int assigned = 0;
    int terminalFamily = -1, trxlFamily = -1;
    for (int fi = 0; fi < familyCount; ++fi) {
        Family& f = demo.families[size_t(fi)];
        // Shares are rounded down and the last family takes what is left: weights 0.5, 1 and 1
        // split 1000 into 200, 400 and 400.
        const int count = fi + 1 == familyCount
                              ? std::max(1, generated - assigned)
                              : std::max(1, int(generated * weights[size_t(fi)] / weightSum));
        assigned += count;
        const std::vector<Combo> combos = Combinations(f, count);
        const ShapeSpec& spec = Spec(CategoryOf(f).shape);
        std::set<int> sizes;
        // A random sample of the combinations, kept in type order; a quarter of the picks of a
        // family with strokes take the open-stroke article of their group instead.
        std::vector<bool> taken(combos.size());
        std::vector<size_t> picks;
        picks.reserve(size_t(count));
        for (size_t j = 0, left = size_t(count); j < combos.size() && left > 0; ++j) {
            // Selection sampling: an entry is taken with the chance left / remaining, for 5 of 20
            // entries 5/20 at the start. When as many entries remain as are still needed the test
            // always passes, so exactly count picks come out.
            if (random.Below(int(combos.size() - j)) >= int(left))
                continue;
            size_t pick = j;
            if (f.hasStroke && random.Chance(0.25)) {
                size_t k = j;
                // Walks back to the "X" article that leads the group of this stroke; from the
                // third stroke that is three steps. The size test keeps the walk within one size.
                while (k > 0 && !combos[k].x && combos[k - 1].size == combos[k].size)
                    --k;
                // If it was taken before, the stroke itself is used. Picks never lie ahead of j,
                // so j is still free and no combination is picked twice.
                if (combos[k].x && !taken[k])
                    pick = k;
            }
            taken[pick] = true;
            picks.push_back(pick);
            --left;
        }
        // A swap moves a pick backwards, say 5 followed by 0, so type order has to be restored
        // before sortNo is given out.
        std::sort(picks.begin(), picks.end());
        for (size_t j : picks) {
            const Combo& c = combos[j];
            Article a;
            a.partNo = PartNumber(random, usedPartNos);
            a.type = MakeType(f, c);
            a.kind = KindOf(f, c);
            a.packingUnit = QString::fromLatin1(CategoryOf(f).packingUnit);
            a.family = fi;
            a.sizeIndex = c.size;
            a.variantPos = c.variantPos;
            a.group = f.groups[size_t(c.variantPos)];
            // Divides the sizes into thirds: of 13 sizes, positions 0 to 4 show picture 0, 5 to 8
            // picture 1 and 9 to 12 picture 2.
            a.pictureId = f.pictureIds[size_t(c.size * 3 / int(spec.sizes.size()))];
            a.symbolId = f.symbolIds[size_t(c.variantPos)];
            a.sortNo = sortNo++;
            if (a.kind == u"X")
                std::tie(a.xMin, a.xMax) = StrokeLimits(f, c);
            sizes.insert(c.size);
            articles.push_back(a);
        }
        for (int s : sizes)
            f.sizesUsed.push_back(spec.sizes[size_t(s)]);
        if (CategoryOf(f).shape == Shape::Terminal && terminalFamily < 0)
            terminalFamily = fi;
        if (f.code == u"TRXL")
            trxlFamily = fi;
    }

    // --- The fixed articles the program relies on.
    {
        Family& f = demo.families[size_t(trxlFamily)];
        Article a;
        a.partNo = QString::fromLatin1(DefaultLastPartNo);
        a.type = QString::fromLatin1(DefaultLastTypeCode);
        a.packingUnit = QStringLiteral("1");
        a.family = trxlFamily;
        a.sizeIndex = 1; // 10 mm
        a.group = f.groups[0];
        a.pictureId = f.pictureIds[0];
        a.symbolId = f.symbolIds[0];
        // The fixed articles must get the last sort numbers, since they are found by them once the
        // tree is built: after 1000 generated articles they are 1001 to 1003, sortNo ends at 1004
        // and the test is greater than 1000.
        a.sortNo = sortNo++;
        articles.push_back(a);
        // Without this entry the tree might make no node for size 10, and the article's place
        // would be looked up in vain. The tree walks the shape's own list, so the order within
        // sizesUsed does not matter.
        if (std::find(f.sizesUsed.begin(), f.sizesUsed.end(), QStringLiteral("10")) == f.sizesUsed.end())
            f.sizesUsed.push_back(QStringLiteral("10"));
        Family& t = demo.families[size_t(terminalFamily)];
        int n = 1;
        for (const char* p : TwoLineIdentCodeFixedPartNos) {
            Article b;
            b.partNo = QString::fromLatin1(p);
            // The "-Z" in these codes keeps them out of twoLineIdentCodes further down.
            b.type = t.code + QStringLiteral("-10-FB-8-Z%1").arg(n++);
            b.kind = QStringLiteral("F");
            b.packingUnit = QStringLiteral("1");
            b.family = terminalFamily;
            b.group = t.groups[0];
            b.pictureId = t.pictureIds[0];
            b.symbolId = t.symbolIds[0];
            b.sortNo = sortNo++;
            articles.push_back(b);
        }
        if (std::find(t.sizesUsed.begin(), t.sizesUsed.end(), QStringLiteral("10")) == t.sizesUsed.end())
            t.sizesUsed.push_back(QStringLiteral("10"));
    }

    // --- Accessory relations per family and size of the main products.
    std::map<Shape, std::vector<int>> byShape; // article indices
    std::map<QString, std::vector<int>> byCategory;
    // These lists hold positions in articles and are valid only until the sort by part number;
    // what outlives it, accessoryLinks, holds the part numbers themselves.
    for (int i = 0; i < int(articles.size()); ++i) {
        const Category& category = CategoryOf(demo.families[size_t(articles[size_t(i)].family)]);
        byShape[category.shape].push_back(i);
        byCategory[QLatin1String(category.key)].push_back(i);
    }
    // Draws up to n different articles from the pool. The first n * 4 attempts accept only the
    // wanted size and the other n * 4 any: for n = 6, attempts 0 to 23 and 24 to 47. A small pool
    // can give fewer than n.
    auto pick = [&](const std::vector<int>& pool, int n, const QString& size) {
        std::vector<int> chosen;
        if (pool.empty())
            return chosen;
        // Articles of the same size first, else any.
        for (int attempt = 0; attempt < n * 8 && int(chosen.size()) < n; ++attempt) {
            const int candidate = pool[size_t(random.Below(int(pool.size())))];
            const Article& a = articles[size_t(candidate)];
            const Family& af = demo.families[size_t(a.family)];
            // Compares the words, as shapes list their sizes differently: 32 is position 6 for a
            // cylinder and 4 for a gripper.
            const bool sameSize = Spec(CategoryOf(af).shape).sizes[size_t(a.sizeIndex)] == size;
            if ((sameSize || attempt >= n * 4) &&
                std::find(chosen.begin(), chosen.end(), candidate) == chosen.end())
                chosen.push_back(candidate);
        }
        return chosen;
    };
    // Stores one relation, the group name and then its part numbers with commas between, and
    // returns its position counted from 0, or -1 for an empty choice, so that no group is written
    // without articles.
    auto addLink = [&](const char* group, const std::vector<int>& chosen) -> int {
        if (chosen.empty())
            return -1;
        QStringList partNos;
        for (int i : chosen)
            partNos.append(articles[size_t(i)].partNo);
        Sort(partNos);
        demo.accessoryLinks.append(QString::fromLatin1(group) + u',' + partNos.join(u','));
        return int(demo.accessoryLinks.size()) - 1;
    };
    std::vector<int> mounts = byCategory[QStringLiteral("footmounting")];
    for (const char* key : {"rodclevis", "bracket"})
        mounts.insert(mounts.end(), byCategory[QLatin1String(key)].begin(),
                      byCategory[QLatin1String(key)].end());
    std::map<std::pair<int, int>, QString> linksOf; // (family, size) -> "e,e,e"
    for (Article& a : articles) {
        const Family& f = demo.families[size_t(a.family)];
        const Shape shape = CategoryOf(f).shape;
        // The first article of a family and size draws the relations; the others, whatever their
        // variant, share the same text.
        auto [it, inserted] = linksOf.try_emplace({a.family, a.sizeIndex});
        if (inserted) {
            const QString size = Spec(shape).sizes[size_t(a.sizeIndex)];
            std::vector<int> links;
            switch (shape) {
            case Shape::Cylinder:
            case Shape::Rodless:
            case Shape::Rotary:
                links = {addLink("ZubehoerMontage", pick(mounts, 6, size)),
                         addLink("Sensoren", pick(byCategory[QStringLiteral("proximity")], 4, QString())),
                         addLink("RECOMMENDED", pick(byShape[Shape::Fitting], 3, QString()))};
                if (random.Chance(0.3))
                    links.push_back(
                        addLink("Daempfer", pick(byCategory[QStringLiteral("shockabsorber")], 2, size)));
                break;
            case Shape::Gripper:
                links = {addLink("Sensoren", pick(byCategory[QStringLiteral("proximity")], 3, QString())),
                         addLink("Verschraubungen", pick(byShape[Shape::Fitting], 3, QString()))};
                break;
            case Shape::Valve:
            case Shape::Terminal:
                links = {
                    addLink("Verschraubungen", pick(byShape[Shape::Fitting], 4, QString())),
                    addLink("Schalldaempfer", pick(byCategory[QStringLiteral("silencer")], 2, QString())),
                    addLink("Kabel", pick(byShape[Shape::Cable], 2, QString()))};
                break;
            case Shape::Sensor:
                links = {addLink("Kabel", pick(byShape[Shape::Cable], 3, QString()))};
                break;
            case Shape::Axis:
            case Shape::Motor:
                links = {
                    addLink("Motoren", pick(byCategory[QStringLiteral("servomotor")], 3, QString())),
                    addLink("Steuerung", pick(byCategory[QStringLiteral("motorcontroller")], 2, QString()))};
                break;
            case Shape::Regulator:
                links = {addLink("Verschraubungen", pick(byShape[Shape::Fitting], 3, QString())),
                         addLink("Befestigung", pick(mounts, 2, QString()))};
                break;
            default:
                break;
            }
            QStringList ids;
            // Drops the empty choices: {0, -1, 1} becomes "0,1".
            for (int e : links)
                if (e >= 0)
                    ids.append(QString::number(e));
            it->second = ids.join(u',');
        }
        a.accessoryLinks = it->second;
    }

    // --- Product tree: root, areas, categories, families, sizes, some variants; highlights.
    int nextId = 10;
    // Appends a node and returns its id. Ids rise by 1 to 4, and a parent has to exist before its
    // children, so parents come first in nodes and have the smaller id.
    auto newNode = [&](int parent, std::array<QString, LangCount> caption, const QString& picture) {
        TreeNode node;
        node.id = nextId;
        nextId += 1 + random.Below(4);
        node.parent = parent;
        node.flag = !random.Chance(0.08);
        // 37 a node is more than the 0 to 29 added at random, so shop ids never meet: node 10 gets
        // 4000370 to 4000399, node 11 starts at 4000407.
        node.shopId = QString::number(4000000 + node.id * 37 + random.Below(30));
        node.pictureId = picture;
        node.caption = std::move(caption);
        demo.nodes.push_back(node);
        return node.id;
    };
    auto captionOf = [](const Text& text) {
        std::array<QString, LangCount> c;
        for (int l = 0; l < LangCount; ++l)
            c[size_t(l)] = text.In(Lang(l));
        return c;
    };
    constexpr int IdLimit = FirstExtraTreeNodeId - 10; // node ids stay below the special ones
    const int root = newNode(0, captionOf(RootText()), QString());
    demo.nodes.front().flag = true;
    std::map<std::tuple<int, int, int>, int> leafOf; // (family, size, variantPos) -> node id
    for (int area = 0; area < int(Areas().size()); ++area) {
        const int areaId = newNode(root, captionOf(Areas()[size_t(area)]), QString());
        for (int ci = 0; ci < categoryCount; ++ci) {
            if (categories[size_t(ci)].area != area)
                continue;
            // Areas and categories start without a picture. A backward pass over nodes fills them
            // in later: children follow their parents there, so a category has its picture before
            // it passes one on to its area.
            const int categoryId = newNode(areaId, captionOf(categories[size_t(ci)].name), QString());
            for (int fi = 0; fi < familyCount; ++fi) {
                Family& f = demo.families[size_t(fi)];
                if (f.category != ci)
                    continue;
                std::array<QString, LangCount> familyCaption;
                for (int l = 0; l < LangCount; ++l)
                    familyCaption[size_t(l)] = f.code + u' ' + categories[size_t(ci)].name.In(Lang(l));
                // Once the ids reach IdLimit no node is made and the family's articles hang on the
                // category; the size and variant levels below fall back in the same way.
                const int familyId =
                    nextId < IdLimit ? newNode(categoryId, familyCaption, f.pictureIds[0]) : categoryId;
                const ShapeSpec& spec = Spec(categories[size_t(ci)].shape);
                for (int s = 0; s < int(spec.sizes.size()); ++s) {
                    if (std::find(f.sizesUsed.begin(), f.sizesUsed.end(), spec.sizes[size_t(s)]) ==
                        f.sizesUsed.end())
                        continue;
                    std::array<QString, LangCount> sizeCaption;
                    for (int l = 0; l < LangCount; ++l)
                        sizeCaption[size_t(l)] = SizeWord().In(Lang(l)) + u' ' + spec.sizes[size_t(s)];
                    const int sizeId = nextId < IdLimit
                                           ? newNode(familyId, sizeCaption,
                                                     f.pictureIds[size_t(s * 3 / int(spec.sizes.size()))])
                                           : familyId;
                    for (int v = 0; v < int(f.variants.size()); ++v) {
                        int leaf = sizeId;
                        // A variant node is made only below a real size node, and then for each
                        // variant of the family, even one no article of this size has.
                        if (f.variantLevel && nextId < IdLimit && sizeId != familyId)
                            leaf = newNode(sizeId, captionOf(VariantOf(f, v).text),
                                           f.pictureIds[size_t(s * 3 / int(spec.sizes.size()))]);
                        leafOf[{fi, s, v}] = leaf;
                    }
                }
            }
        }
    }
    std::vector<int> highlightIds;
    {
        const int areaId = newNode(root, captionOf(HighlightsArea()), demo.families[0].pictureIds[0]);
        for (const Text& text : Highlights())
            highlightIds.push_back(newNode(areaId, captionOf(text),
                                           demo.families[size_t(random.Below(familyCount))].pictureIds[0]));
    }
    // Areas and categories show a picture of one of their families.
    for (auto it = demo.nodes.rbegin(); it != demo.nodes.rend(); ++it)
        if (!it->pictureId.isEmpty() && it->parent != root)
            for (TreeNode& parent : demo.nodes)
                if (parent.id == it->parent && parent.pictureId.isEmpty())
                    parent.pictureId = it->pictureId;
    for (Article& a : articles) {
        // One article in 200 stays outside the tree; 0 means no node. For the others leafOf has an
        // entry, because each size in use got one per variant.
        a.tree[0] = random.Chance(0.005) ? 0 : leafOf[{a.family, a.sizeIndex, a.variantPos}];
        static const double extra[4] = {0.03, 0.01, 0.003, 0.001};
        // The four further slots are drawn separately, so an empty one can stand before a filled
        // one and the same highlight can come twice.
        for (int t = 1; t < 5; ++t)
            if (random.Chance(extra[t - 1]))
                a.tree[size_t(t)] = highlightIds[size_t(random.Below(int(highlightIds.size())))];
    }
    // The fixed articles sit in the tree as every other.
    for (Article& a : articles)
        if (a.sortNo > sortNo - 1 - fixedArticles)
            a.tree[0] = leafOf[{a.family, a.sizeIndex, 0}];

    // --- Row order: part numbers as text.
    std::sort(articles.begin(), articles.end(),
              [](const Article& x, const Article& y) { return x.partNo < y.partNo; });

    // --- Regional assortments and core ranges.
    // The article the program falls back to at start-up is sold in every region.
    for (int r = 0; r < 8; ++r)
        for (const Article& a : articles) {
            // A region masked out for the family is settled without a draw. The articles are
            // already sorted, so each list comes out in part-number order.
            const bool chosen =
                (demo.families[size_t(a.family)].regionMask & (1u << r)) && random.Chance(RegionShare[r]);
            if (chosen || a.partNo == QLatin1String(DefaultLastPartNo))
                demo.regionArticles[size_t(r)].append(a.partNo);
        }
    for (int region = 0; region < 8; ++region) {
        const QStringList& list = demo.regionArticles[size_t(CoreRangeRegionList[region])];
        std::vector<QString> core;
        for (const QString& p : list)
            if (random.Chance(0.12))
                core.push_back(p);
        // Leaves the core range unsorted, unlike the regional list it is drawn from.
        random.Shuffle(core);
        for (const QString& p : core)
            demo.coreRanges[size_t(region)].append(p);
    }

    // --- Small part-number lists.
    for (const Article& a : articles) {
        const QLatin1String key(CategoryOf(demo.families[size_t(a.family)]).key);
        if ((key == QLatin1String("bracket") || key == QLatin1String("footmounting")) && random.Chance(0.5))
            demo.drillTemplates.append(a.partNo);
        if (a.kind == u"F" && random.Chance(0.5))
            demo.identCodeTool.append(a.partNo);
        if (random.Chance(0.06))
            demo.relDatasheets.append(a.partNo);
        if (random.Chance(0.01))
            demo.outdatedCad.append(a.partNo);
        if (a.kind == u"F" && random.Chance(0.6))
            demo.appPortal.append(a.partNo);
        if (a.kind == u"F" && CategoryOf(demo.families[size_t(a.family)]).shape == Shape::Terminal &&
            random.Chance(0.3) && !a.type.contains(QStringLiteral("-Z")))
            demo.twoLineIdentCodes.append(a.partNo);
    }

    // --- Phased-out products: about half carry a designation of the English block.
    QSet<QString> oldCodes = usedCodes;
    std::vector<QString> oldFamilies;
    // One old family for 150 products, at least one: 1000 products get 6. The codes start from a
    // copy of the ones in use, so none belongs to a current family.
    for (int i = 0; i < std::max(1, outdatedCount / 150); ++i)
        oldFamilies.push_back(FamilyCode(random, oldCodes));
    for (int i = 0; i < outdatedCount; ++i) {
        const QString partNo = PartNumber(random, usedPartNos);
        const int fi = random.Below(familyCount);
        const Family& f = demo.families[size_t(fi)];
        const ShapeSpec& spec = Spec(CategoryOf(f).shape);
        const QString size = spec.sizes[size_t(random.Below(int(spec.sizes.size())))];
        const QString type = oldFamilies[size_t(random.Below(int(oldFamilies.size())))] + u'-' + size + u'-' +
                             spec.thirds[size_t(random.Below(int(spec.thirds.size())))];
        const QString designation =
            i % 2 == 0 ? demo.Designation(f.groups[size_t(random.Below(int(f.groups.size())))], En)
                       : CategoryOf(f).name.In(En) + QStringLiteral(" Ø") + size +
                             QStringLiteral(" mm, earlier series");
        // An entry reads like 1234567;QWER-32-P-A;designation; the type codes, unlike the part
        // numbers, may repeat.
        demo.outdated.append(partNo + u';' + type + u';' + designation);
    }

    demo.articles = std::move(articles);
    return demo;
}

} // namespace zembrix::demo
