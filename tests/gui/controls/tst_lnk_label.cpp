/*
 * Drives a link label with synthetic mouse and enter events and judges it by its rendered pixels
 * and by a log of strings. In the click tests the launcher and the click signal append to the same
 * list, so one comparison checks both what happened and in what order.
 */
#include "gui/controls/lnk_label.h"
#include "support/recording_launcher.h"

#include <QEnterEvent>
#include <QTest>

using namespace zembrix;

namespace {

// A label whose launcher and OnClick write into one log.
struct LinkStage {
    // Declared first because the launcher is built from it. Members are destroyed in reverse
    // order, so the label goes before the launcher it was given.
    QStringList log;
    test::RecordingLauncher launcher{log};
    TLnkLabel label{QStringLiteral("Manual")};
    LinkStage() {
        label.resize(80, 20);
        label.SetLauncher(&launcher);
        label.SetProgramFolder(QStringLiteral("C:\\Tools\\"));
        QObject::connect(&label, &TLnkLabel::OnClick, [this] { log << QStringLiteral("click"); });
    }
};

int CountPixels(const QImage& image, const std::function<bool(QColor)>& test) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y)))
                ++count;
    return count;
}

// The limits leave out text edges blended with a light background: (255, 128, 128) fails on green.
// No colour passes both this and Bluish, as red cannot be above 150 and below 100.
bool Reddish(QColor c) {
    return c.red() > 150 && c.green() < 100 && c.blue() < 100;
}
bool Bluish(QColor c) {
    return c.blue() > 150 && c.red() < 100 && c.green() < 100;
}

} // namespace

class TestLnkLabel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hoverFont() {
        TLnkLabel label(QStringLiteral("Datasheet"));
        label.resize(label.sizeHint());
        QVERIFY(label.HoverFont().underline());
        QVERIFY(!label.font().underline());

        // The baseline picture: after the leave event the label must match it pixel for pixel.
        const QImage normal = label.grab().toImage();
        QVERIFY(CountPixels(normal, Bluish) > 0);
        QCOMPARE(CountPixels(normal, Reddish), 0);

        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        // sendEvent delivers before it returns, so the new state can be checked at once, without
        // an event loop.
        QCoreApplication::sendEvent(&label, &enter);
        QVERIFY(label.Hovered());
        const QImage hovered = label.grab().toImage();
        QVERIFY(CountPixels(hovered, Reddish) > 0);
        QCOMPARE(CountPixels(hovered, Bluish), 0);

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&label, &leave);
        QVERIFY(!label.Hovered());
        QCOMPARE(label.grab().toImage(), normal);
    }

    void disabledLabelIsEmbossed() {
        TLnkLabel label(QStringLiteral("Datasheet"));
        label.resize(label.sizeHint() + QSize(2, 2));
        label.setEnabled(false);
        // Both colours come from the Active group although the label is disabled. They are matched
        // exactly, so each needs at least one unblended pixel.
        const QColor light = label.palette().color(QPalette::Active, QPalette::Light);
        const QColor dark = label.palette().color(QPalette::Active, QPalette::Dark);
        const QImage image = label.grab().toImage();
        QVERIFY(CountPixels(image, [&](QColor c) { return c.rgb() == light.rgb(); }) > 0);
        QVERIFY(CountPixels(image, [&](QColor c) { return c.rgb() == dark.rgb(); }) > 0);
        QCOMPARE(CountPixels(image, Bluish), 0);
    }

    void clickOpensThenFiresOnClick_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("program folder in capitals")
            << "%EXEDIR%\\manual.pdf" << QStringList{"file:C:/Tools/manual.pdf", "click"};
        QTest::newRow("web address") << "https://example.com/p?id=1"
                                     << QStringList{"url:https://example.com/p?id=1", "click"};
        QTest::newRow("empty link only clicks") << "" << QStringList{"click"};
    }
    void clickOpensThenFiresOnClick() {
        QFETCH(QString, link);
        QFETCH(QStringList, expected);
        LinkStage stage;
        stage.launcher.answer = false; // a link that fails to open still clicks
        stage.label.SetLink(link);
        QVERIFY(stage.log.isEmpty()); // setting a link opens nothing

        QTest::mouseClick(&stage.label, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(stage.log, expected);
        // Emptied so that the next comparison sees OpenLink alone, which must log the same
        // entries, the click included.
        stage.log.clear();
        stage.label.OpenLink();
        QCOMPARE(stage.log, expected);
    }

    void releaseElsewhereDoesNothing() {
        LinkStage stage;
        stage.label.SetLink(QStringLiteral("https://example.com"));
        QTest::mousePress(&stage.label, Qt::LeftButton, {}, QPoint(10, 10));
        // x = 200 lies beyond the label's width of 80, so the button goes up outside it.
        QTest::mouseRelease(&stage.label, Qt::LeftButton, {}, QPoint(200, 10));
        QVERIFY(stage.log.isEmpty());
        QTest::mouseClick(&stage.label, Qt::RightButton, {}, QPoint(10, 10));
        QVERIFY(stage.log.isEmpty());
    }

    void expandLink() {
        TLnkLabel label;
        label.SetProgramFolder(QStringLiteral("/opt/zembrix/"));
        QCOMPARE(label.ExpandLink(QStringLiteral("%ExeDir%/docs/a.pdf")),
                 QStringLiteral("/opt/zembrix/docs/a.pdf"));
    }
};

QTEST_MAIN(TestLnkLabel)
#include "tst_lnk_label.moc"
