/*
 * Assembles product texts and keeps no state of its own. Copy lines grow in two buffers that the
 * caller owns, HTML and plain text, and `AddClipboardLine` extends both at each call so that they
 * stay in step. `BuildLinkBuffers` starts the pair afresh and adds its lines through it, while
 * `MakeCFHtml` and `OfficeDocumentHtml` wrap a finished fragment. `RouteLink` only decides on a
 * target and opens nothing.
 */
#include "core/details/clipboard_texts.h"

#include "core/text/html_text.h"

#include <QDir>
#include <QFileInfo>

namespace zembrix {

QByteArray MakeCFHtml(const QByteArray& fragment) {
    // The header's width is fixed (ten digits each), so its offsets are constants.
    constexpr qsizetype startHtml = 105, startFragment = 150, closingLength = 182 - 150;
    // Offsets count bytes, not characters. A fragment of 10 bytes gives EndFragment 160 and
    // EndHTML 192.
    const qsizetype n = fragment.size();
    // The five header lines take 13 + 22 + 20 + 26 + 24 = 105 bytes; a change to their wording
    // moves every offset.
    const QByteArray header =
        QStringLiteral("Version:0.9\r\nStartHTML:%1\r\nEndHTML:%2\r\nStartFragment:%3\r\n"
                       "EndFragment:%4\r\n")
            .arg(startHtml, 10, 10, QChar(u'0'))
            .arg(n + startFragment + closingLength, 10, 10, QChar(u'0'))
            .arg(startFragment, 10, 10, QChar(u'0'))
            .arg(n + startFragment, 10, 10, QChar(u'0'))
            .toLatin1();
    // The lead-in has 45 bytes (105 + 45 = 150) and the closing part 32, so the constants must
    // change along with these literals.
    return header + QByteArrayLiteral("<html><head></head><body><!--StartFragment-->") + fragment +
           QByteArrayLiteral("<!--EndFragment--></body></html>");
}

QString ClipboardIconFolder(const QString& fileServer) {
    QString base = fileServer;
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + QStringLiteral("/Public/RIRIDUZAD/SOFTWARE_SERVICE/Pictures/icon/");
}

void AddClipboardLine(QByteArray& clipHtml, QString& clipText, const QString& caption, const QString& link,
                      const QString& iconFolder, const QString& icon) {
    // Folder and file name are joined without a separator, so the folder has to end with "/", as
    // that of `ClipboardIconFolder` does.
    const QString iconHtml = icon.isEmpty() ? QString()
                                            : QStringLiteral(" <img src=\"") + HtmlEscape(iconFolder + icon) +
                                                  QStringLiteral("\">");
    if (!link.isEmpty()) {
        clipHtml += (QStringLiteral("<a style=\"color: #0091DC;\" href=\"") + HtmlEscape(link) +
                     QStringLiteral("\">") + HtmlEscapeLines(caption) + QStringLiteral("</a>") + iconHtml +
                     QStringLiteral("<br>"))
                        .toUtf8();
        clipText += caption + QStringLiteral(" --> ") + link + QStringLiteral("\r\n");
    } else {
        clipHtml += (HtmlEscapeLines(caption) + iconHtml + QStringLiteral("<br>")).toUtf8();
        clipText += caption + QStringLiteral("\r\n");
    }
}

void BuildLinkBuffers(QByteArray& clipHtml, QString& clipText, const QString& languageLine,
                      const QString& caption, const QString& link, const QString& extraLine,
                      const std::function<void()>& prepareHeader) {
    clipText.clear();
    clipHtml = QByteArray(ClipboardFontTag);
    // The callback takes no arguments and must reach these same buffers itself. It runs after the
    // reset, which would otherwise wipe its header, and before the language line.
    if (prepareHeader)
        prepareHeader();
    AddClipboardLine(clipHtml, clipText, languageLine);
    AddClipboardLine(clipHtml, clipText, caption, link);
    AddClipboardLine(clipHtml, clipText, extraLine);
    // The font opened above ends with the lines it sets, as the product sheet's does: left open,
    // the HTML is no sound document once it stands in a mail or a document of its own.
    clipHtml += "</font>";
}

TLinkOpening RouteLink(const QString& link, int browserIndex) {
    const bool web = link.startsWith(QLatin1String("http"));
    if (!web && !link.endsWith(QLatin1String("Export.html")))
        return {};
    // Indexed by the browser choice: 3 gives `Edge`, 4 gives `Edge7`. Entry 0 only fills the
    // place, as the range check below returns first.
    static constexpr int targets[] = {-1, int(LinkTarget::Firefox), int(LinkTarget::Chrome),
                                      int(LinkTarget::Edge), int(LinkTarget::Edge7)};
    if (browserIndex < 1 || browserIndex > 4)
        return {};
    QString path = link;
    // Only a local page is made absolute; `QFileInfo` would take a web link for a relative path
    // and put the current folder before it.
    if (!web)
        path = QFileInfo(path.replace(u'\\', u'/')).absoluteFilePath();
    return TLinkOpening{targets[browserIndex], path};
}

TOfficeSubjectCaptions OfficeSubjectCaptionsOf(const DetailPanelState& panel) {
    TOfficeSubjectCaptions captions;
    captions.Description = panel.LabelDESCRIPTION;
    captions.TypeCode = panel.LabelTypeCode;
    captions.PartNo = panel.LabelPartNo;
    for (size_t n = 0; n < captions.AddInfo.size(); ++n)
        captions.AddInfo[n] = panel.AddInfo[n].Text;
    return captions;
}

QString BuildOfficeSubject(const QString& prefix, bool withSubject, const TOfficeSubjectCaptions& captions,
                           bool vrqCopy, const TAddInfoTable& addInfo) {
    if (!withSubject)
        return prefix;
    QStringList parts{captions.Description, captions.TypeCode, captions.PartNo};
    if (vrqCopy)
        for (size_t n = 0; n < captions.AddInfo.size(); ++n)
            if (addInfo.Columns[n].OnClipboard)
                parts << captions.AddInfo[n];
    // Empty parts go before the join, else they would leave double blanks: "Valve", "", "123" with
    // the prefix "Info" gives "Info: Valve 123".
    parts.removeAll(QString());
    return (prefix.isEmpty() ? QString() : prefix + QStringLiteral(": ")) + parts.join(u' ');
}

QByteArray OfficeDocumentHtml(const QString& text, const QByteArray& htmlUtf8) {
    return HtmlDocument(htmlUtf8.isEmpty() ? HtmlEscapeLines(text).toUtf8() : htmlUtf8);
}

} // namespace zembrix
