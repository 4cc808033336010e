#pragma once
// Opening links in the browser the user chose, and handing product information to the
// clipboard, a browser, a new document or a new mail: what the main window's link labels, copy
// and send commands call. The texts are built in core; this adds the browsers' failure boxes.
#include <QObject>
#include <QString>

class QWidget;

namespace zembrix {

class ProgramState;
struct TOfficeHandOver;

class LinkHandOver : public QObject {
    Q_OBJECT
public:
    // `window` owns the failure boxes.
    LinkHandOver(ProgramState& state, QWidget* window);

    // Opens a link ("%exedir%" already expanded; a link label's click hands its link here): in
    // the chosen browser for a web link or a local basket page, otherwise with the desktop's
    // default program, through the program's launcher.
    void OpenLinkInBrowser(const QString& link);
    // Builds the copy buffers of a caption and a link and sends them to `target` (see
    // LinkTarget); a browser that is missing or does not start is reported in a box.
    void SendLinkToTarget(const QString& caption, const QString& link, bool withHeader, int target,
                          const QString& extraLine);
    void PutOnClipboard(const QString& text, const QByteArray& html);
    void CopyTextToClipboard(const QString& text, bool ownWrite);
    // A new document of what the clipboard last got (`toWord`), or a new mail of `ClipHtml`
    // with the subject. Raises EOfficeError when its file cannot be written or opened; the
    // screen cursor is then reset first.
    void SendToOffice(const QString& subjectPrefix, bool withSubject, bool toWord);
    // Puts a prepared hand-over on the clipboard and opens its office file; raises as
    // SendToOffice does.
    void CompleteHandOver(const TOfficeHandOver& handOver);

private:
    void StartBrowser(int target, const QString& link);
    // A web link longer than a started program's argument holds: says so (true), opens nothing.
    bool RefusedAsTooLong(const QString& link);

    ProgramState& state_;
    QWidget* window_;
};

} // namespace zembrix
