/*
 * Moves text between QString and pugixml in both directions. Reading goes through LoadXmlText,
 * which hands over UTF-16; an XPath lookup then picks a node, and XmlNodeText copies its text out,
 * so the result outlives the document. Writing either escapes single values or loads and saves a
 * whole text in FormatXmlUtf8. Tree walks follow parent and sibling links in a loop, so deep
 * nesting does not use up the call stack.
 */
#include "core/services/xml_text.h"

#include <sstream>

namespace zembrix {

namespace {

QString FromPugi(const pugi::char_t* text) { return QString::fromUtf8(text); }

void ReplaceFirst(QString& text, QStringView from, QStringView to) {
    const qsizetype at = text.indexOf(from);
    if (at >= 0)
        text.replace(at, from.size(), to.toString());
}

} // namespace

bool LoadXmlText(pugi::xml_document& document, QStringView xml, bool keepDeclaration) {
    document.reset();
    unsigned options = pugi::parse_default; // no DOCTYPE node, no entity expansion
    if (keepDeclaration)
        options |= pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;
    // The size is in bytes: a text of 10 UTF-16 units is passed as 20. Naming the encoding keeps
    // pugixml from guessing it from the first bytes.
    const pugi::xml_parse_result result =
        document.load_buffer(xml.utf16(), size_t(xml.size()) * sizeof(char16_t), options, pugi::encoding_utf16);
    if (!result) {
        // A failed parse can leave the nodes read so far in the document.
        document.reset();
        return false;
    }
    return true;
}

// `depth` is the level of `current`. With `most` = 1 and an element a that holds an element b, a
// is visited at level 1, then b at level 2, which returns true without walking the rest. Text
// nodes count as levels too.
bool XmlNestsDeeperThan(const pugi::xml_node& node, int most) {
    // Down the first children, across the siblings and back up, without recursion.
    int depth = 1;
    pugi::xml_node current = node.first_child();
    while (current && current != node) {
        if (depth > most)
            return true;
        if (current.first_child()) {
            current = current.first_child();
            ++depth;
            continue;
        }
        // Climbs until a node has a next sibling. Without the stop at `node` the walk would go on
        // into the siblings of the subtree it was given.
        while (current != node && !current.next_sibling()) {
            current = current.parent();
            --depth;
        }
        if (current != node)
            current = current.next_sibling();
    }
    return false;
}

QString XmlNodeText(const pugi::xml_node& node) {
    switch (node.type()) {
    case pugi::node_null:
        return {};
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_comment:
    case pugi::node_pi:
        return FromPugi(node.value());
    case pugi::node_declaration:
    case pugi::node_doctype:
        return {};
    case pugi::node_document:
    case pugi::node_element:
        break;
    }
    // Every text and CDATA descendant, in document order, without recursion.
    std::string text;
    pugi::xml_node current = node.first_child();
    while (current && current != node) {
        if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata)
            text += current.value();
        if (current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (current != node && !current.next_sibling())
            current = current.parent();
        if (current != node)
            current = current.next_sibling();
    }
    return QString::fromStdString(text);
}

QString XmlNodeText(const pugi::xpath_node& node) {
    // For an attribute match node() is null, so the attribute must be asked first or its value
    // would be lost.
    if (node.attribute())
        return FromPugi(node.attribute().value());
    return XmlNodeText(node.node());
}

// A node that exists but holds no text gives the empty text, not the default.
QString NodeTextOrDefault(const pugi::xpath_node& node, const QString& defaultText) {
    if (!node)
        return defaultText;
    return XmlNodeText(node);
}

pugi::xpath_node SelectFirstNode(const pugi::xml_node& document, const QString& path) {
    if (!document || path.isEmpty())
        return {};
    // pugixml throws for a path that does not compile and also for one that yields no node set,
    // such as count(//a).
    try {
        const pugi::xpath_query query(path.toUtf8().constData());
        return query.evaluate_node(document);
    } catch (const pugi::xpath_exception&) {
        return {};
    }
}

QString SelectNodeText(const QString& path, const QString& xml) {
    pugi::xml_document document;
    if (!LoadXmlText(document, xml))
        return {};
    return XmlNodeText(SelectFirstNode(document, path));
}

QString EscapeXmlText(QStringView text) {
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A valid pair is copied whole and the index moves past its second half, so a surrogate
        // that reaches the next test is unpaired.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            escaped += text[i];
            escaped += text[++i];
            continue;
        }
        if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF ||
            (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D))
            continue; // XML has no way to write these
        switch (c) {
        case u'&':
            escaped += QLatin1String("&amp;");
            break;
        case u'<':
            escaped += QLatin1String("&lt;");
            break;
        case u'"':
            escaped += QLatin1String("&quot;");
            break;
        // The test looks at the output, not the input, so two brackets and a ">" that become
        // neighbours because a control character between them was dropped are caught too.
        case u'>':
            // Only "]]>" is not allowed in text.
            escaped += escaped.endsWith(QLatin1String("]]")) ? QLatin1String("&gt;") : QLatin1String(">");
            break;
        default:
            escaped += text[i];
        }
    }
    return escaped;
}

QString EscapeXmlAttribute(QStringView text) {
    // This has to run first: it would turn the "&" of a "&#9;" written earlier into "&amp;".
    QString escaped = EscapeXmlText(text);
    // The only tabs and line breaks in the escaped text are the value's own.
    escaped.replace(u'\t', QLatin1String("&#9;"));
    escaped.replace(u'\n', QLatin1String("&#10;"));
    escaped.replace(u'\r', QLatin1String("&#13;"));
    return escaped;
}

bool IsXmlText(const QString& text) { return text.startsWith(QLatin1String("<?xml"), Qt::CaseSensitive); }

QString ForceUtf8Declaration(const QString& text) {
    // A declaration that already names an encoding matches none of the four spellings and stays as
    // it is.
    QString result = text;
    ReplaceFirst(result, u"<?xml version=\"1.0\"?>", u"<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    ReplaceFirst(result, u"<?xml version=\"1.0\" ?>", u"<?xml version=\"1.0\" encoding=\"utf-8\" ?>");
    ReplaceFirst(result, u"<?xml version='1.0'?>", u"<?xml version='1.0' encoding='utf-8'?>");
    ReplaceFirst(result, u"<?xml version='1.0' ?>", u"<?xml version='1.0' encoding='utf-8' ?>");
    return result;
}

QString FormatXmlUtf8(const QString& xml, QString* failureMessage) {
    pugi::xml_document document;
    if (!LoadXmlText(document, xml, true) || XmlNestsDeeperThan(document, kXmlIndentDepthLimit)) {
        if (failureMessage)
            *failureMessage = QStringLiteral("Error while formatting XML: ") + xml;
        return {};
    }
    std::ostringstream out;
    // The flag only stops pugixml from adding a declaration of its own; one that was loaded as a
    // node is still written.
    document.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return ForceUtf8Declaration(QString::fromStdString(out.str()));
}

} // namespace zembrix
