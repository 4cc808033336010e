/*
 * Turns pasted or typed text into lines for a parts list. QuickAddReadLine splits one input line
 * into an entry by the chosen columns, and TQuickAddResolver looks for its product in steps, from
 * the part number to a material information request. A product found becomes a line through
 * QuickAddItemLine, followed by its accessories when these are asked for; otherwise
 * QuickAddNotFoundLine keeps what was read. The functions at the end measure a whole text against
 * the limits and give the reason for refusing it, so they are of use before its lines are
 * resolved.
 */
#include "core/partslist/quick_add.h"

#include "core/catalogue/ident_codes.h"
#include "core/partslist/parts_list_adding.h"
#include "core/catalogue/product_list.h"
#include "core/catalogue/result_list_rules.h"
#include "core/services/material_info_lookup.h"
#include "core/text/string_routines.h"

#include <algorithm>

namespace zembrix {

namespace PLC = PartsListColumns;

namespace {

const QString Comma = QStringLiteral(",");
const QString Bar = QStringLiteral("|");
const QString Recommended = QStringLiteral("RECOMMENDED");

// The text before and after the first `mark`; none when the text lacks it.
bool SplitAtFirst(const QString& text, QChar mark, QString& before, QString& after) {
    const qsizetype at = text.indexOf(mark);
    // Without the mark both results keep what they held, so callers use them only after true.
    if (at < 0)
        return false;
    // Later marks stay in the second part: "a|b|c" gives "a" and "b|c".
    before = text.left(at).trimmed();
    after = text.mid(at + 1).trimmed();
    return true;
}

// The first key whose ident code 1 is the row's type code.
const TAddSearchKey* KeyOfType(const TAddSearchKeyList* keys, const TProductNodeData& row) {
    return keys ? keys->FirstKeyWithIdent1(row.TypeCode) : nullptr;
}

// The kind decides first, and the status counts only for kinds not named here. Kind A without a
// colour function is white. QuickAddItemLine may still put the key legend's colour over the
// result.
quint32 QuickAddColour(const TProductNodeData& row, const TQuickAddLineInputs& inputs) {
    if (row.Kind == u"A")
        return inputs.GroupColour ? inputs.GroupColour(row) : 0x00FFFFFFu;
    if (row.Kind == u"O")
        return ResultColours::Outdated;
    if (row.Kind == u"F")
        return ResultColours::Configurable;
    if (row.Kind == u"X")
        return ResultColours::Stroke;
    return row.Status == u"A" || row.Status == u"B" ? ResultColours::CoreRange : 0x00FFFFFFu;
}

} // namespace

// ==== Reading =================================================================================

QString QuickAddReadQuantity(const QString& field) {
    // An empty field stays empty rather than becoming 1. Decimals are cut off, not rounded: "2.5"
    // and "2,9" both give "2". A text that is still no integer after the cut, such as "abc", gives
    // "1".
    QString q = RemoveWhiteSpace(field);
    if (q.isEmpty() || ReadsAsInteger(q))
        return q;
    for (QChar cut : {u'.', u','}) {
        const qsizetype at = q.indexOf(cut);
        if (at >= 0)
            q = q.left(at);
    }
    return ReadsAsInteger(q) ? q : QStringLiteral("1");
}

QString QuickAddReadPartNo(const QString& field) {
    const QString p = RemoveWhiteSpace(field);
    return p.isEmpty() ? p : TrimLeadingZeros(p);
}

TQuickAddEntry QuickAddReadLine(const QString& line, const TQuickAddColumns& columns, const TAddSearchKeyList* keys) {
    TQuickAddEntry entry;
    const QString& sep = columns.Separator;
    int field = 1;
    // Takes the next field and moves on. It is called only for chosen columns, so a column left
    // out takes up no field: without the quantity, the part number is read from field 1 in the
    // quantity-first layout as well.
    auto next = [&] { return GetToken(line, sep, field++); };
    if (columns.Layout == TQuickAddLayout::CustomerKey) {
        if (columns.Quantity)
            entry.Quantity = QuickAddReadQuantity(next());
        // Blanks around a pasted key (a report's padding) are no part of it: a key read from
        // the key file never begins or ends with one.
        entry.CustomerKey = next().trimmed();
        // With several keys of the same name the first counts. An unknown key leaves part number
        // and type empty, by which QuickAddNotFoundLine knows to show the key itself.
        if (const TAddSearchKey* key = keys ? keys->FirstKeyNamed(entry.CustomerKey) : nullptr) {
            entry.PartNo = key->PartNo;
            entry.Type = key->Ident1;
            entry.Id2 = key->Ident2;
        }
        return entry;
    }
    const bool quantityFirst = columns.Layout == TQuickAddLayout::QuantityPartNoType;
    auto readQuantity = [&] {
        if (columns.Quantity)
            entry.Quantity = QuickAddReadQuantity(next());
    };
    auto readPartNo = [&] {
        if (columns.PartNo)
            entry.PartNo = QuickAddReadPartNo(next());
    };
    // The order of the two calls is the order of the columns, since each call takes the next
    // field.
    if (quantityFirst) {
        readQuantity();
        readPartNo();
    } else {
        readPartNo();
        readQuantity();
    }
    if (columns.Type) {
        entry.TypeRead = true;
        entry.Type = next().trimmed();
        // The field after the type is read as the second ident code although it has no column
        // choice of its own. A code found inside the type field below replaces it.
        entry.Id2 = GetToken(line, sep, field).trimmed();
        QString before, after;
        if (SplitAtFirst(entry.Type, u'|', before, after)) {
            entry.Type = before;
            entry.Id2 = after;
        }
        // Looks at the type already shortened by the bar, and its result wins: "T1;X|Y" first
        // gives "T1;X" and "Y", then "T1" and "X".
        if (SplitAtFirst(entry.Type, u';', before, after)) {
            entry.Type = before;
            entry.Id2 = after;
        }
    }
    return entry;
}

// Guesses the columns from the first line. A line with the separator has several fields, and the
// choices stay. A single field is taken as a part number when it reads as an integer, else as a
// type, and the other columns are to be unchecked. An empty separator counts as not found.
TQuickAddFirstLine QuickAddFirstLineRule(const QString& firstLine, const QString& separator) {
    TQuickAddFirstLine rule;
    if (!separator.isEmpty() && firstLine.contains(separator, Qt::CaseInsensitive))
        return rule;
    if (ReadsAsInteger(firstLine))
        rule.UncheckQuantityAndType = true;
    else
        rule.UncheckQuantityAndPartNo = true;
    return rule;
}

// ==== Lines ===================================================================================

PartsListLine QuickAddItemLine(const TProductNodeData& row, const QString& quantity, const QString& typed,
                               const QString& id2Read, const QString& remark, const TCatalogue& catalogue,
                               const TQuickAddLineInputs& inputs) {
    PartsListLine line;
    line.caption = quantity;
    // Looked up whether or not the key panel is shown, as the fast type mode needs it too. The
    // customer number and the legend colour further down depend on the panel.
    const TAddSearchKey* typeKey = KeyOfType(inputs.Keys, row);
    line.Column(PLC::ColPartNo) =
        inputs.FastTypeMode && row.Kind == u"T" && typeKey ? typeKey->CustomerKey : row.PartNo;
    line.Column(PLC::ColType) = row.TypeCode;
    line.Column(PLC::ColDesignation) = row.Designation;
    const bool stroke = row.Kind == u"X";
    if (stroke) {
        // For this kind the typed text is kept as it is and the stroke is taken from it. An
        // accessory comes with an empty text and so gets an empty first ident code.
        line.Column(PLC::ColID1) = typed;
        line.Column(PLC::ColStroke) = GetStrokeFromTypeCode(typed);
    } else {
        // A typed integer is no ident code, so the catalogue's type code stands in: "12345" gives
        // the row's type code, while "ABC-10" is kept as typed.
        line.Column(PLC::ColID1) = typed.isEmpty() || ReadsAsInteger(typed) ? row.TypeCode : typed;
        // A second code is kept only for products listed as having two; for others it is dropped.
        if (catalogue.TwoLineIdentCodes.Contains(row.PartNo))
            line.Column(PLC::ColID2) = id2Read;
    }
    line.Column(PLC::ColRemarks) = remark;
    FillAddInfoColumns(line, row, inputs.AddInfo);
    const TAddSearchKey* shownKey = inputs.KeyPanelShown ? typeKey : nullptr;
    if (shownKey)
        line.Column(PLC::ColCustPartNo) = shownKey->CustomerKey;
    line.Column(PLC::ColPU) = row.PackingUnit;

    TOnlineLinks& links = line.onlineLinks;
    links.IsCustom = row.Kind == u"A" || row.Kind == u"O" ? 1 : 0;
    links.Colour = QuickAddColour(row, inputs);
    // The legend colour goes over the colour by kind, but an outdated product keeps its own, so
    // that it still stands out.
    if (shownKey && row.Kind != u"O")
        links.Colour = inputs.KeyLegendColour;
    return line;
}

PartsListLine QuickAddNotFoundLine(const TQuickAddEntry& entry) {
    PartsListLine line;
    line.caption = entry.Quantity;
    // What was read is kept unchanged, with the type in both the type and the first ident code
    // columns, so the user can see and correct it.
    line.Column(PLC::ColPartNo) = entry.PartNo;
    line.Column(PLC::ColType) = entry.Type;
    line.Column(PLC::ColID1) = entry.Type;
    line.Column(PLC::ColID2) = entry.Id2;
    // A customer key that named nothing is kept where the customer's numbers go.
    if (entry.PartNo.isEmpty() && entry.Type.isEmpty())
        line.Column(PLC::ColCustPartNo) = entry.CustomerKey;
    line.onlineLinks = {QString(), 1, PartsListColours::NotFound};
    return line;
}

// ==== Resolving ===============================================================================

TQuickAddResolver::TQuickAddResolver(const TProductSearchIndex& index, const TCatalogue& catalogue,
                                     TQuickAddLineInputs inputs)
    : index_(index), catalogue_(catalogue), inputs_(std::move(inputs)) {}

const TProductNodeData* TQuickAddResolver::Usable(const TProductNode* node) const {
    // Takes null and gives null, so search results can be passed in directly. A node that is not a
    // product counts as not found, and so does kind A while these products are protected.
    // Accessories go through the same test by way of Find.
    if (!node || !node->Data.IsProduct())
        return nullptr;
    if (node->Data.Kind == u"A" && inputs_.ProtectedAddProducts)
        return nullptr;
    return &node->Data;
}

const TProductNodeData* TQuickAddResolver::Find(const QString& text) const {
    return text.isEmpty() ? nullptr : Usable(FindNodeByPartNoOrType(index_, text));
}

// Tries the exact texts first and stops at the first hit: the part number, the type as part number
// or type code, the two pattern searches, then the material information. A part number that is not
// found therefore still leaves the type a chance. The entry is changed only by a pattern hit,
// whose text becomes its type.
const TProductNodeData* TQuickAddResolver::Resolve(TQuickAddEntry& entry) {
    const TProductNodeData* row = Find(entry.PartNo);
    if (row || entry.Type.isEmpty())
        return row;
    if ((row = Find(entry.Type)))
        return row;
    // The search gets a copy, so one without a usable hit leaves the entry's type as it was read.
    // The copy is taken afresh before the second search for the same reason.
    QString pattern = entry.Type;
    if ((row = Usable(FindNodeByTypePattern(index_, pattern, true)))) {
        entry.Type = pattern;
        return row;
    }
    pattern = entry.Type;
    if ((row = Usable(FindNodeByTypePattern(index_, pattern, false)))) {
        entry.Type = pattern;
        return row;
    }
    // Asked last, and only for a type that begins like an ident code, so ordinary texts cause no
    // request.
    if (!materialInfo_ || materialInfoSilenced_ || !IsIdentCodeStart(entry.Type, catalogue_.IdentCodeStarts))
        return nullptr;
    bool unanswered = false;
    ++materialInfoRequests_;
    const QString answer = materialInfo_(entry.Type, entry.Id2, &unanswered);
    // After one request without an answer, later lines do not ask while this flag is set; a long
    // paste would otherwise wait again for line after line.
    if (unanswered)
        materialInfoSilenced_ = true;
    if (answer.contains(QStringLiteral("ERROR")))
        return nullptr;
    // The answer only names a part number. It has to be found in the index and be usable like a
    // typed one, else the line counts as not found.
    return Find(TrimLeadingZeros(MaterialInfoValue(answer, QStringLiteral("Optimal"))));
}

QList<PartsListLine> TQuickAddResolver::LinesOf(const QString& inputLine) {
    QList<PartsListLine> lines;
    if (inputLine.isEmpty())
        return lines;
    TQuickAddEntry entry = QuickAddReadLine(inputLine, columns_, inputs_.Keys);
    // Resolve may put another type into the entry, so it has to run before the line is built from
    // it.
    const TProductNodeData* row = Resolve(entry);
    if (!row) {
        lines.append(QuickAddNotFoundLine(entry));
        return lines;
    }
    lines.append(QuickAddItemLine(*row, entry.Quantity, entry.Type, entry.Id2, QString(), catalogue_, inputs_));
    if (recommendedAccessories_ || allAccessories_)
        AppendAccessories(lines, *row, entry.Quantity);
    return lines;
}

void TQuickAddResolver::AppendAccessories(QList<PartsListLine>& lines, const TProductNodeData& parent,
                                          const QString& quantity) {
    // Kind A with a group lists its parts itself as "number|quantity" items: "123|4,456" adds 123
    // with quantity 4 and 456 with quantity 1. The parent's quantity is not used here, and both
    // accessory switches lead to the same lines. A part that is not found is left out without a
    // line.
    if (parent.Kind == u"A" && !parent.GroupId.isEmpty()) {
        const QString remark = parent.TypeCode + QStringLiteral(" [") + inputs_.AccessoriesWord + u']';
        for (const QString& entry : parent.GroupId.split(u',')) {
            const QString partNo = GetToken(entry, Bar, 1);
            const QString given = GetToken(entry, Bar, 2);
            if (const TProductNodeData* row = Find(partNo))
                lines.append(QuickAddItemLine(*row, entry.contains(u'|') ? given : QStringLiteral("1"), QString(),
                                              QString(), remark, catalogue_, inputs_));
        }
        return;
    }
    if (parent.AccessoryLinks.isEmpty())
        return;
    const TCatalogueColumn& relations = catalogue_.AccLinkArticles;
    for (const QString& number : parent.AccessoryLinks.split(u',')) {
        bool isInteger = false;
        const int k = number.trimmed().toInt(&isInteger);
        // The relation list has a header line; an index outside it names no group.
        if (!isInteger || k < 0 || k + 1 >= relations.Count())
            continue;
        const QString relation = relations.Line(k + 1);
        const QString group = GetToken(relation, Comma, 1);
        const bool recommended = group == Recommended;
        // The switches do not overlap: the first takes the recommended group only, the second the
        // other groups only. Both have to be on to get everything.
        if (!((recommendedAccessories_ && recommended) || (allAccessories_ && !recommended)))
            continue;
        const QString remark = parent.TypeCode + QStringLiteral(" [") +
                               catalogue_.GetAccessoryGroupCaption(group, inputs_.CaptionColumn) + u']';
        const int fields = TokenCount(relation, Comma);
        for (int f = 2; f <= fields; ++f)
            if (const TProductNodeData* row = Find(GetToken(relation, Comma, f)))
                lines.append(QuickAddItemLine(*row, quantity, QString(), QString(), remark, catalogue_, inputs_));
    }
}

// ==== Presets and notes =======================================================================

TQuickAddBoxes QuickAddPresetBoxes(TQuickAddPreset preset, TQuickAddBoxes boxes) {
    if (preset == TQuickAddPreset::None)
        return boxes;
    const bool partNo = preset == TQuickAddPreset::PartNo || preset == TQuickAddPreset::PartNoType;
    const bool type = preset == TQuickAddPreset::Type || preset == TQuickAddPreset::PartNoType;
    // A preset sets both values of these three boxes; whatever else `boxes` holds is returned as
    // it came.
    boxes.Quantity = {false, false};
    boxes.PartNo = {partNo, partNo};
    boxes.Type = {type, type};
    return boxes;
}

QString QuickAddLargeRunNote(int lineCount) {
    if (lineCount <= 1000)
        return {};
    return QStringLiteral("You are about to add ") + QString::number(lineCount) +
           QStringLiteral(" items to the parts list.\r\n\r\nNote: Due to limitations of Excel, only 1000 lines "
                          "can be exported to Excel.");
}

namespace {

// Finds the line ends of a text ("\r\n", "\r", "\n" and U+2029 each end one) by Qt's own search
// for each of the three characters, each search going on from where it stopped: the text is
// read three times at the speed of that search rather than a character at a time, which counts
// for a paste of millions of characters in a build without optimisation.
class LineEndFinder {
public:
    // Keeps a view, so the text must outlive the finder and stay unchanged.
    explicit LineEndFinder(QStringView text) : text_(text) {}

    // The position of the first line end at or after `from`, or the text's size when none is.
    qsizetype Next(qsizetype from) {
        static constexpr char16_t Ends[] = {u'\r', u'\n', u'\u2029'};
        // The text's size stands for "none". It is never below a valid `from`, so a character that
        // has run out is not searched for again.
        qsizetype nearest = text_.size();
        for (size_t k = 0; k < std::size(Ends); ++k) {
            // A stored position still ahead of `from` is used again, which is right only while
            // `from` never goes back. In "a\nb\r\n", Next(0) finds "\r" at 3 and "\n" at 1 and
            // gives 1; Next(2) searches for "\n" alone, finds 4, and gives 3.
            if (next_[k] < from) {
                const qsizetype found = text_.indexOf(QChar(Ends[k]), from);
                next_[k] = found < 0 ? text_.size() : found;
            }
            nearest = std::min(nearest, next_[k]);
        }
        return nearest;
    }
    // The position after the line end at `at` ("\r\n" is one).
    qsizetype After(qsizetype at) const {
        // `at` must be a line end and not the text's size, since the character there is read. Both
        // callers test for the size first.
        return text_[at] == u'\r' && at + 1 < text_.size() && text_[at + 1] == u'\n' ? at + 2 : at + 1;
    }

private:
    QStringView text_;
    qsizetype next_[3] = {-1, -1, -1};
};

// The number (from 1) of the first line of `text` longer than QuickAddMaxLineLength; 0 when none
// is.
int FirstOverlongLine(QStringView text) {
    LineEndFinder ends(text);
    int line = 1;
    for (qsizetype start = 0;; ++line) {
        const qsizetype end = ends.Next(start);
        // The length leaves out the line end, and a line of exactly the limit passes. This comes
        // before the test for the text's end, so that the last line is measured too.
        if (end - start > QuickAddMaxLineLength)
            return line;
        if (end == text.size())
            return 0;
        start = ends.After(end);
    }
}

} // namespace

int QuickAddLineCount(const QString& text) {
    LineEndFinder ends(text);
    int lines = 0;
    // Counting stops one above the limit, so the result is exact up to QuickAddMaxLines, and
    // anything larger comes out as the limit plus 1. An empty text has 0 lines, and a line end at
    // the very end starts no further line: "a\n" has 1, "a\nb" has 2.
    for (qsizetype start = 0; start < text.size() && lines <= QuickAddMaxLines; ++lines) {
        const qsizetype end = ends.Next(start);
        if (end == text.size()) {
            // Counted by hand because the break skips the loop's own step.
            ++lines; // a last line without its end
            break;
        }
        start = ends.After(end);
    }
    return lines;
}

QString QuickAddTextRefusal(const QString& text) {
    const QString fewer = QStringLiteral(" Please copy fewer lines.");
    // The length is tested first, as it needs no reading of the text, so the searches below run
    // only on texts within the limit.
    if (text.size() > QuickAddMaxTextLength)
        return QStringLiteral("The text holds %1 characters; QuickAdd takes at most %2 at once.")
                   .arg(text.size())
                   .arg(QuickAddMaxTextLength) +
               fewer;
    // Lines are numbered from 1, so 0 can mean that none is too long.
    if (const int line = FirstOverlongLine(text))
        return QStringLiteral(
                   "Line %1 of the text holds more than %2 characters; QuickAdd takes no longer lines. "
                   "Please copy the columns of the parts only.")
            .arg(line)
            .arg(QuickAddMaxLineLength);
    if (QuickAddLineCount(text) > QuickAddMaxLines)
        return QStringLiteral("The text holds more than %1 lines; QuickAdd adds at most %1 lines at once.")
                   .arg(QuickAddMaxLines) +
               fewer;
    return {};
}

} // namespace zembrix
