#pragma once
// Alternatives and comparisons: the alternatives a customer lists for a product (additional
// information column 4), their line and menus in the detail panel, the online article
// comparison of several products and the comparison of two parts in the CAD part-data manager.
#include "core/details/link_builders.h"

#include <QString>
#include <QStringList>
#include <array>

namespace zembrix {

// Up to four alternatives: ";"-separated fields, part number and type code of each in turn.
struct TAlternatives {
    std::array<QString, 4> PartNo;
    std::array<QString, 4> Type;
    bool Has(int k) const { return !PartNo.at(size_t(k)).isEmpty(); }
};

// The alternatives of a column-4 text; with the stroke panel shown every type gets the stroke
// written in.
TAlternatives ParseAlternatives(const QString& text, bool strokeShown, const QString& stroke);

// The texts the alternatives line and its menus read.
struct TAlternativesTexts {
    QString Column;      // c: the caption of additional-information column 4
    QString CopyWord;    // program string 28
    QString Compare;     // program string 18
    QString CompareWhat; // program string 208
    QString CadCompare;  // program string 20
    QString LinkSearch;  // the caption of `LinkSearch`
    QString ShownType;   // `LabelTypeCode`
};

// What `ShowAlternatives` shows.
struct TAlternativesView {
    bool LabelVisible = false;
    QString LabelText;
    std::array<bool, 4> Visible{};            // alternative k exists
    std::array<QString, 4> CopyCaption;       // `MenuItemCopyAddInfo4`, `MenuItemCopyAlternative2`..4
    std::array<QString, 4> CopyHint;          // their hints: the types
    std::array<QString, 4> CopyPartNoCaption; // `MenuItemCopyPNAlternative1`..4
    std::array<QString, 4> CopyAllCaption;    // `MenuItemCopyAllAlternative1`..4
    std::array<QString, 4> CadCaption;        // `MNUAlternativesCAD1`..4
    QString CompareCaption;                   // `MNUAlternativesCompare`
    QString CompareCopyCaption;               // `MNUAlternativesCompareCOPY`
};

TAlternativesView ShowAlternatives(const TAlternatives& alternatives, const TAlternativesTexts& texts);

// The online article comparison: site base + language path + "/article-comparison/?articles="
// + the part numbers, each percent-encoded, empty ones left out, joined by "," + the campaign.
QString BuildArticleCompareLink(const TLinkContext& c, const QStringList& partNos);

// The part numbers of the alternatives comparison: the shown product's (a customer key turned
// back into its part number) and those of the alternatives.
QStringList AlternativesComparePartNos(const TLinkContext& c, const QString& shownPartNo,
                                       const TAlternatives& alternatives);

// The part numbers of the selected rows, accessory-group rows left out.
QStringList ProductComparePartNos(const QList<const TProductNodeData*>& selectedRows);

// The part numbers of the alternatives, for selecting their rows besides the current selection.
QStringList AlternativePartNos(const TAlternatives& alternatives);

// The CAD comparison of two selected rows: a configurable row (accessory group, kind "F" or
// "A") cannot be compared; a row of kind "X" needs its stroke edited there (its type is named).
struct TCadCompareCheck {
    bool Configurable = false;   // show the configurable-products hint and start nothing
    QStringList StrokeHintTypes; // the stroke hint for each of these types, in order
    QString PartNo1, PartNo2;
};
TCadCompareCheck CheckCadCompare(const TProductNodeData& first, const TProductNodeData& second);

// The part-data manager and its command line.
struct TCadCompareCommand {
    QString Program;
    QStringList Arguments;
};
TCadCompareCommand CadCompareCommand(const QString& assistantProgram, const QString& compareScript,
                                     const QString& partNo1, const QString& partNo2);

// The messages of the CAD comparison.
QString ConfigurableCompareHintCaption();
QString ConfigurableCompareHintText();
QString StrokeHintCaption();
QString StrokeHintText(const QString& typeCode);
QString CadCompareStartFailure(const QString& program);

} // namespace zembrix
