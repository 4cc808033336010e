// The error box of a message that quotes a long server answer fits the screen both ways, with the
// whole text under "Show Details...".
#include "gui/controls/error_report.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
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
        QTest::addColumn<QString>("shown"); // what the brief shows in any case
        QTest::newRow("short") << QStringLiteral("Error retrieving price: 401 Unauthorized") << true
                               << QStringLiteral("401 Unauthorized");
        QTest::newRow("a few lines") << QStringLiteral("a\nb\nc") << true << QStringLiteral("c");
        // A sentence longer than a line is broken by the box, not cut: the cause stays readable.
        QTest::newRow("a long sentence")
            << QStringLiteral(
                   "The data sheet values could not be fetched from the product-data service: Host "
                   "api.kavlo.example not found\nThe copy was made without the data sheet values.")
            << true << QStringLiteral("Host api.kavlo.example not found");
        QTest::newRow("one long word")
            << QStringLiteral("Error processing pricing service result: ") + QString(1000, u'x') << false
            << QStringLiteral("result: ") + QString(80, u'x') + u'\u2026';
        QTest::newRow("many lines") << QStringLiteral("line\n").repeated(40) << false
                                    << QStringLiteral("line");
        QTest::newRow("many words") << QStringLiteral("word ").repeated(200) << false
                                    << QStringLiteral("word word");
    }
    void briefMessage() {
        QFETCH(QString, message);
        QFETCH(bool, kept);
        QFETCH(QString, shown);
        const QString brief = BriefMessage(message);
        QCOMPARE(brief == message, kept);
        QVERIFY2(brief.contains(shown), qPrintable(brief));
        if (!kept) {
            QVERIFY(brief.endsWith(QStringLiteral("...")));
            QVERIFY(brief.size() < 700);
            QVERIFY(brief.count(u'\n') < 12);
            // Words are whole, or marked where they were cut.
            for (const QString& word : brief.chopped(3).split(QRegularExpression(QStringLiteral("\\s+"))))
                QVERIFY2(word.isEmpty() || message.contains(word) || word.endsWith(u'\u2026'),
                         qPrintable(word));
        }
    }

    // The box fits the screen: a message of a few long sentences is shown whole, broken into
    // lines; a long server answer shows its beginning and the whole under "Show Details...".
    void messageBoxFitsTheScreen_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("whole");
        QTest::newRow("long sentences")
            << QStringLiteral(
                   "The data sheet values could not be fetched from the product-data service: Host "
                   "api.kavlo.example not found\nThe copy was made without the data sheet values.")
            << true;
        QTest::newRow("long answer") << QStringLiteral("Error processing Order ID service result: ") +
                                            QStringLiteral("<no-line-breaks-here/>").repeated(45)
                                     << false;
    }
    void messageBoxFitsTheScreen() {
        QFETCH(QString, message);
        QFETCH(bool, whole);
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
        if (whole) {
            QCOMPARE(text, message);
            QVERIFY(details.isEmpty());
        } else {
            QVERIFY(text.size() < 700);
            QCOMPARE(details, message);
        }
    }

    // A short message under a longer caption: the box is wide enough for a window manager's
    // title bar to show the caption whole, in bold beside the bar's icon and its three buttons
    // (about a square of the bar's height each), not "Downlo…ccessful".
    void titleShownWhole_data() {
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        QTest::newRow("information") << false << QStringLiteral("Download successful")
                                     << QStringLiteral("Zembrix will restart now");
        QTest::newRow("warning") << true << QStringLiteral("Datasheet Product Reliability")
                                 << QStringLiteral("Not available.");
    }
    void titleShownWhole() {
        QFETCH(bool, warning);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        int width = 0;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QTRY_VERIFY(box->isVisible());
            width = box->grab().width();
            box->done(QMessageBox::Ok);
        });
        if (warning)
            ReportWarning(nullptr, caption, message);
        else
            ReportInformation(nullptr, caption, message);
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const int needed = metrics.horizontalAdvance(caption) + 4 * (metrics.height() + 8);
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }

    // A server's answer quoted in a message shows as it came: an HTML page (a proxy's sign-in page
    // where the service was asked) with its tags, not laid out as the box's own markup, in the
    // box, in the box that offers choices and in the question box.
    void quotedPageShowsAsItCame_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("error box") << 0;
        QTest::newRow("with choices") << 1;
        QTest::newRow("question") << 2;
        QTest::newRow("question with a tick box") << 3;
    }
    void quotedPageShowsAsItCame() {
        QFETCH(int, kind);
        const QString message =
            QStringLiteral("Error processing Delivery Date service result: <html><body><h1>Sign "
                           "in</h1><p>Proxy <b>login</b></p></body></html>");
        QImage drawn, plain;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            drawn = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The same characters drawn by a label of the same font, size and line breaking.
            QLabel reference;
            reference.setTextFormat(Qt::PlainText);
            reference.setFont(label->font());
            reference.setPalette(label->palette());
            reference.setWordWrap(label->wordWrap());
            reference.setAlignment(label->alignment());
            reference.setContentsMargins(label->contentsMargins());
            reference.setText(message);
            reference.resize(label->size());
            plain = reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
            box->done(QMessageBox::Ok);
        });
        if (kind == 1)
            ReportErrorWithChoices(nullptr, message, {QStringLiteral("Retry"), QStringLiteral("Cancel")});
        else if (kind == 2)
            AskQuestion(nullptr, QStringLiteral("Parts list"), message, QuestionButtons::YesNo);
        else if (kind == 3) {
            bool ticked = true;
            QVERIFY(AskQuestion(nullptr, QStringLiteral("Parts list"), message, QuestionButtons::OkCancel,
                                QStringLiteral("<b>x</b>"), &ticked));
            QVERIFY(!ticked);
        } else
            ReportError(nullptr, message);
        QVERIFY(!drawn.isNull());
        QCOMPARE(drawn, plain);
    }

    // A message quoting a server's answer or a file's text shows its control characters as
    // escapes in the box's label; tabs and line breaks still format it, and a lone surrogate is
    // shown as the replacement character.
    void controlCharactersShown_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("NUL and ESC") << QStringLiteral("answer: ok") + QChar(0) +
                                            QStringLiteral("\x1b[31mred")
                                     << QStringLiteral("answer: ok\\x00\\x1B[31mred");
        QTest::newRow("tab and line breaks")
            << QStringLiteral("a\tb\r\nc\nd") << QStringLiteral("a\tb\r\nc\nd");
        QTest::newRow("DEL and C1") << QStringLiteral("x\x7fy\u0085z\u009b")
                                    << QStringLiteral("x\\x7Fy\\x85z\\x9B");
        QTest::newRow("direction override") << QStringLiteral("file \u202Efdp.exe \u2066x\u2069")
                                            << QStringLiteral("file \\u202Efdp.exe \\u2066x\\u2069");
        QTest::newRow("lone surrogates")
            << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC00)
            << QStringLiteral("a\uFFFDb\uFFFD");
        QTest::newRow("letters beyond the BMP and accents")
            << QStringLiteral("Caf\u00e9 \U0001F600 \u00e4") << QStringLiteral("Caf\u00e9 \U0001F600 \u00e4");
    }
    void controlCharactersShown() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        for (const bool withChoices : {false, true}) {
            QString label;
            QTimer::singleShot(0, [&] {
                QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
                box->done(QMessageBox::Ok);
            });
            if (withChoices)
                ReportErrorWithChoices(nullptr, message, {QStringLiteral("Retry")});
            else
                ReportError(nullptr, message);
            QCOMPARE(label, shown);
        }
    }
};

QTEST_MAIN(TestErrorReport)
#include "tst_error_report.moc"
