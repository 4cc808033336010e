#include "core/services/configurator_utils.h"

#include "core/base/program_error.h"
#include "core/platform/launcher.h"
#include "core/text/windows1252.h"

#include <QFileInfo>
#include <QIODevice>
#include <cerrno>

namespace zembrix {

QString PostDataToString(const QByteArray& postData) { return FromWindows1252(postData); }

QString StripParamPrefix(const QString& text) {
    static const QString kParam = QStringLiteral("xmlParam=");
    static const QString kContent = QStringLiteral("contentxml=<?xml ");
    if (text.startsWith(kParam))
        return text.mid(kParam.size());
    const qsizetype at = text.indexOf(kContent);
    if (at >= 0)
        return text.mid(at + qsizetype(sizeof("contentxml=") - 1));
    return text;
}

QString ShellOpenFile(Launcher& launcher, const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return qt_error_string(ENOENT); // the system's own text, as the desktop's shell shows it
    if (!launcher.OpenFile(path))
        return QStringLiteral("No program could be started to open \"%1\".").arg(path);
    return {};
}

QString ReadStreamUtf8(QIODevice* device) {
    if (!device)
        return {};
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly))
        throw EProgramError(QStringLiteral("A problem occured: The stream could not be read"));
    const qint64 size = device->size();
    if (!device->seek(0))
        throw EProgramError(QStringLiteral("A problem occured: The stream could not be read"));
    QByteArray bytes;
    bytes.reserve(qsizetype(size));
    char buffer[65536];
    while (bytes.size() < size) {
        const qint64 got = device->read(buffer, qMin<qint64>(sizeof buffer, size - bytes.size()));
        if (got <= 0)
            break;
        bytes.append(buffer, qsizetype(got));
    }
    if (bytes.size() < size)
        throw EProgramError(QStringLiteral("A problem occured: The stream could not be read"));
    return QString::fromUtf8(bytes);
}

} // namespace zembrix
