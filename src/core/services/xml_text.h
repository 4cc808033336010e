#pragma once
// XML of the service answers, the configurator's parameter and result texts and the CAD
// queries, through pugixml. Texts arrive already decoded, so they are loaded with an explicit
// encoding: a declaration naming another encoding (ISO-8859-1, say) is not followed. No DTD is
// loaded and no entity declared in one is expanded; the five predefined entities and character
// references are decoded. Names with a prefix match literally in paths (no namespace handling).
#include <QString>
#include <QStringView>
#include <pugixml.hpp>

namespace zembrix {

// Loads `xml` into `document`; false when it is not well-formed (the document is then empty).
// With `keepDeclaration` the XML declaration and comments stay in the document, for rewriting.
bool LoadXmlText(pugi::xml_document& document, QStringView xml, bool keepDeclaration = false);

// The deepest nesting a document may have to be written indented. Each line of an indented
// document begins with as many blanks as it lies deep, so a document of a hundred thousand levels
// (an answer of a megabyte) would be written as tens of gigabytes; the program's own documents
// and the services' answers nest a handful of levels.
inline constexpr int kXmlIndentDepthLimit = 256;

// Whether the nodes below `node` nest deeper than `most` levels (its children are level 1).
bool XmlNestsDeeperThan(const pugi::xml_node& node, int most);

// The whole text of a node: for an element or document all descendant text and CDATA joined
// in document order; for an attribute its value; for a text, CDATA, comment or processing
// instruction node its value. Empty for no node.
QString XmlNodeText(const pugi::xml_node& node);
QString XmlNodeText(const pugi::xpath_node& node);

// The text of the node, or `defaultText` when there is no node.
QString NodeTextOrDefault(const pugi::xpath_node& node, const QString& defaultText);

// The first node that the XPath `path` selects in `document` (an empty result for a path that
// does not compile).
pugi::xpath_node SelectFirstNode(const pugi::xml_node& document, const QString& path);

// The text of the first node that `path` selects in the XML text; empty when nothing matches,
// when the path does not compile, and when the text is empty or not well-formed.
QString SelectNodeText(const QString& path, const QString& xml);

// The one escaping of a text put into XML, fit for element text and for attribute values in
// double quotes: "&" becomes "&amp;", "<" "&lt;", the double quote "&quot;" and the ">" of
// "]]>" "&gt;"; characters XML does not allow (controls other than tab, line feed and carriage
// return, U+FFFE, U+FFFF and unpaired surrogates) are dropped; everything else is copied.
QString EscapeXmlText(QStringView text);

// `EscapeXmlText` for an attribute value: a parser reads a tab, line feed or carriage return
// written as such in a value as a blank, so these become "&#9;", "&#10;" and "&#13;" and the
// value reads back as written.
QString EscapeXmlAttribute(QStringView text);

// True when the text begins with "<?xml" (compared with regard to case).
bool IsXmlText(const QString& text);

// Makes an XML declaration without encoding name one with encoding UTF-8: the first occurrence
// of each of the four declaration spellings (double or single quotes, with or without a blank
// before "?>") gains the encoding attribute.
QString ForceUtf8Declaration(const QString& text);

// The XML re-indented, two blanks per level, its declaration kept as it was, then
// `ForceUtf8Declaration`. A text that does not load, or that nests deeper than
// kXmlIndentDepthLimit, gives the empty text and, in `failureMessage`, "Error while formatting
// XML: " + the text (to be shown in a box titled "Exception").
QString FormatXmlUtf8(const QString& xml, QString* failureMessage = nullptr);

} // namespace zembrix
