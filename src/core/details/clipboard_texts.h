#pragma once
// The texts that product information reaches the clipboard, a browser and the office programs
// in: the CF_HTML envelope, the lines of the two copy buffers (HTML as UTF-8 and plain text),
// the caption-and-link buffers, the choice of a link's target and the subject of an office
// hand-over.
#include "core/catalogue/add_info.h"
#include "core/details/detail_panel_state.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

namespace zembrix {

// The clipboard's "HTML Format" envelope around a UTF-8 fragment: a header of 105 bytes with
// StartHTML 105, EndHTML n + 182, StartFragment 150 and EndFragment n + 150 (n the fragment's
// byte length), the lead-in, the fragment, the closing comment and the closing tags.
QByteArray MakeCFHtml(const QByteArray& fragment);

// The font tag every caption-and-link text starts with.
inline constexpr char ClipboardFontTag[] = "<font size=\"3\" face=\"Arial,Geneva,Helvetica,sans-serif\">";

// The folder of the icons on the maker's public file server (`fileServer`, with or without a
// trailing "/").
QString ClipboardIconFolder(const QString& fileServer);

// Appends one line to the copy buffers. With a link the HTML gets the coloured link on the
// caption, the text caption + " --> " + link; without one, the caption alone. An icon (a file
// name in `iconFolder`) follows the caption in the HTML. Caption and link are escaped in the
// HTML; a line break of the caption becomes "<br>" there. The text gets them as they are and
// ends the line with CR LF.
void AddClipboardLine(QByteArray& clipHtml, QString& clipText, const QString& caption,
                      const QString& link = {}, const QString& iconFolder = {}, const QString& icon = {});

// The buffers of a caption and a link: the font tag, the product header when `prepareHeader` is
// given (it appends to the buffers), the language line ("Language: English"), the caption line
// with the link, and the extra line (even when empty), then the font tag's end.
void BuildLinkBuffers(QByteArray& clipHtml, QString& clipText, const QString& languageLine,
                      const QString& caption, const QString& link, const QString& extraLine,
                      const std::function<void()>& prepareHeader);

// Targets of SendLinkToTarget.
enum class LinkTarget {
    Clipboard = 0,
    ClipboardAndOutlook = 1,
    Firefox = 2,
    Chrome = 3,
    Edge = 4,
    Nothing5 = 5,
    Nothing6 = 6,
    Edge7 = 7,
    LinkText = 8,
};

// How a label's link is opened: through SendLinkToTarget to `target` with `link`, or, when
// `target` is -1, as the label opens it itself.
struct TLinkOpening {
    int Target = -1;
    QString Link;
};
// The browser choice (0 the system's, 1 Firefox, 2 Chrome, 3 Internet Explorer, served by Edge,
// 4 Edge) applies to a web link and to a local basket page "...Export.html"; a web link goes to
// the browser as it is, a local page as its absolute path (so it never reads as an option).
TLinkOpening RouteLink(const QString& link, int browserIndex);

// The captions and flags of the detail panel that an office subject reads.
struct TOfficeSubjectCaptions {
    QString Description; // `LabelDESCRIPTION`
    QString TypeCode;    // `LabelTypeCode`
    QString PartNo;      // `LabelPartNo`
    // `Label_Add_Info1` to `Label_Add_Info4`.
    std::array<QString, 4> AddInfo;
};
// The subject: the prefix; with `withSubject` then ": " (after a non-empty prefix), designation,
// type code and part number, and, while `vrqCopy` is on, the captions of the additional-
// information columns 1 to 4 whose values may go to the clipboard; one blank between all.
// The captions of the product the detail panel shows.
TOfficeSubjectCaptions OfficeSubjectCaptionsOf(const DetailPanelState& panel);
QString BuildOfficeSubject(const QString& prefix, bool withSubject, const TOfficeSubjectCaptions& captions,
                           bool vrqCopy, const TAddInfoTable& addInfo);

// The document an office program is given for what the clipboard last got: the HTML fragment,
// else the text escaped with its line breaks.
QByteArray OfficeDocumentHtml(const QString& text, const QByteArray& htmlUtf8);

} // namespace zembrix
