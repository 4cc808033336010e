/*
 * Writes a parts list as an XML document for exchange. Three functions turn different sources into
 * a TKelmoraItem: a line of the list, the product shown, or a product row. BuildKelmoraXml then
 * writes the items without knowing their source. It keeps the order of Optional and Attribs, so
 * the order in which those functions append is the order in the file.
 */
#include "core/partslist/kelmora_xml.h"

#include "core/catalogue/ident_codes.h"
#include "core/services/xml_text.h"

namespace zembrix {

namespace PLC = PartsListColumns;

namespace {

// Begins with a blank so that calls can be chained after a tag name. Only the value is escaped;
// the name must already be a valid XML name.
QString Attribute(const QString& name, const QString& value) {
    return u' ' + name + QStringLiteral("=\"") + EscapeXmlAttribute(value) + u'"';
}

// Removes blanks inside the text as well as at its ends: "AB 1 C" becomes "AB1C".
QString WithoutWhiteSpace(const QString& text) {
    QString result;
    for (const QChar c : text)
        if (!c.isSpace())
            result += c;
    return result;
}

} // namespace

QByteArray BuildKelmoraXml(const QList<TKelmoraItem>& items, const std::optional<QString>& listName) {
    QStringList lines{QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>")};
    QString root = QStringLiteral("<parts-list") + Attribute(QStringLiteral("creator"), QStringLiteral("Zembrix"));
    // Presence decides, not content: a list name that is set but empty still writes name="".
    if (listName)
        root += Attribute(QStringLiteral("name"), *listName);
    lines << root + u'>';
    for (const TKelmoraItem& item : items) {
        QString tag = QStringLiteral("<item") + Attribute(QStringLiteral("quantity"), item.Quantity) +
                      Attribute(QStringLiteral("part-no"), item.PartNo) + Attribute(QStringLiteral("type"), item.Type);
        if (item.Symbol)
            tag += Attribute(QStringLiteral("symbol"), *item.Symbol);
        // This blank is written even without optional attributes, and Attribute adds its own, so
        // two blanks precede the first one.
        tag += u' ';
        // An entry without a name is a spacer that adds one blank; passing it to Attribute would
        // write a nameless attribute and break the XML.
        for (const auto& [name, value] : item.Optional)
            tag += name.isEmpty() ? QStringLiteral(" ") : Attribute(name, value);
        lines << tag + u'>';
        for (const auto& [name, value] : item.Attribs)
            lines << QStringLiteral("<attrib") + Attribute(QStringLiteral("name"), name) +
                         Attribute(QStringLiteral("value"), value) + QStringLiteral("/>");
        lines << QStringLiteral("</item>");
    }
    lines << QStringLiteral("</parts-list>");
    // The byte order mark is put in front as raw bytes because toUtf8() adds none. The last line
    // also ends with CR LF.
    return QByteArrayLiteral("\xEF\xBB\xBF") + (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// The third piece between hyphens is the stroke: "AB-25-100-P" gives "100", while "AB-25" and
// "AB-25-X" give none. The number is written anew from its value, not copied from the text.
std::optional<QString> KelmoraStrokeOfId1(const QString& id1) {
    const QStringList pieces = id1.split(u'-');
    if (pieces.size() < 3 || !ReadsAsInteger(pieces[2]))
        return std::nullopt;
    return QString::number(pieces[2].toInt());
}

TKelmoraItem KelmoraItemOfLine(const PartsListLine& line, const PartsListCaptions& captions,
                               const std::array<bool, 9>& addInfoOnClipboard) {
    TKelmoraItem item;
    item.Quantity = line.Column(PLC::ColQuantity);
    item.PartNo = line.Column(PLC::ColPartNo);
    item.Type = line.Column(PLC::ColType);
    const QString& id1 = line.Column(PLC::ColID1);
    if (const auto stroke = KelmoraStrokeOfId1(id1))
        item.Optional << TKelmoraAttribute{QStringLiteral("x-stroke"), *stroke};
    // Empty ident codes and customer part numbers are left out altogether, while the remarks and
    // chosen additional information below are written even when empty.
    if (!id1.isEmpty())
        item.Optional << TKelmoraAttribute{QStringLiteral("id1"), id1};
    if (!line.Column(PLC::ColID2).isEmpty())
        item.Optional << TKelmoraAttribute{QStringLiteral("id2"), line.Column(PLC::ColID2)};
    if (!line.Column(PLC::ColCustPartNo).isEmpty())
        item.Optional << TKelmoraAttribute{QStringLiteral("cust-part-no"), line.Column(PLC::ColCustPartNo)};
    item.Attribs << std::pair{captions[PLC::ColRemarks], line.Column(PLC::ColRemarks)};
    for (int n = 0; n < 9; ++n)
        if (addInfoOnClipboard[size_t(n)])
            item.Attribs << std::pair{captions[AddInfoColumns[n]], line.Column(AddInfoColumns[n])};
    return item;
}

TKelmoraItem KelmoraItemOfShownProduct(const TKelmoraProduct& product) {
    TKelmoraItem item;
    item.Quantity = product.Quantity;
    item.PartNo = product.PartNo;
    item.Type = product.Type;
    item.Symbol = product.Symbol;
    // The stroke comes from its own field here, not from the ident code as in KelmoraItemOfLine.
    // The closing empty attribute only adds a blank to the tag. Kinds other than "X" and "F" get
    // no ident codes.
    if (product.Kind == u"X") {
        item.Optional << TKelmoraAttribute{QStringLiteral("x-stroke"), product.EditX}
                      << TKelmoraAttribute{QStringLiteral("id1"), product.TypeWithStroke} << TKelmoraAttribute{};
    } else if (product.Kind == u"F") {
        item.Optional << TKelmoraAttribute{QStringLiteral("id1"), WithoutWhiteSpace(product.EditID1)}
                      << TKelmoraAttribute{QStringLiteral("id2"), WithoutWhiteSpace(product.EditID2)};
    }
    if (product.CustomerKey)
        item.Optional << TKelmoraAttribute{QStringLiteral("cust-part-no"), *product.CustomerKey};
    item.Attribs = product.Attribs;
    return item;
}

TKelmoraItem KelmoraItemOfRow(const TKelmoraProduct& product) {
    TKelmoraItem item;
    // The quantity is fixed at one; the product's own Quantity is not used.
    item.Quantity = QStringLiteral("1");
    item.PartNo = product.PartNo;
    item.Type = product.Type;
    item.Symbol = product.Symbol;
    // Ident codes are written only together with a customer key, and then even when they are
    // empty.
    if (product.CustomerKey)
        item.Optional << TKelmoraAttribute{QStringLiteral("id1"), product.KeyIdent1}
                      << TKelmoraAttribute{QStringLiteral("id2"), product.KeyIdent2}
                      << TKelmoraAttribute{QStringLiteral("cust-part-no"), *product.CustomerKey} << TKelmoraAttribute{};
    item.Attribs = product.Attribs;
    return item;
}

} // namespace zembrix
