#include "support/x_clipboard.h"

#include <QProcess>
#include <QTest>

namespace zembrix::test {

QByteArray ReadXClipboard(const QString& target) {
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"), QStringLiteral("-t"),
                 target});
    if (!xclip.waitForStarted())
        return "xclip did not start";
    QByteArray out;
    for (int i = 0; i < 500 && xclip.state() != QProcess::NotRunning; ++i) {
        QTest::qWait(10);
        out += xclip.readAllStandardOutput();
    }
    return out + xclip.readAllStandardOutput();
}

} // namespace zembrix::test
