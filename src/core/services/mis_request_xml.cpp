/*
 * Edits XML documents by node path and writes them back as text. A request starts from a template,
 * gets its values set path by path and leaves as one unindented line; PrettyPrintXml separately
 * reloads any XML text and indents it. Both ways of writing share one save routine, and bad paths
 * or XML raise EProgramError.
 */
#include "core/services/mis_request_xml.h"

#include "core/base/program_error.h"
#include "core/services/service_requests.h"
#include "core/services/xml_text.h"

#include <sstream>

namespace zembrix {

namespace {

// The element names of a node path.
QStringList PathSteps(const QString& path) {
    if (path.size() < 2 || !path.startsWith(u'/'))
        throw EProgramError(QStringLiteral("Invalid node path"));
    // "/Envelope/Data" gives the steps "Envelope" and "Data". A trailing or doubled slash yields
    // an empty step, which the loop refuses.
    const QStringList steps = path.mid(1).split(u'/');
    for (const QString& step : steps)
        if (step.isEmpty())
            throw EProgramError(QStringLiteral("Invalid node path"));
    return steps;
}

QString SavedXml(const pugi::xml_document& document, const char* indent, unsigned format) {
    std::ostringstream out;
    // The flag only stops pugixml from adding a declaration of its own; a declaration node held in
    // the document is still written.
    document.save(out, indent, format | pugi::format_no_declaration, pugi::encoding_utf8);
    return QString::fromStdString(out.str());
}

} // namespace

QString WriteXmlText(const pugi::xml_document& document) {
    return SavedXml(document, "", pugi::format_raw);
}

pugi::xml_node CreateNodePath(pugi::xml_document& document, const QString& path) {
    pugi::xml_node current = document;
    // The whole path is checked before the first step is taken, so an invalid one leaves the
    // document unchanged.
    for (const QString& step : PathSteps(path)) {
        const std::string name = step.toStdString();
        pugi::xml_node next = current.child(name.c_str());
        // A missing element is appended after its existing siblings, so the order in which paths
        // are set decides the order of new elements.
        if (!next)
            next = current.append_child(name.c_str());
        current = next;
    }
    return current;
}

bool RemoveNodePath(pugi::xml_document& document, const QString& path) {
    pugi::xml_node current = document;
    for (const QString& step : PathSteps(path)) {
        current = current.child(step.toStdString().c_str());
        if (!current)
            return false;
    }
    return current.parent().remove_child(current);
}

void SetNodePathText(pugi::xml_document& document, const QString& path, const QString& value) {
    if (value.isEmpty()) {
        RemoveNodePath(document, path);
        return;
    }
    pugi::xml_node element = CreateNodePath(document, path);
    // Clears text, comments and child elements alike; attributes of the element stay.
    while (pugi::xml_node child = element.first_child())
        element.remove_child(child);
    element.append_child(pugi::node_pcdata).set_value(value.toStdString().c_str());
}

TMisRequestXmlBuilder::TMisRequestXmlBuilder()
    : Template(LoadResourceText(QStringLiteral("MisOfflineRequestXmlTemplate"))) {}

QString BuildTemplateXml(const QString& templateXml, const QString& loadMessage, const char* root,
                         std::initializer_list<TNodePathValue> values) {
    pugi::xml_document document;
    if (!LoadXmlText(document, templateXml, true))
        throw EProgramError(loadMessage);
    if (!document.child(root))
        throw EProgramError(QStringLiteral("Invalid call XML, cannot update"));
    // Values are applied in list order, so a later entry for the same path replaces an earlier
    // one.
    for (const TNodePathValue& value : values)
        SetNodePathText(document, value.Path, value.Value);
    return WriteXmlText(document);
}

QString TMisRequestXmlBuilder::BuildXml() const {
    return BuildTemplateXml(Template, QStringLiteral("Invalid MIS request XML"), "Envelope",
                            {{QStringLiteral("/Envelope/Data/Materials/Requested"), Requested},
                             {QStringLiteral("/Envelope/Data/Ordercode/Part1"), Part1},
                             {QStringLiteral("/Envelope/Data/Ordercode/Part2"), Part2}});
}

QString PrettyPrintXml(const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    pugi::xml_document document;
    if (!LoadXmlText(document, text, true))
        throw EProgramError(QStringLiteral("The text is no well-formed XML"));
    // Indentation grows with the square of the depth: 1000 nested elements need 2 x (0 + 1 + ... +
    // 999) = 999000 blanks for their opening tags alone. Hence the check before writing.
    if (XmlNestsDeeperThan(document, kXmlIndentDepthLimit))
        throw EProgramError(QStringLiteral("The XML nests deeper than %1 levels").arg(kXmlIndentDepthLimit));
    for (pugi::xml_node node = document.first_child(); node;) {
        // The sibling is fetched first, because removing the node destroys it and its link to the
        // next one.
        const pugi::xml_node next = node.next_sibling();
        if (node.type() == pugi::node_declaration)
            document.remove_child(node);
        node = next;
    }
    return SavedXml(document, "  ", pugi::format_indent);
}

} // namespace zembrix
