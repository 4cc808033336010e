/*
 * Forms the texts of the copy commands and the menu captions that announce them, from the
 * arguments alone. `LayoutOf` is the one table of fields and their order; `IdentityText` and
 * `IdentityPreview` both walk it through `FieldText`, so a preview names the same fields as the
 * copied text and differs in separators and in the isolation of product texts. The remaining
 * functions derive codes from the ident and type codes, pick parts of a designation split at "|",
 * or list data sheet rows.
 */
#include "core/details/copy_texts.h"

#include "core/text/string_routines.h"
#include "core/text/user_text.h"

namespace zembrix {

namespace {

enum class Field { PN, T, D, PU };

// A command's fields, and the blanks its menu preview puts before each field after the first.
struct TLayout {
    QList<Field> Fields;
    QStringList Blanks;
    bool LongerNotOwn = false; // with `EditID2` shown the text is not the program's own write
};

// `Blanks` must hold one entry fewer than `Fields`, since `IdentityPreview` reads entry n - 1
// before field n. A new command needs its case here, or it gets the empty layout and so an empty
// text.
TLayout LayoutOf(TIdentityCommand command) {
    const QString one = QStringLiteral(" "), two = QStringLiteral("  ");
    switch (command) {
    case TIdentityCommand::PartNo:
        return {{Field::PN}, {}, false};
    case TIdentityCommand::PartNoAndType:
        return {{Field::PN, Field::T}, {one}, false};
    case TIdentityCommand::TypeAndPartNo:
        return {{Field::T, Field::PN}, {two}, false};
    case TIdentityCommand::PartNoAndTypeAndRest:
        return {{Field::PN, Field::T, Field::D}, {one, one}, true};
    case TIdentityCommand::PartNoAndTypeAndRestAndPU:
        return {{Field::PN, Field::T, Field::D, Field::PU}, {one, one, one}, true};
    case TIdentityCommand::TypeAndPartNoAndRest:
        return {{Field::T, Field::PN, Field::D}, {two, one}, true};
    case TIdentityCommand::DescrAndPartNoAndType:
        return {{Field::D, Field::PN, Field::T}, {two, one}, true};
    case TIdentityCommand::DescrAndTypeAndPartNo:
        return {{Field::D, Field::T, Field::PN}, {two, two}, true};
    case TIdentityCommand::TypeCode:
        return {{Field::T}, {}, false};
    }
    return {};
}

// The product is named by its two ident codes: `EditID2` is shown and holds a code. A product
// that shows the field empty (found by its part number, say) is named by its type.
bool TwoIdentCodes(const TCopyValues& v) {
    return v.ID2Shown && !v.ID2.isEmpty();
}

// The field's text, each product text in it as `shown` gives it; the type field of a product
// named by two ident codes is both joined by `join`.
QString FieldText(Field field, const TCopyValues& v, const QString& type, const QString& join,
                  QString (*shown)(const QString&)) {
    switch (field) {
    case Field::PN:
        return shown(v.PN);
    case Field::D:
        return shown(v.D);
    case Field::PU:
        return shown(v.PU);
    case Field::T:
        // Two ident codes take precedence over `type`. Each code passes through `shown`
        // separately, which keeps the joining character outside what `shown` adds.
        return TwoIdentCodes(v) ? shown(v.ID1) + join + shown(v.ID2) : shown(type);
    }
    return {};
}

QString AsItIs(const QString& text) {
    return text;
}

QString RemoveAll(const QString& text, const QStringList& characters) { return ReplaceMany(text, characters); }

} // namespace

// `ID1` wins only when strictly longer; at equal length the type code stays.
QString TypeField(const TCopyValues& v) { return v.ID1.size() > v.TypeCode.size() ? v.ID1 : v.TypeCode; }

TCopyText IdentityText(TIdentityCommand command, const TCopyValues& v) {
    const TLayout layout = LayoutOf(command);
    const QString type = TypeField(v); // decided once for the whole text
    QStringList fields;
    for (Field field : layout.Fields)
        fields << FieldText(field, v, type, QStringLiteral("\t"), AsItIs);
    // The flag turns false only when both conditions hold: with two ident codes `PartNo` still
    // gives true, `PartNoAndTypeAndRest` false. The type field then contains a tab itself, so
    // `PartNoAndType` yields three columns instead of two.
    return {fields.join(u'\t'), !(TwoIdentCodes(v) && layout.LongerNotOwn)};
}

QString IdentityPreview(TIdentityCommand command, const TCopyValues& v, const QString& copyCaption) {
    const TLayout layout = LayoutOf(command);
    const QString type = TypeField(v);
    QString text;
    for (qsizetype n = 0; n < layout.Fields.size(); ++n) {
        if (n > 0)
            text += layout.Blanks[n - 1];
        text += FieldText(layout.Fields[n], v, type, QStringLiteral(" "), IsolateUserText);
    }
    return copyCaption + QStringLiteral(": '") + text + u'\'';
}

QString TypeCodeShort(const TCopyValues& v) {
    return RemoveAll(v.TypeCode, {QStringLiteral("-"), QStringLiteral("/"), QStringLiteral(" "), QStringLiteral(".")});
}

// Goes by the content of the second code, not by `ID2Shown`, unlike the type field of the identity
// texts.
QString ID1CopyCode(const TCopyValues& v) { return v.ID2.isEmpty() ? v.ID1 : v.ID1 + u'\t' + v.ID2; }

QString ID1MatchCode(const TCopyValues& v) {
    // Has "+" and "," beyond the list of `TypeCodeShort`. The "|" between the codes is added after
    // the removal.
    const QStringList separators{QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("/"),
                                 QStringLiteral(" "), QStringLiteral("."), QStringLiteral(",")};
    QString code = RemoveAll(v.ID1, separators);
    if (!v.ID2.isEmpty())
        code += u'|' + RemoveAll(v.ID2, separators);
    return code;
}

QString IdentCodesForSAP(const TCopyValues& v) {
    constexpr qsizetype pieceLength = 120;
    constexpr int pieces = 7;
    QString memo;
    const auto addPieces = [&memo](const QString& code) {
        for (int n = 0; n < pieces; ++n)
            memo += code.mid(n * pieceLength, pieceLength) + QStringLiteral("\r\n");
    };
    addPieces(v.ID1);
    // Here visibility alone decides: a shown but empty second code still adds its seven lines, so
    // the memo has 7 or 14.
    if (v.ID2Shown)
        addPieces(v.ID2);
    return memo;
}

QString DesignationPart(const QString& designation, int tag) {
    // Without a "|" the tag has no effect and the whole designation is returned.
    if (!designation.contains(u'|'))
        return designation;
    return GetToken(designation, QStringLiteral("|"), tag);
}

QString QuickDataSheetText(const QList<TQuickDatasheetRow>& rows, int tag) {
    // A negative tag gives nothing, 0 all rows each ended by CR LF, and 1 upwards a single row
    // without a line end: tag 2 reads `rows[1]`. A tag beyond the last row gives an empty text.
    if (tag < 0)
        return {};
    if (tag >= 1) {
        if (tag > rows.size())
            return {};
        const TQuickDatasheetRow& row = rows[tag - 1];
        return row.Name + QStringLiteral(" : ") + row.Value;
    }
    QString text;
    for (const TQuickDatasheetRow& row : rows)
        text += row.Name + QStringLiteral(" : ") + row.Value + QStringLiteral("\r\n");
    return text;
}

QString CopyPreview(const QString& copyCaption, const QString& text) {
    return copyCaption + QStringLiteral(": '") + IsolateUserText(text) + u'\'';
}

TDesignationMenu DesignationMenuCaptions(const QString& designation, const QString& copyCaption) {
    TDesignationMenu menu;
    if (!designation.contains(u'|')) {
        menu.First = CopyPreview(copyCaption, designation);
        return menu;
    }
    const auto product = [](const QString& part) {
        return QStringLiteral("Show Kavlo Product: '") + IsolateUserText(part) + u'\'';
    };
    menu.First = product(DesignationPart(designation, 1));
    // Parts 2 to 5 go to entries 0 to 3. An empty part leaves its entry unset, and those after it
    // keep their places.
    for (int n = 2; n <= 5; ++n) {
        const QString part = DesignationPart(designation, n);
        if (!part.isEmpty())
            menu.Parts[size_t(n - 2)] = product(part);
    }
    return menu;
}

TQuickDataSheetMenu QuickDataSheetMenuCaptions(const QList<TQuickDatasheetRow>& rows, const QString& copyCaption) {
    TQuickDataSheetMenu menu;
    // Bounded by both the rows and the menu's entries, so surplus rows get no caption of their
    // own. Numbers start at 1, like the row tags of `QuickDataSheetText`.
    for (qsizetype n = 0; n < rows.size() && n < qsizetype(menu.Items.size()); ++n)
        menu.Items[size_t(n)] = copyCaption + u' ' + QString::number(n + 1) + QStringLiteral(": '") +
                                IsolateUserText(rows[n].Name) + QStringLiteral(" : ") +
                                IsolateUserText(rows[n].Value) + u'\'';
    // Counts all rows, including those without an entry; for a single row the first entry already
    // says everything.
    if (rows.size() > 1)
        menu.All = copyCaption + QStringLiteral(" 1..") + QString::number(rows.size());
    return menu;
}

QString SymbolDxfAddress(const QString& fileServer, const QString& name) {
    if (name.isEmpty())
        return {};
    QString base = fileServer;
    // Strips every trailing slash, as the path appended below brings its own.
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + QStringLiteral("/Public/RIRIDUZAD/SOFTWARE_SERVICE/Pictures/DXF/") + name + QStringLiteral(".dxf");
}

QString NoSymbolDxfMessage(const QString& partNo) {
    return QStringLiteral("No symbol drawing (DXF) is available for ") + partNo;
}

} // namespace zembrix
