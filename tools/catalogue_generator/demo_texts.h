#pragma once
// The words of the demo catalogue in the languages it carries real texts in, and which
// language each designation block and caption column holds.
#include <QString>
#include <array>
#include <vector>

namespace zembrix::demo {

enum Lang { En, De, Fr, Es, It, Zh, LangCount };

// One text in every language of the demo (UTF-8 literals).
struct Text {
    std::array<const char*, LangCount> t;
    QString In(Lang lang) const { return QString::fromUtf8(t[size_t(lang)]); }
};

// The demo language of designation block 1..31 and caption column 1..26; blocks and columns of
// the other languages carry the English text.
Lang DesignationBlockLang(int block);
Lang CaptionColumnLang(int column);

// "text, variant" in the language's punctuation.
QString JoinDesignation(const Text& head, const Text& tail, Lang lang);

// Kinds of type code and of picture.
enum class Shape {
    Cylinder,
    Rodless,
    Rotary,
    Valve,
    Terminal,
    Fitting,
    Regulator,
    Tubing,
    Cable,
    Sensor,
    Gripper,
    Vacuum,
    Axis,
    Motor,
    Mount
};

struct Category {
    const char* key;
    int area; // main area of the product tree
    Shape shape;
    Text name;
    const char* variantSet; // "cyl", "valve" or "generic"
    bool hasSymbol;
    const char* packingUnit;
};

struct Variant {
    Text text;
    const char* code; // type-code suffix or function code
};

const std::vector<Category>& Categories();
const std::vector<Variant>& Variants(const char* set);
const std::vector<Text>& Areas(); // main areas of the tree
const Text& RootText();
const Text& SizeWord();                // "Size"
const std::vector<Text>& Highlights(); // nodes of the highlights area
const Text& HighlightsArea();

struct AccessoryGroup {
    const char* id;
    Text caption;
};
const std::vector<AccessoryGroup>& AccessoryGroups(); // 26 groups

} // namespace zembrix::demo
