// The error box of a message that quotes a long server answer fits the screen both ways, with the
// whole text under "Show Details...".
#include "gui/controls/error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace zembrix;

class TestErrorReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void briefMessage_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("kept");
        QTest::newRow("short") << QStringLiteral("Error retrieving price: 401 Unauthorized") << true;
        QTest::newRow("a few lines") << QStringLiteral("a\nb\nc") << true;
        QTest::newRow("one long line") << QStringLiteral("Error processing pricing service result: ") + QString(1000, u'x')
                                      << false;
        QTest::newRow("many lines") << QStringLiteral("line\n").repeated(40) << false;
    }
    void briefMessage() {
        QFETCH(QString, message);
        QFETCH(bool, kept);
        const QString brief = BriefMessage(message);
        QCOMPARE(brief == message, kept);
        if (!kept) {
            QVERIFY(brief.endsWith(QStringLiteral("...")));
            QVERIFY(brief.size() < 700);
            QVERIFY(brief.count(u'\n') < 12);
        }
    }

    void longMessageBoxFitsTheScreen() {
        const QString message = QStringLiteral("Error processing Order ID service result: ") +
                                QStringLiteral("<no-line-breaks-here/>").repeated(45);
        QSize shown;
        QString text, details;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            shown = box->grab().size();
            text = box->text();
            details = box->detailedText();
            box->done(QMessageBox::Ok);
        });
        ReportError(nullptr, message);
        const QRect screen = QApplication::primaryScreen()->availableGeometry();
        QVERIFY2(shown.width() <= screen.width() && shown.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
        QVERIFY(text.size() < 700);
        QCOMPARE(details, message);
    }
};

QTEST_MAIN(TestErrorReport)
#include "tst_error_report.moc"
