/*
 * Sends a link or a prepared product text to a browser, the desktop's default program, the
 * clipboard, a new document or a new mail. A link send first rebuilds `ClipHtml` and `ClipText` in
 * the shared program state; the clipboard and mail steps then read these buffers, so building has
 * to come first. Starting a browser or the default program passes the length check before anything
 * is launched. Office work runs in a wrapper that resets the cursor and lets the exception travel
 * on to the caller.
 */
#include "gui/details/link_hand_over.h"

#include "core/controls/link_target.h"
#include "core/details/clipboard_texts.h"
#include "core/details/office_hand_over.h"
#include "core/settings/language_switch.h"
#include "core/state/program_state.h"
#include "gui/controls/error_report.h"

#include <QGuiApplication>

namespace zembrix {

namespace {
// Program string 12: "Language".
constexpr int LanguageStringIndex = 12;

// Runs an office hand-over; the box that reports its failure shows the normal cursor.
template <typename HandOver> void WithNormalCursorOnFailure(HandOver handOver) {
    try {
        handOver();
    } catch (...) {
        // Qt stacks override cursors, so a single restore would only uncover the one beneath; the
        // loop empties the stack.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        throw;
    }
}
} // namespace

LinkHandOver::LinkHandOver(ProgramState& state, QWidget* window)
    : QObject(window), state_(state), window_(window) {}

void LinkHandOver::OpenLinkInBrowser(const QString& link) {
    // A target of 0 or more goes through `SendLinkToTarget` with the routed link, which also
    // refills the copy buffers, with an empty caption. A negative target leaves the link as it
    // came to the default program.
    const TLinkOpening opening = RouteLink(link, ReadSettingsDialogChoices(*state_.Settings).BrowserIndex);
    if (opening.Target >= 0)
        SendLinkToTarget(QString(), opening.Link, false, opening.Target, QString());
    else if (!RefusedAsTooLong(link))
        OpenLinkTarget(*state_.Launch, link);
}

bool LinkHandOver::RefusedAsTooLong(const QString& link) {
    // Such a link would only make the start fail, with no word for the user.
    const QString tooLong = IsUrlLink(link) ? LinkTooLongText(link) : QString();
    // A link that is no URL, such as a local path, gets the empty text and is never refused here.
    if (tooLong.isEmpty())
        return false;
    ReportWarning(window_, QStringLiteral("Error"), tooLong);
    return true;
}

void LinkHandOver::SendLinkToTarget(const QString& caption, const QString& link, bool withHeader, int target,
                                    const QString& extraLine) {
    const QString languageLine = state_.ProgramString(LanguageStringIndex) + QStringLiteral(": ") +
                                 state_.ProgramStrings.LanguageName(state_.LanguageIndex);
    // The buffers are built for every target, even one that uses only the bare link. Without a
    // header an empty function is passed in place of the hook.
    BuildLinkBuffers(state_.ClipHtml, state_.ClipText, languageLine, caption, link, extraLine,
                     withHeader ? state_.Hooks.PrepareHeaderForClipboard : std::function<void()>());
    switch (LinkTarget(target)) {
    case LinkTarget::Clipboard:
        PutOnClipboard(state_.ClipText, state_.ClipHtml);
        break;
    // The clipboard is filled before the mail is opened, so the text can still be pasted when the
    // mail fails; `RunReported` takes that failure.
    case LinkTarget::ClipboardAndOutlook:
        PutOnClipboard(state_.ClipText, state_.ClipHtml);
        RunReported(window_, [&] { SendToOffice(caption, withHeader, false); });
        break;
    case LinkTarget::Firefox:
    case LinkTarget::Chrome:
    case LinkTarget::Edge:
    case LinkTarget::Edge7:
        StartBrowser(target, link);
        break;
    case LinkTarget::LinkText:
        CopyTextToClipboard(link, true);
        break;
    default:
        break;
    }
}

void LinkHandOver::StartBrowser(int target, const QString& link) {
    if (RefusedAsTooLong(link))
        return;
    BrowserLocator& browsers = state_.Browsers();
    QString program, name;
    switch (LinkTarget(target)) {
    case LinkTarget::Firefox:
        name = QStringLiteral("Firefox");
        program = browsers.IsFirefoxInstalled()     ? browsers.GetFirefoxPath()
                  : browsers.IsFirefox64Installed() ? browsers.GetFirefox64Path()
                                                    : QString();
        break;
    case LinkTarget::Chrome:
        name = QStringLiteral("Chrome");
        program = browsers.IsChromeInstalled()     ? browsers.GetChromePath()
                  : browsers.IsChrome64Installed() ? browsers.GetChrome64Path()
                                                   : QString();
        break;
    // Both Edge targets end here and start the same program. An uninstalled browser leaves
    // `program` empty, which leads to the warning below.
    default:
        name = QStringLiteral("Edge");
        program = browsers.IsEdgeInstalled() ? browsers.GetEdgePath() : QString();
        break;
    }
    // The link is the one argument, never read by a shell.
    if (program.isEmpty() || !state_.Launch->StartProgram(program, {link}))
        ReportWarning(window_, QStringLiteral("Error"),
                      QStringLiteral("Couldn't start %1 - please change Browser.").arg(name));
}

void LinkHandOver::PutOnClipboard(const QString& text, const QByteArray& html) {
    state_.Clipboard.PutOnClipboard(text, html);
}

void LinkHandOver::CopyTextToClipboard(const QString& text, bool ownWrite) {
    state_.Clipboard.CopyTextToClipboard(text, ownWrite);
}

void LinkHandOver::SendToOffice(const QString& subjectPrefix, bool withSubject, bool toWord) {
    WithNormalCursorOnFailure([&] {
        OfficeBridge office = state_.Office();
        if (toWord) {
            // The document is made from what the clipboard last got, whereas the mail below takes
            // `ClipHtml` directly. A caller wanting current text in a document must therefore fill
            // the clipboard first; the subject arguments play no part here.
            office.OpenDocument(OfficeDocumentHtml(state_.Clipboard.LastText(), state_.Clipboard.LastHtml()));
            return;
        }
        const TOfficeSubjectCaptions captions = OfficeSubjectCaptionsOf(state_.Details);
        const QString subject =
            BuildOfficeSubject(subjectPrefix, withSubject, captions,
                               ReadSettingsDialogChoices(*state_.Settings).VRQ_Copy, state_.Customer.AddInfo);
        office.OpenMailDraft(subject, state_.ClipHtml);
    });
}

void LinkHandOver::CompleteHandOver(const TOfficeHandOver& handOver) {
    WithNormalCursorOnFailure([&] {
        OfficeBridge office = state_.Office();
        CompleteOfficeHandOver(handOver, state_.Clipboard, office);
    });
}

} // namespace zembrix
