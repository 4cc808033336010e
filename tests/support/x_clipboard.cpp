/*
 * Lets a test use the X clipboard from outside its own process by running xclip: the reader
 * collects xclip's output in short waits, the writer feeds it text and then polls with a second
 * xclip until that text comes back.
 */
#include "support/x_clipboard.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QThread>

namespace zembrix::test {

QByteArray ReadXClipboard(const QString& target) {
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"), QStringLiteral("-t"),
                 target});
    if (!xclip.waitForStarted())
        return "xclip did not start";
    QByteArray out;
    // 500 waits of 10 ms give xclip about 5 seconds; a blocking waitForFinished would stop the
    // event loop that has to answer it.
    for (int i = 0; i < 500 && xclip.state() != QProcess::NotRunning; ++i) {
        QTest::qWait(10);
        out += xclip.readAllStandardOutput();
    }
    return out + xclip.readAllStandardOutput();
}

bool WriteXClipboard(const QByteArray& text, int loops) {
    QStringList arguments{QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")};
    if (loops > 0)
        arguments << QStringLiteral("-loops") << QString::number(loops);
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), arguments);
    if (!xclip.waitForStarted())
        return false;
    xclip.write(text);
    // End of input makes xclip take the text; without it the wait below would time out.
    xclip.closeWriteChannel();
    if (!xclip.waitForFinished(5000))
        return false;
    if (loops > 0)
        return true; // a read would use up one of its pastes
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        QProcess reader;
        reader.start(QStringLiteral("xclip"),
                     {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
        if (reader.waitForFinished(5000) && reader.readAllStandardOutput() == text)
            return true;
        QThread::msleep(20);
    }
    return false;
}

} // namespace zembrix::test
