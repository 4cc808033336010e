#pragma once
// The request XML of the material-information service (the same document for the online
// service and the offline server), the node-path editing the request builders share, and the
// re-indenting of the XML they send and receive.
#include <QString>
#include <initializer_list>
#include <pugixml.hpp>

namespace zembrix {

// --- Node paths: "/" followed by "/"-separated element names, each the first child element of
// that name. A path shorter than two characters, not beginning with "/" or with an empty step
// raises EProgramError "Invalid node path".

// The element of the path, made (with every missing step) when it does not exist.
pugi::xml_node CreateNodePath(pugi::xml_document& document, const QString& path);
// Removes the element of the path; false (and nothing changed) when a step is missing.
bool RemoveNodePath(pugi::xml_document& document, const QString& path);
// A non-empty value becomes the only content of the path's element (made when missing); an
// empty value removes the element.
void SetNodePathText(pugi::xml_document& document, const QString& path, const QString& value);

// The document as one line of XML text, as the request builders send it: no indentation, its
// declaration only when the document holds one.
QString WriteXmlText(const pugi::xml_document& document);

// A node path and the text it gets (an empty text removes its element).
struct TNodePathValue {
    QString Path;
    QString Value;
};

// What the request builders share: the template loaded with its declaration, each path set in
// the given order, the document written by `WriteXmlText`. Raises EProgramError `loadMessage`
// for a template that does not load and "Invalid call XML, cannot update" for one whose root
// element is not `root`.
QString BuildTemplateXml(const QString& templateXml, const QString& loadMessage, const char* root,
                         std::initializer_list<TNodePathValue> values);

// The request of one material and two ident codes. The template is the embedded resource
// "MisOfflineRequestXmlTemplate"; an empty field removes its element from the request.
class TMisRequestXmlBuilder {
public:
    // Reads the template; raises EProgramError when the resource is missing.
    TMisRequestXmlBuilder();

    QString Template;
    QString Requested; // "/Envelope/Data/Materials/Requested"
    QString Part1;     // "/Envelope/Data/Ordercode/Part1"
    QString Part2;     // "/Envelope/Data/Ordercode/Part2"

    // The template with the three fields set, unindented, its declaration kept. Raises
    // EProgramError "Invalid MIS request XML" for a template that does not load and "Invalid
    // call XML, cannot update" for one without the root element "Envelope".
    QString BuildXml() const;
};

// The XML indented (two blanks per level) without an XML declaration; comments and processing
// instructions are kept. A text that is empty after trimming gives the empty text; a text that
// is not well-formed XML, or that nests deeper than kXmlIndentDepthLimit, raises EProgramError.
QString PrettyPrintXml(const QString& text);

} // namespace zembrix
