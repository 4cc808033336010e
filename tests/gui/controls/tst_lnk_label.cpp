#include "core/platform/launcher.h"
#include "gui/controls/lnk_label.h"

#include <QEnterEvent>
#include <QTest>

using namespace zembrix;

namespace {

// Records every call in a log that the test shares with the label's OnClick.
class RecordingLauncher final : public Launcher {
public:
    explicit RecordingLauncher(QStringList& log) : log_(log) {}
    bool OpenUrl(const QString& url) override {
        log_ << QStringLiteral("url:") + url;
        return true;
    }
    bool OpenFile(const QString& path) override {
        log_ << QStringLiteral("file:") + path;
        return false; // a failed open still clicks
    }
    bool StartProgram(const QString& program, const QStringList&) override {
        log_ << QStringLiteral("program:") + program;
        return true;
    }

private:
    QStringList& log_;
};

int CountPixels(const QImage& image, const std::function<bool(QColor)>& test) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y)))
                ++count;
    return count;
}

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

        const QImage normal = label.grab().toImage();
        QVERIFY(CountPixels(normal, Bluish) > 0);
        QCOMPARE(CountPixels(normal, Reddish), 0);

        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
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
        QStringList log;
        RecordingLauncher launcher(log);
        TLnkLabel label(QStringLiteral("Manual"));
        label.resize(80, 20);
        label.SetLauncher(&launcher);
        label.SetProgramFolder(QStringLiteral("C:\\Tools\\"));
        connect(&label, &TLnkLabel::OnClick, this, [&log] { log << QStringLiteral("click"); });
        label.SetLink(link);
        QVERIFY(log.isEmpty()); // setting a link opens nothing

        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(log, expected);
        log.clear();
        label.OpenLink();
        QCOMPARE(log, expected);
    }

    void releaseElsewhereDoesNothing() {
        QStringList log;
        RecordingLauncher launcher(log);
        TLnkLabel label(QStringLiteral("Manual"));
        label.resize(80, 20);
        label.SetLauncher(&launcher);
        label.SetLink(QStringLiteral("https://example.com"));
        connect(&label, &TLnkLabel::OnClick, this, [&log] { log << QStringLiteral("click"); });
        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(200, 10));
        QVERIFY(log.isEmpty());
        QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(10, 10));
        QVERIFY(log.isEmpty());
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
