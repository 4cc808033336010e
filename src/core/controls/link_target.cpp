/*
 * Expands the program-folder placeholder in links, tells URLs from file paths, hands each to the
 * matching Launcher call and words the message for a link that is too long.
 */
#include "core/controls/link_target.h"

#include "core/platform/launcher.h"

#include <QLocale>
#include <QRegularExpression>

namespace zembrix {

QString ExpandExeDir(const QString& link, const QString& programFolder) {
    QString folder = programFolder;
    // Trailing separators go, so "%exedir%/docs" does not get a doubled one; a lone "/" is kept.
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    QString result = link;
    return result.replace(QStringLiteral("%exedir%"), folder, Qt::CaseInsensitive);
}

QString ExpandLocalFilePath(const QString& path, const QString& programFolder) {
    // Separators are converted after the expansion so that those of the program folder are covered
    // too.
    return ExpandExeDir(path, programFolder).replace(u'\\', u'/');
}

bool IsUrlLink(const QString& link) {
    // At least two characters must precede the colon, so the drive in "C:\docs" is not taken for a
    // scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]+:"));
    return scheme.match(link).hasMatch();
}

// The placeholder is not expanded here; callers do that first. A URL is passed on unchanged.
bool OpenLinkTarget(Launcher& launcher, const QString& link) {
    if (link.isEmpty())
        return false;
    if (IsUrlLink(link))
        return launcher.OpenUrl(link);
    QString path = link;
    path.replace(u'\\', u'/');
    return launcher.OpenFile(path);
}

QString LinkTooLongText(const QString& link) {
    const qsizetype bytes = ArgumentBytes(link);
    // An empty result means the link fits; a link exactly at the limit still does.
    if (bytes <= kMaxArgumentBytes)
        return {};
    const QLocale english(QLocale::English);
    return QStringLiteral(
               "This link is %1 bytes long, and a browser is given at most %2 bytes of address on its "
               "command line: it was not opened.\r\n\r\nPlease choose fewer products, or copy the "
               "link instead.")
        .arg(english.toString(bytes), english.toString(kMaxArgumentBytes));
}

} // namespace zembrix
