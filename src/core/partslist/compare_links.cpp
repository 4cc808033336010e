/*
 * Turns the list's selection flags into what the comparisons of selected lines need: links,
 * captions, part numbers or a plan of action. QualifyingPartNos is the shared filter for the shop
 * and CAD comparisons, while the spare-parts comparison takes selected lines by position alone and
 * works on their ident codes. Nothing here shows a message or opens a link; each function returns
 * plain values. All of them rely on `lines` and `selected` using the same indexes.
 */
#include "core/partslist/compare_links.h"

#include "core/catalogue/ident_codes.h"
#include "core/details/alternatives.h"
#include "core/services/url_coding.h"

namespace zembrix {

using namespace PartsListColumns;

QString NoCompareSelectionText() {
    return QStringLiteral("Please select multiple lines with CTRL click or SHIFT click.");
}

QString NoCompareSelectionCaption() {
    return QStringLiteral("Hint");
}

// Equal part numbers on different lines are all kept, so the result counts lines, not distinct
// products.
QStringList QualifyingPartNos(const QList<PartsListLine>& lines, const QList<bool>& selected, bool requireType) {
    QStringList partNos;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // value() gives false past the end of the list, so a line without a flag counts as not
        // selected, where at() would fail.
        if (!selected.value(i))
            continue;
        const PartsListLine& line = lines.at(i);
        if (!ReadsAsInteger(line.Column(ColPartNo)))
            continue;
        if (requireType && line.Column(ColType).isEmpty())
            continue;
        partNos.append(line.Column(ColPartNo));
    }
    return partNos;
}

QString GetSelectedPartNos(const QList<PartsListLine>& lines, const QList<bool>& selected) {
    return QualifyingPartNos(lines, selected, true).join(u',');
}

QString BuildProductCompareLink(const TLinkContext& c, const QStringList& partNos) {
    return partNos.isEmpty() ? QString() : BuildArticleCompareLink(c, partNos);
}

TSparePartsCompare BuildSparePartsCompareLink(const TLinkContext& c, const QList<PartsListLine>& lines,
                                              const QList<bool>& selected, const QString& targetCaption,
                                              const QString& originalCaption) {
    const PartsListLine* first = nullptr;
    const PartsListLine* other = nullptr;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!selected.value(i))
            continue;
        (first ? other : first) = &lines.at(i);
    }
    TSparePartsCompare result;
    if (!first || !other) {
        result.Problem = NoCompareSelectionText();
        return result;
    }
    const QString& a1 = first->Column(ColID1);
    const QString& a2 = first->Column(ColID2);
    const QString& b1 = other->Column(ColID1);
    const QString& b2 = other->Column(ColID2);
    const QString& path = c.Language.LangPath;
    // The two halves of the language path change places here: "gb/en" becomes "en_gb". Each code
    // is encoded on its own, so the bars between the four stay as literal separators.
    result.Link = c.Language.WebBase + QStringLiteral("spc/") + path.right(2) + u'_' + path.left(2) +
                  QStringLiteral("/SparePartsCatalogue/?search=") + UrlEncode(a1) + u'|' + UrlEncode(a2) + u'|' +
                  UrlEncode(b1) + u'|' + UrlEncode(b2) + c.CampaignInfo.SuffixAmp;
    const QString gap = QStringLiteral("    ");
    result.Caption = u'\n' + targetCaption + QStringLiteral(": ") + a1 + gap + a2 + u'\n' + originalCaption +
                     QStringLiteral(": ") + b1 + gap + b2;
    return result;
}

// No part-number check applies here, so a line with an empty number still adds its ";".
QString EplanPartsList(const QList<PartsListLine>& lines) {
    QString text;
    for (const PartsListLine& line : lines)
        text += line.Column(ColPartNo) + u';';
    return text;
}

TListCadCompare PlanListCadCompare(const QList<PartsListLine>& lines, const QList<bool>& selected,
                                   const std::function<QString(const QString&)>& kindOf) {
    TListCadCompare plan;
    const QStringList partNos = QualifyingPartNos(lines, selected, false);
    if (partNos.size() < 2)
        return plan;
    plan.PartNo1 = partNos.first();
    plan.PartNo2 = partNos.last();
    // Calling an empty std::function would throw; without one both kinds stay empty and the plan
    // is a plain comparison.
    const QString kind1 = kindOf ? kindOf(plan.PartNo1) : QString();
    const QString kind2 = kindOf ? kindOf(plan.PartNo2) : QString();
    // Tested before the stroke: a pair of kinds "F" and "X" gives the configurable hint alone,
    // with StrokeHint still false.
    if (kind1 == QLatin1String("F") || kind2 == QLatin1String("F")) {
        plan.Action = TListCadCompare::Step::ConfigurableHint;
        return plan;
    }
    plan.Action = TListCadCompare::Step::Compare;
    plan.StrokeHint = kind1 == QLatin1String("X") || kind2 == QLatin1String("X");
    return plan;
}

} // namespace zembrix
