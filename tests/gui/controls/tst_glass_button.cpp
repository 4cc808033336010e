#include "core/controls/glass_paint.h"
#include "core/controls/image_list.h"
#include "core/services/http_client.h"
#include "gui/controls/glass_button.h"
#include "gui/controls/parent_background.h"
#include "support/test_http_server.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace zembrix;
using Button = TrkGlassButton;

namespace {

const QColor Background(40, 120, 200);

// A parent that paints a solid background, with one button on it.
struct Stage {
    QWidget parent;
    Button* button;
    explicit Stage(QSize size = QSize(100, 25)) {
        parent.resize(200, 80);
        parent.setAutoFillBackground(true);
        QPalette p = parent.palette();
        p.setColor(QPalette::Window, Background);
        parent.setPalette(p);
        button = new Button(&parent);
        button->setGeometry(QRect(QPoint(10, 10), size));
    }
};

// Closes a drop-down menu as soon as it opens and counts the openings.
struct MenuWatch {
    QMenu menu;
    int opened = 0;
    MenuWatch() {
        menu.addAction(QStringLiteral("Entry"));
        QObject::connect(&menu, &QMenu::aboutToShow, [this] {
            ++opened;
            QTimer::singleShot(0, &menu, &QMenu::close);
        });
    }
};

void Settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QRgb Tinted(QRgb background, QRgb toward, int strength) {
    return TintColor(background, toward, strength) | 0xff000000u;
}

} // namespace

class TestGlassButton : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A button whose image list is one of its own children goes without touching itself after
    // it has stopped being a button (the sanitized build stops at such a call).
    void ownImageListGoesWithTheButton() {
        auto* button = new TrkGlassButton;
        auto* images = new ImageList(16, 16, button);
        images->Add(QImage(16, 16, QImage::Format_ARGB32));
        button->SetImages(images);
        button->SetImageIndex(0);
        delete button;
    }
    void constructionValues() {
        Button button;
        QCOMPARE(button.size(), QSize(75, 25));
        QCOMPARE(button.Color(), QColor(255, 255, 255));
        QCOMPARE(button.GlossyLevel(), 37);
        QCOMPARE(button.BlendLevel(), 0); // a button never given a gloss level tints nothing
        QCOMPARE(button.LightHeight(), 25);
        QVERIFY(button.Flat());
        QVERIFY(!button.TabStop());
        QCOMPARE(button.ImageIndex(), 0);
        button.SetLightHeight(-4);
        QCOMPARE(button.LightHeight(), 0);
    }

    void blendLevels_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("blend");
        QTest::newRow("37") << 37 << 37 << 72;
        QTest::newRow("100") << 100 << 100 << 196;
        QTest::newRow("20") << 20 << 20 << 39;
        QTest::newRow("150") << 150 << 100 << 196;
    }
    void blendLevels() {
        QFETCH(int, level);
        QFETCH(int, stored);
        QFETCH(int, blend);
        Button button;
        button.SetGlossyLevel(level);
        QCOMPARE(button.GlossyLevel(), stored);
        QCOMPARE(button.BlendLevel(), blend);
    }

    // Presses and releases on the main part (x 40), the arrow zone (x 90: beyond 100 − 18 − 2)
    // and outside, with and without the split arrow part.
    void pressReleaseMatrix_data() {
        QTest::addColumn<bool>("duo");
        QTest::addColumn<bool>("withMenu");
        QTest::addColumn<int>("pressX");
        QTest::addColumn<int>("releaseX");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("menus");
        QTest::newRow("plain: main to main") << false << false << 40 << 40 << 1 << 0;
        QTest::newRow("plain: arrow to arrow") << false << false << 90 << 90 << 1 << 0;
        QTest::newRow("plain: released outside") << false << false << 40 << 150 << 0 << 0;
        QTest::newRow("menu: click then menu") << false << true << 40 << 40 << 1 << 1;
        QTest::newRow("menu: released outside") << false << true << 40 << 150 << 0 << 0;
        QTest::newRow("duo: arrow to arrow opens") << true << true << 90 << 90 << 0 << 1;
        QTest::newRow("duo: main to arrow clicks") << true << true << 40 << 90 << 1 << 0;
        QTest::newRow("duo: main to main clicks") << true << true << 40 << 40 << 1 << 0;
        QTest::newRow("duo: arrow to main") << true << true << 90 << 40 << 0 << 0;
        QTest::newRow("duo: released outside") << true << true << 90 << 150 << 0 << 0;
    }
    void pressReleaseMatrix() {
        QFETCH(bool, duo);
        QFETCH(bool, withMenu);
        QFETCH(int, pressX);
        QFETCH(int, releaseX);
        QFETCH(int, clicks);
        QFETCH(int, menus);
        Stage stage;
        MenuWatch watch;
        Button& button = *stage.button;
        button.SetDuoStyle(duo);
        if (withMenu)
            button.SetDropDownMenu(&watch.menu);
        QSignalSpy clicked(&button, &Button::OnClick);
        QTest::mouseMove(&button, QPoint(pressX, 12));
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(pressX, 12));
        QVERIFY(button.Pressed());
        QCOMPARE(button.HotPart(), pressX > 80 ? 1 : 0);
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(releaseX, 12));
        Settle();
        QCOMPARE(clicked.count(), clicks);
        QCOMPARE(watch.opened, menus);
        QVERIFY(!button.Pressed());
        QVERIFY(!button.Down()); // pressing never latches
        QVERIFY(!button.isDown());
    }

    void keyboard() {
        Stage stage;
        MenuWatch watch;
        Button& button = *stage.button;
        button.SetTabStop(true);
        stage.parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage.parent));
        button.setFocus();
        QSignalSpy clicked(&button, &Button::OnClick);

        // Return on a plain button fires on release.
        QTest::keyPress(&button, Qt::Key_Return);
        QVERIFY(button.Pressed());
        QCOMPARE(clicked.count(), 0);
        QTest::keyRelease(&button, Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);

        // Space and the base's shortcuts do nothing.
        QTest::keyClick(&button, Qt::Key_Space);
        QCOMPARE(clicked.count(), 1);

        // With a menu and without the split part, Return opens the menu and fires nothing.
        button.SetDropDownMenu(&watch.menu);
        QTest::keyClick(&button, Qt::Key_Return);
        Settle();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(watch.opened, 1);

        // Down arrow with Arrow and no menu shows the pressed arrow and opens nothing.
        button.SetDropDownMenu(nullptr);
        button.SetArrow(true);
        QTest::keyPress(&button, Qt::Key_Down);
        QVERIFY(button.Pressed());
        QCOMPARE(button.HotPart(), 0);
        QTest::keyRelease(&button, Qt::Key_Down);
        Settle();
        QCOMPARE(watch.opened, 1);
        QCOMPARE(clicked.count(), 1);
    }

    void dropDownWaitsForAServiceCall() {
        // The key is handled before a service call starts; the drop-down it queues arrives while
        // the call waits. Its menu (an event loop that takes user input) opens after the call.
        test::TestHttpServer server;
        server.SetResponse(test::CannedResponse::Ok("answer").After(300));
        HttpClient client(HttpTimeouts{std::chrono::seconds(3), std::chrono::seconds(3)});
        Stage stage;
        MenuWatch watch;
        stage.button->SetDropDownMenu(&watch.menu);
        bool inCall = false;
        bool openedDuringCall = false;
        QObject::connect(&watch.menu, &QMenu::aboutToShow, [&] { openedDuringCall = openedDuringCall || inCall; });
        stage.parent.show();
        QTest::keyClick(stage.button, Qt::Key_Return);

        inCall = true;
        HttpRequest request;
        request.url = server.Url();
        QCOMPARE(client.Exchange(request).body, QByteArray("answer"));
        inCall = false;
        QCOMPARE(watch.opened, 0);
        QTRY_COMPARE(watch.opened, 1);
        QVERIFY(!openedDuringCall);
    }

    void arrowsMoveTheFocus() {
        QWidget parent;
        Button first(&parent), second(&parent), third(&parent), skipped(&parent);
        for (Button* b : {&first, &second, &third})
            b->SetTabStop(true);
        QWidget::setTabOrder(&first, &skipped);
        QWidget::setTabOrder(&skipped, &second);
        QWidget::setTabOrder(&second, &third);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        second.setFocus();
        QTRY_VERIFY(second.hasFocus());
        QTest::keyClick(&second, Qt::Key_Right);
        QVERIFY(third.hasFocus());
        QTest::keyClick(&third, Qt::Key_Left);
        QVERIFY(second.hasFocus());
        QTest::keyClick(&second, Qt::Key_Left);
        QVERIFY(first.hasFocus()); // the button that is no tab stop is passed over
    }

    void programClickNeedsTheMouse() {
        Stage stage;
        Button& button = *stage.button;
        stage.parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage.parent));
        QEvent leave(QEvent::Leave); // the mouse is elsewhere
        QCoreApplication::sendEvent(&button, &leave);
        QSignalSpy clicked(&button, &Button::OnClick);
        button.click();
        button.animateClick();
        QCOMPARE(clicked.count(), 0);
        QTest::mouseMove(&button, QPoint(20, 10));
        button.click();
        QCOMPARE(clicked.count(), 1);
        QAbstractButton& base = button;
        base.click(); // the base's click does not fire the button's own event
        QCOMPARE(clicked.count(), 1);
    }

    void autoSize() {
        Button button;
        button.SetCaption(QStringLiteral("Core range"));
        button.SetAutoSize(true);
        const QFontMetrics metrics(button.font());
        const int tw = metrics.horizontalAdvance(QStringLiteral("Core range"));
        QCOMPARE(button.size(), QSize(tw + 8, metrics.height() + 8));
        button.SetArrow(true);
        QCOMPARE(button.width(), tw + 8 + 16);
        button.SetDuoStyle(true);
        QCOMPARE(button.width(), tw + 8 + 18);

        // A new caption and a new font resize at once.
        button.SetDuoStyle(false);
        button.SetArrow(false);
        button.setText(QStringLiteral("A"));
        QCOMPARE(button.width(), metrics.horizontalAdvance(QStringLiteral("A")) + 8);
        QFont big = button.font();
        big.setPointSize(big.pointSize() * 3);
        button.setFont(big);
        QCOMPARE(button.height(), QFontMetrics(big).height() + 8);

        // An image on the left adds its offset, width and spacing.
        ImageList images(16, 16);
        QImage glyph(16, 16, QImage::Format_ARGB32);
        glyph.fill(Qt::black);
        images.Add(glyph);
        button.SetImages(&images);
        QCOMPARE(button.width(), QFontMetrics(big).horizontalAdvance(QStringLiteral("A")) + 8 + 4 + 16 + 4);
    }

    // An idle button that is not flat: body tinted with the gloss rows, frame around it, the
    // four outer corners showing the parent.
    void glossRowsAndCorners() {
        Stage stage(QSize(75, 25));
        Button& button = *stage.button;
        button.SetFlat(false);
        button.SetGlossy(true);
        button.SetGlossyLevel(37);
        const QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb bg = Background.rgb();
        for (const QPoint corner : {QPoint(0, 0), QPoint(74, 0), QPoint(0, 24), QPoint(74, 24)})
            QCOMPARE(image.pixel(corner), bg);
        const QRgb f = FrameColor(image, QColor(128, 128, 128).rgb());
        QCOMPARE(image.pixel(1, 0), MixColors(bg, f, 33) | 0xff000000u);
        QCOMPARE(image.pixel(30, 0), f);
        for (int y = 1; y <= 23; ++y) {
            const int strength = y <= 11 ? 176 - (y - 1) * 9 : 72;
            QCOMPARE(image.pixel(30, y), Tinted(bg, 0xffffffffu, strength));
        }
    }

    void focusLight() {
        Stage stage(QSize(75, 25));
        Button& button = *stage.button;
        button.SetTabStop(true);
        button.SetColorFocused(QColor(0, 0, 0));
        stage.parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage.parent));
        button.setFocus();
        QTRY_VERIFY(button.hasFocus());
        const QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The flat body in white with blend level 0 keeps the background; the light then keeps
        // 27/256 of it in column 37, row 23.
        const QRgb bg = Background.rgb();
        QCOMPARE(qBlue(image.pixel(37, 23)), qBlue(bg) * 27 / 256);
        // The frame colour comes from the corners before the light is drawn.
        QCOMPARE(image.pixel(37, 24), MixColors(bg, QColor(128, 128, 128).rgb(), 50) | 0xff000000u);
    }

    // The focused look of a button reached with Tab: the focus light, or with AltFocus the body
    // tinted once more in the focus colour. AltRender without Glossy draws no body, so with
    // AltFocus the focus shows no light and no tint.
    void focusLook_data() {
        QTest::addColumn<bool>("altFocus");
        QTest::addColumn<bool>("altRender");
        QTest::addColumn<QRgb>("bottomCentre"); // column 37, row 23: where the light is strongest
        QTest::addColumn<bool>("even");         // the same tint at the side, mid-height
        const QRgb bg = Background.rgb() | 0xff000000u;
        const QRgb body = Tinted(bg, 0xffffffffu, 72);
        // The light in column 37, row 23 keeps 27/256 of what lies there, pulled toward black.
        const auto lit = [](QRgb p) {
            return qRgb(qRed(p) * 27 / 256, qGreen(p) * 27 / 256, qBlue(p) * 27 / 256);
        };
        QTest::newRow("light") << false << false << lit(body) << false;
        QTest::newRow("body in the focus colour") << true << false << Tinted(body, 0xff000000u, 72) << true;
        QTest::newRow("alt render: light only") << false << true << lit(bg) << false;
        QTest::newRow("alt render: no focus look") << true << true << bg << true;
    }
    void focusLook() {
        QFETCH(bool, altFocus);
        QFETCH(bool, altRender);
        QFETCH(QRgb, bottomCentre);
        QFETCH(bool, even);
        Stage stage(QSize(75, 25));
        Button& button = *stage.button;
        auto* before = new QLineEdit(&stage.parent);
        before->setGeometry(10, 50, 60, 20);
        QWidget::setTabOrder(before, &button);
        button.SetTabStop(true);
        button.SetGlossyLevel(37);
        button.SetColorFocused(QColor(0, 0, 0));
        button.SetAltFocus(altFocus);
        button.SetAltRender(altRender);
        stage.parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage.parent));
        before->setFocus();
        QTRY_VERIFY(before->hasFocus());
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_VERIFY(button.hasFocus());
        const QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.pixel(37, 23), bottomCentre);
        if (even)
            QCOMPARE(image.pixel(3, 12), bottomCentre);
        else
            QVERIFY(image.pixel(3, 12) != bottomCentre);
    }

    void latchedDownIsDrawnPressed() {
        Stage stage(QSize(75, 25));
        Button& button = *stage.button;
        button.SetDown(true);
        const QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb f = FrameColor(image, QColor(128, 128, 128).rgb());
        QCOMPARE(image.pixel(1, 12), MixColors(f, qRgb(0, 0, 0), 75) | 0xff000000u);
        QCOMPARE(image.pixel(73, 12), MixColors(f, qRgb(255, 255, 255), 75) | 0xff000000u);
        for (const QPoint corner : {QPoint(0, 0), QPoint(74, 0), QPoint(0, 24), QPoint(74, 24)})
            QCOMPARE(image.pixel(corner), Background.rgb());

        // A flat button at rest shows only the parent.
        button.SetDown(false);
        const QImage idle = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage plain(75, 25, QImage::Format_RGB32);
        plain.fill(Background);
        QCOMPARE(idle, plain);
    }

    // What lies behind a button is what the parent renders there, whether it is drawn directly
    // (plain widgets, a bare header) or rendered.
    void parentBackgroundAsRendered() {
        QWidget window;
        window.resize(300, 200);
        QPalette tinted = window.palette();
        tinted.setColor(QPalette::Window, QColor(10, 200, 30));
        tinted.setBrush(QPalette::Base, QBrush(QColor(250, 240, 0), Qt::Dense4Pattern));
        auto* plain = new QWidget(&window);
        auto* filled = new QWidget(&window);
        filled->setAutoFillBackground(true);
        filled->setPalette(tinted);
        auto* patterned = new QWidget(&window);
        patterned->setPalette(tinted);
        patterned->setBackgroundRole(QPalette::Base);
        patterned->setAutoFillBackground(true);
        auto* header = new QHeaderView(Qt::Horizontal, &window);
        auto* frame = new QFrame(&window);
        frame->setFrameShape(QFrame::Box);
        const QList<QWidget*> parents{plain, filled, patterned, header, frame};
        for (int i = 0; i < parents.size(); ++i)
            parents[i]->setGeometry(5, 5 + 38 * i, 120, 34);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QWidget* parent : parents) {
            // One button inside, one hanging over the parent's edge.
            for (const QRect& geometry : {QRect(7, 3, 50, 20), QRect(90, 20, 50, 20)}) {
                Button button(parent);
                button.setGeometry(geometry);
                QImage drawn(geometry.size(), QImage::Format_RGB32), rendered = drawn;
                drawn.fill(Qt::red);
                rendered.fill(Qt::red);
                RenderParentBackground(button, drawn);
                {
                    QPainter painter(&rendered);
                    parent->render(&painter, QPoint(), QRegion(geometry), QWidget::DrawWindowBackground);
                }
                QVERIFY2(drawn == rendered, parent->metaObject()->className());
            }
        }
    }

    // Painting a button on a shown window leaves the window's hidden menus alone: they lay out
    // their items when they open.
    void paintLeavesHiddenMenusPending() {
        QWidget window;
        window.resize(200, 80);
        auto* menu = new QMenu(&window);
        for (int i = 0; i < 20; ++i)
            menu->addAction(QStringLiteral("Entry %1").arg(i));
        auto* panel = new QWidget(&window);
        panel->setGeometry(0, 0, 200, 80);
        auto* button = new Button(panel);
        button->setGeometry(10, 10, 80, 25);
        button->setText(QStringLiteral("Go"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        button->repaint();
        QVERIFY(menu->testAttribute(Qt::WA_PendingResizeEvent));
    }

    void tinyButtonShowsOnlyTheParent() {
        Stage stage(QSize(2, 2));
        Button& button = *stage.button;
        button.SetFlat(false);
        button.SetDown(true);
        button.setText(QStringLiteral("x"));
        QImage plain(2, 2, QImage::Format_RGB32);
        plain.fill(Background);
        QCOMPARE(button.grab().toImage().convertToFormat(QImage::Format_RGB32), plain);
    }

    void disabledCaptionAndDropShadow() {
        Stage stage(QSize(75, 25));
        Button& button = *stage.button;
        button.setText(QStringLiteral("MMMM"));
        button.SetFontColor(QColor(0, 0, 0));
        button.SetColorDisabled(QColor(255, 0, 0));
        button.setEnabled(false);
        QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        bool red = false, black = false;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 75; ++x) {
                red |= image.pixel(x, y) == qRgb(255, 0, 0);
                black |= image.pixel(x, y) == qRgb(0, 0, 0);
            }
        QVERIFY(red);
        QVERIFY(!black);

        // A drop shadow darkens pixels right of and below the caption.
        button.setEnabled(true);
        const QImage without = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        button.SetShadowStyle(Button::TShadowStyle::ssDrop);
        const QImage with = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int darker = 0;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 75; ++x)
                if (qGray(with.pixel(x, y)) < qGray(without.pixel(x, y)))
                    ++darker;
        QVERIFY(darker > 0);
    }
};

QTEST_MAIN(TestGlassButton)
#include "tst_glass_button.moc"
