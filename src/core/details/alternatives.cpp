/*
 * Turns the semicolon-separated alternatives text of a product into four slots of part number and
 * type, and derives from them the panel label, the menu captions and the article numbers of an
 * online comparison. ParseAlternatives fills the slots that ShowAlternatives, AlternativePartNos
 * and AlternativesComparePartNos read, and a slot counts as present by its part number alone. A
 * second path serves the CAD comparison: CheckCadCompare judges two rows and hands out their part
 * numbers, from which CadCompareCommand builds a command line. Nothing here keeps state or starts
 * a program; the results are plain values for the caller to act on.
 */
#include "core/details/alternatives.h"

#include "core/catalogue/ident_codes.h"
#include "core/details/copy_texts.h"
#include "core/services/url_coding.h"
#include "core/text/string_routines.h"
#include "core/text/user_text.h"

namespace zembrix {

// Slot k takes fields 2k and 2k+1, so "12;AB;34" gives part number "12" with type "AB" and part
// number "34" with an empty type. Fields after the eighth are ignored.
TAlternatives ParseAlternatives(const QString& text, bool strokeShown, const QString& stroke) {
    const QStringList fields = text.split(u';');
    TAlternatives alternatives;
    for (int k = 0; k < 4; ++k) {
        // QStringList::value gives an empty string for an index past the end, so a short or empty
        // text leaves the remaining slots empty without a bounds check.
        alternatives.PartNo[size_t(k)] = fields.value(2 * k).trimmed();
        QString type = fields.value(2 * k + 1).trimmed();
        alternatives.Type[size_t(k)] = strokeShown ? TypeWithStroke(type, stroke) : type;
    }
    return alternatives;
}

TAlternativesView ShowAlternatives(const TAlternatives& a, const TAlternativesTexts& texts) {
    TAlternativesView view;
    // The first slot decides for the whole view: when it is empty, the label stays hidden and
    // every Visible flag false, even if a later slot is filled.
    if (!a.Has(0))
        return view;
    const QString& c = texts.Column;
    const auto& t = a.Type;
    view.LabelVisible = true;
    // With the column caption "Alt" and types A, B and C the label reads "Alt 1: A", then on a new
    // line "Alt 2: B 3:C". A single alternative gets no number: "Alt: A".
    view.LabelText = a.Has(1) ? c + QStringLiteral(" 1: ") + t[0] + QStringLiteral("\r\n") + c +
                                    QStringLiteral(" 2: ") + t[1]
                              : c + QStringLiteral(": ") + t[0];
    if (a.Has(2))
        view.LabelText += QStringLiteral(" 3:") + t[2];
    if (a.Has(3))
        view.LabelText += QStringLiteral(" 4:") + t[3];
    const QString arrowFirst = QStringLiteral(" \U0001F504\uFE0F");
    const QString arrowOther = QStringLiteral(" \U0001F504 ");
    // Captions are written for all four slots, the empty ones too, so a menu has to go by Visible
    // and not by whether a caption has text.
    for (int k = 0; k < 4; ++k) {
        const size_t i = size_t(k);
        const QString n = QString::number(k + 1);
        view.Visible[i] = a.Has(k);
        view.CopyHint[i] = t[i];
        view.CopyCaption[i] = c + u' ' + n + QStringLiteral(": ") + IsolateUserText(t[i]);
        view.CopyPartNoCaption[i] = CopyPreview(texts.CopyWord, a.PartNo[i]);
        view.CopyAllCaption[i] = texts.CopyWord + QStringLiteral(": '") + IsolateUserText(a.PartNo[i]) +
                                 u' ' + IsolateUserText(t[i]) + u'\'';
        view.CadCaption[i] = texts.CadCompare + QStringLiteral(": ") + u' ' + texts.ShownType +
                             (k == 0 ? arrowFirst : arrowOther) + t[i];
    }
    const QString compare = texts.Compare + u' ' + texts.CompareWhat;
    view.CompareCaption = compare;
    view.CompareCopyCaption = texts.LinkSearch + QStringLiteral(" >") + compare;
    return view;
}

// Each number is encoded before the join, so the commas between them stay literal separators. The
// numbers "12", "" and "34" end up as "12,34".
QString BuildArticleCompareLink(const TLinkContext& c, const QStringList& partNos) {
    QStringList encoded;
    for (const QString& partNo : partNos)
        if (!partNo.isEmpty())
            encoded.append(UrlEncode(partNo));
    return c.Language.WebBase + c.Language.LangPath + QStringLiteral("/article-comparison/?articles=") +
           encoded.join(u',') + c.CampaignInfo.SuffixAmp;
}

QStringList AlternativesComparePartNos(const TLinkContext& c, const QString& shownPartNo,
                                       const TAlternatives& alternatives) {
    // Only the shown number goes through the customer key conversion; the alternatives are used as
    // parsed. The shown product comes first in the comparison.
    QStringList partNos{CustomerKeyToPartNo(shownPartNo, c.CustomerKeys)};
    partNos += AlternativePartNos(alternatives);
    return partNos;
}

// Null pointers in the selection are skipped along with group rows, so the result can be shorter
// than the selection, or empty.
QStringList ProductComparePartNos(const QList<const TProductNodeData*>& selectedRows) {
    QStringList partNos;
    for (const TProductNodeData* row : selectedRows)
        if (row && !row->IsGroupRow)
            partNos.append(row->PartNo);
    return partNos;
}

// Gaps are closed: with slots "1", "" and "3" the list holds "1" and "3", so a position in it is
// not a slot number.
QStringList AlternativePartNos(const TAlternatives& alternatives) {
    QStringList partNos;
    for (const QString& partNo : alternatives.PartNo)
        if (!partNo.isEmpty())
            partNos.append(partNo);
    return partNos;
}

TCadCompareCheck CheckCadCompare(const TProductNodeData& first, const TProductNodeData& second) {
    TCadCompareCheck check;
    for (const TProductNodeData* row : {&first, &second}) {
        if (row->IsGroupRow || row->Kind == u"F" || row->Kind == u"A") {
            // Returning here leaves both part numbers empty, while StrokeHintTypes may already
            // hold the type of the first row. Callers must therefore test Configurable before they
            // use anything else.
            check.Configurable = true;
            return check;
        }
        // Two rows of this kind give two entries, even when their type codes are equal.
        if (row->Kind == u"X")
            check.StrokeHintTypes.append(row->TypeCode);
    }
    check.PartNo1 = first.PartNo;
    check.PartNo2 = second.PartNo;
    return check;
}

TCadCompareCommand CadCompareCommand(const QString& assistantProgram, const QString& compareScript,
                                     const QString& partNo1, const QString& partNo2) {
    TCadCompareCommand command;
    // Only the program's file name is exchanged inside the path, so the CAD program is expected in
    // the same folder as the assistant.
    command.Program = ReplaceText(assistantProgram, QStringLiteral("assistantredirector.exe"),
                                  QStringLiteral("pdatamgr.exe"), ReplaceAllOccurrences);
    // Each switch and each value is a list element of its own, so a script path with blanks stays
    // one argument and needs no quotes.
    command.Arguments = {QStringLiteral("-script"), compareScript, QStringLiteral("-TNR1"), partNo1,
                         QStringLiteral("-TNR2"),   partNo2};
    return command;
}

QString ConfigurableCompareHintCaption() {
    return QStringLiteral("Compare configurable products");
}

QString ConfigurableCompareHintText() {
    return QStringLiteral("To compare configurable products, please proceed as following\r\n\r\n"
                          "1. Start PARTdataManager with first product\r\n"
                          "2. Right-click on 3D: Part comparison > load as first part\r\n"
                          "3. Start PARTdataManager with second product\r\n"
                          "4. Right-click on 3D: Part comparison > load as second part");
}

QString StrokeHintCaption() {
    return QStringLiteral("Please note");
}

QString StrokeHintText(const QString& typeCode) {
    return QStringLiteral("Please edit stroke in PARTdataManager for \r\n") + typeCode;
}

QString CadCompareStartFailure(const QString& program) {
    return QStringLiteral("Couldn't start pdatamgr.exe ") + program;
}

} // namespace zembrix
