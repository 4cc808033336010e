/*
 * Writes the picture as a PNG into a temporary folder that goes when the function returns, runs
 * zbarimg on it and returns the trimmed output; a failed save ends before the tool is started.
 */
#include "support/qr_decode.h"

#include "support/test_support.h"

#include <QTemporaryDir>

namespace zembrix::test {

QString DecodeQrPicture(const QImage& picture) {
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/code.png");
    if (!picture.save(path))
        return QStringLiteral("(not saved)");
    const ToolResult result = RunTool(QStringLiteral("zbarimg"), {QStringLiteral("--nodbus"), QStringLiteral("--raw"),
                                                                  QStringLiteral("-q"), path});
    return result.ok ? QString::fromUtf8(result.out).trimmed() : QStringLiteral("(not decoded)");
}

} // namespace zembrix::test
