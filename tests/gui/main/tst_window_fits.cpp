// The window and its texts: a long or odd text typed into the search field never widens the
// window past the work area nor reorders the captions it is shown in, and every language name
// of the language list draws with real glyphs.
#include "core/platform/user_identity.h"
#include "gui/controls/eliding_button.h"
#include "gui/controls/tool_bar_items.h"
#include "support/fitting_texts.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// Typing searches offline only.
void NoLiveSearch(SettingsStore& store) {
    WriteSetting(store, Setting::LiveIDSearch, false);
}

QString Inside(const QWidget& window) {
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    if (frame.width() <= area.width() && frame.height() <= area.height())
        return {};
    // The widgets that ask for more width than the work area has.
    QStringList wide;
    for (const QWidget* w : window.findChildren<QWidget*>())
        if (w->isVisible() && w->minimumSizeHint().width() > area.width())
            wide << w->objectName() + u'(' + QString::fromLatin1(w->metaObject()->className()) + u')';
    return QStringLiteral("window %1x%2, work area %3x%4; too wide: %5")
        .arg(frame.width())
        .arg(frame.height())
        .arg(area.width())
        .arg(area.height())
        .arg(wide.join(u", "));
}

// The settings of a start at `window`'s size.
std::function<void(SettingsStore&)> AtSize(QSize window) {
    return [window](SettingsStore& store) {
        NoLiveSearch(store);
        WriteSetting(store, Setting::WindowWidth, window.width());
        WriteSetting(store, Setting::WindowHeight, window.height());
    };
}

// The two sizes a row of the details is tried at: the first start's, where a text is drawn
// whole, and the window's least, where it may be cut.
void AddWindowSizeRows() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("whole");
    QTest::newRow("first start") << QSize(720, 640) << true;
    QTest::newRow("least size") << QSize(100, 100) << false;
}

// Whether `button` draws its whole caption: what it draws is what a plain push button of its
// size, font and colours draws with the whole caption (a cut caption ends in "…").
bool DrawsWholeCaption(QPushButton& button) {
    // (Beside it, never shown: drawn in the same window's colours.)
    QPushButton whole(button.text(), button.parentWidget());
    whole.setFont(button.font());
    whole.setPalette(button.palette());
    whole.setFlat(button.isFlat());
    whole.setEnabled(button.isEnabled());
    whole.resize(button.size());
    return button.grab().toImage() == whole.grab().toImage();
}

// The core-range product with the longest type code.
QString LongestCoreRangeType(const ProgramState& state) {
    QString partNo;
    qsizetype longest = 0;
    for (const auto& row : state.Products.Rows())
        if (row && row->Data.Status == u"A" && row->Data.TypeCode.size() > longest) {
            longest = row->Data.TypeCode.size();
            partNo = row->Data.PartNo;
        }
    return partNo;
}

// The characters of `text` that the font and its fallbacks have no glyph for.
QString MissingGlyphs(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QString missing;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                missing += u'?';
    return missing;
}

} // namespace

class TestWindowFits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // 400 typed characters: the window stays inside the work area, also after the field is
    // cleared again.
    void longSearchTextKeepsTheWindowInside() {
        StartedMainForm started(NoLiveSearch);
        QVERIFY(started.Start());
        QWidget& window = *started.form;
        auto* edit = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString(400, u'W'));
        QCOMPARE(edit->text().size(), 400);
        QApplication::processEvents();
        QTest::qWait(50);
        QVERIFY2(Inside(window).isEmpty(), qPrintable(Inside(window)));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QApplication::processEvents();
        QVERIFY2(Inside(window).isEmpty(), qPrintable(Inside(window)));
    }

    // The window made as low as it goes fits the screen's work area. Where the work area has
    // room for the panels, they are drawn whole at their least height; a lower one (the offscreen
    // screen's 800 x 600 at a scale factor of 2, the suite's scaled run) lets the window take its
    // height, and the panels it has no room for scroll into view, down to the integrated parts
    // list's bottom row.
    void lowWindowFitsTheScreen() {
        StartedMainForm started([](SettingsStore& store) {
            NoLiveSearch(store);
            WriteSetting(store, Setting::PL_NONE, false);
            WriteSetting(store, Setting::PL_INTEGRATED, true);
        });
        QVERIFY(started.Start(QSize(500, 300)));
        TMainForm& form = *started.form;
        const QRect area = form.screen()->availableGeometry();
        form.resize(form.width(), 1);
        QApplication::processEvents();
        QVERIFY2(
            form.frameGeometry().height() <= area.height(),
            qPrintable(QStringLiteral("window %1 high, work area %2").arg(form.height()).arg(area.height())));
        auto* bottomRow = started.Find<QWidget>(QStringLiteral("PanelBottom"));
        auto* list = started.Find<QWidget>(QStringLiteral("ListView1"));
        auto* scroller = started.Find<QAbstractScrollArea>(QStringLiteral("ClientScroller"));
        QVERIFY(bottomRow && list);
        QTRY_VERIFY(bottomRow->isVisible() && list->isVisible());
        // The rows the window draws of the widget: inside the scrolled area, above its scroll bar.
        const auto shown = [scroller, &form](const QWidget* widget) {
            const QWidget* view = scroller ? scroller->viewport() : &form;
            const int top = widget->mapTo(view, QPoint(0, 0)).y();
            return top >= 0 && top + widget->height() <= view->height();
        };
        if (!shown(bottomRow)) {
            // The user drags the window's scroll bar to its end.
            QVERIFY(scroller);
            QScrollBar* bar = scroller->verticalScrollBar();
            QVERIFY(bar->isVisible());
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            QApplication::processEvents();
        }
        QVERIFY(shown(bottomRow));
        QVERIFY(list->height() > 0);
    }

    // Stored larger than the screen (a first start on an 800 x 600 screen): under a window
    // manager the window's frame, its title bar included, lies inside the work area once the
    // window is shown, though the manager puts the frame around it only after the first fit.
    void frameInsideTheWorkArea_data() {
        QTest::addColumn<QRect>("stored");
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("larger than the screen") << QRect(0, 0, 5000, 5000);
        QTest::newRow("as large as the screen") << QRect(1, 10, area.width() - 2, area.height() - 2);
    }
    void frameInsideTheWorkArea() {
        QFETCH(QRect, stored);
        StartedMainForm started([stored](SettingsStore& store) {
            NoLiveSearch(store);
            WriteSetting(store, Setting::WindowPositionLeft, stored.left());
            WriteSetting(store, Setting::WindowPositionTop, stored.top());
            WriteSetting(store, Setting::WindowWidth, stored.width());
            WriteSetting(store, Setting::WindowHeight, stored.height());
        });
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        if (!QTest::qWaitFor([&form] { return form.frameGeometry() != form.geometry(); }, 3000))
            QSKIP("No window manager puts a frame around the window here.");
        const QRect area = form.screen()->availableGeometry();
        const auto placed = [&form, area] {
            const QRect frame = form.frameGeometry();
            return QStringLiteral("frame %1,%2 %3x%4 in the work area %5x%6")
                .arg(frame.x())
                .arg(frame.y())
                .arg(frame.width())
                .arg(frame.height())
                .arg(area.width())
                .arg(area.height());
        };
        QTRY_VERIFY2(area.contains(form.frameGeometry()), qPrintable(placed()));
    }

    // Right-to-left text stays inside the text it was typed in: the captions around it read as
    // they should. A right-to-left override, like the control characters, typed or pasted,
    // never reaches the field.
    void typedTextKeptInItsPlace() {
        StartedMainForm started(NoLiveSearch);
        QVERIFY(started.Start());
        auto* edit = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        edit->setFocus();
        edit->selectAll();
        // Neither the override nor the Hebrew letter is a key of the keyboard map: typed as the
        // text of a key press.
        const auto typeText = [edit](const QString& text) {
            QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, text, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, text, Qt::NoModifier);
        };
        QTest::keyClicks(edit, QStringLiteral("NO"));
        typeText(QStringLiteral("\u202E"));
        QTest::keyClicks(edit, QStringLiteral("PE"));
        QCOMPARE(edit->text(), QStringLiteral("NOPE"));
        typeText(QStringLiteral("\u05D0"));
        QTest::keyClicks(edit, QStringLiteral("-1"));
        const QString caption = started.State().Details.Links.LabelSearchSP.Caption;
        QVERIFY2(caption.endsWith(QStringLiteral(">\u2068NOPE\u05D0-1\u2069< Online")), qPrintable(caption));
        edit->selectAll();
        // Control characters other than a TAB or a line break, which part the codes of a pair.
        QGuiApplication::clipboard()->setText(QStringLiteral("AB\u0007C\u001BD\u0085E"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("ABCDE"));
    }

    // Under German, an internal user's settings dialog shows every label whole, the spin boxes
    // with theirs, and the EMEA and world-wide buttons list their countries.
    void settingsDialogTextsWhole() {
        StartedMainForm started(
            NoLiveSearch,
            [](TMainForm& form) {
                dynamic_cast<FakeSystemInfo&>(form.State().System)
                    .environment.insert(QStringLiteral("USERDOMAIN"), QLatin1String(MakerDomain));
            },
            FixtureCatalogueFolder(), QStringLiteral("de_DE"));
        QVERIFY(started.Start());
        QStringList cut;
        QStringList labels;
        QString emea, world;
        QTimer::singleShot(0, started.form.get(), [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            cut = CutTexts(*dialog) + OverlappingControls(*dialog);
            for (const char* name : {"LabelMaxHistoryItems", "LabelMaxPhotoWidth", "Label7"})
                labels << dialog->findChild<QLabel*>(QLatin1String(name))->text();
            emea = dialog->findChild<QWidget*>(QStringLiteral("PR_EMEA"))->toolTip();
            world = dialog->findChild<QWidget*>(QStringLiteral("WW"))->toolTip();
            const QRect area = dialog->screen()->availableGeometry();
            QVERIFY(dialog->frameGeometry().width() <= area.width());
            dialog->close();
        });
        QTest::mouseClick(started.Find<QToolButton>(QStringLiteral("BtnSettings")), Qt::LeftButton);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; ")));
        QCOMPARE(labels, QStringList({started.form->ProgramString(183), started.form->ProgramString(259),
                                      started.form->ProgramString(33)}));
        QVERIFY2(emea.contains(QStringLiteral("FR")) && !emea.contains(QStringLiteral("US")), qPrintable(emea));
        QVERIFY2(world.contains(QStringLiteral("FR")) && world.contains(QStringLiteral("US")), qPrintable(world));
    }

    // The details' first row: at the first start's size the type code is drawn whole beside the
    // core range's stars and caption; at the window's least size it may be cut with "…", its
    // hint then showing it whole. No control of the details is drawn over another.
    void typeCodeDrawnWhole_data() { AddWindowSizeRows(); }
    void typeCodeDrawnWhole() {
        QFETCH(QSize, window);
        QFETCH(bool, whole);
        StartedMainForm started(AtSize(window));
        QVERIFY(started.Start(window));
        const QString partNo = LongestCoreRangeType(started.State());
        QVERIFY(!partNo.isEmpty());
        QVERIFY(started.form->SearchProduct(partNo, true, false));
        auto* type = started.Find<TElidingLabel>(QStringLiteral("LabelTypeCode"));
        QVERIFY(type);
        QTRY_VERIFY(started.Find(QStringLiteral("LabelStar3"))->isVisible());
        QTRY_COMPARE(type->text(), started.State().Details.LabelTypeCode);
        QWidget* details = started.Find(QStringLiteral("DetailPanel"));
        QCOMPARE(OverlappingControls(*details), QStringList());
        if (whole || type->ShownText() == type->text()) {
            QCOMPARE(type->ShownText(), type->text());
            return;
        }
        QVERIFY2(type->ShownText().endsWith(u'…') && type->ShownText().size() > 1,
                 qPrintable(type->ShownText()));
        QHelpEvent hint(QEvent::ToolTip, type->rect().center(), type->mapToGlobal(type->rect().center()));
        QApplication::sendEvent(type, &hint);
        QTRY_COMPARE(QToolTip::text(), type->text());
        QToolTip::hideText();
    }

    // In German an internal user's delivery-date button beside the tool bar: at the first start's
    // size it draws its whole caption, the tool bar listing the buttons it has no room for under
    // its "»"; the window still shrinks below that, the caption then cut.
    void deliveryDateCaptionDrawnWhole_data() { AddWindowSizeRows(); }
    void deliveryDateCaptionDrawnWhole() {
        QFETCH(QSize, window);
        QFETCH(bool, whole);
        StartedMainForm started(
            AtSize(window), {}, FixtureCatalogueFolder(), QStringLiteral("de_DE"),
            [](FakeSystemInfo& system) {
                system.environment.insert(QStringLiteral("USERDOMAIN"), QLatin1String(MakerDomain));
                system.environment.insert(QStringLiteral("USERNAME"), QStringLiteral("demouser"));
            });
        QVERIFY(started.Start(window));
        QVERIFY(started.State().IsInternalUser());
        QVERIFY(started.form->SearchProduct(QStringLiteral("100001"), true, false));
        auto* delivery = started.Find<QPushButton>(QStringLiteral("BtnDeliveryDate"));
        QTRY_VERIFY(delivery->isVisible());
        QVERIFY2(delivery->text().startsWith(QStringLiteral("Versanddatum")), qPrintable(delivery->text()));
        QVERIFY(started.Find(QStringLiteral("BtnFiori"))->isVisible());
        if (whole) {
            QTRY_VERIFY2(DrawsWholeCaption(*delivery), qPrintable(delivery->text()));
            // Every button of the bar is within reach: shown, or listed by its "»".
            auto* bar = started.Find<QToolBar>(QStringLiteral("ToolBarMain"));
            QStringList folded;
            for (QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
                if (ToolBarActionOf(button) && ShownOnToolBar(button) && !button->isVisible())
                    folded << button->objectName();
            QVERIFY(!folded.isEmpty());
            QToolButton* overflow = OverflowButtonOf(bar);
            QTRY_VERIFY(overflow->isVisible());
            QVERIFY(bar->rect().contains(overflow->geometry()));
            const QStringList listed = ShownItemsOfOpenedMenu(ArrowClick(overflow)).keys();
            for (const QString& name : folded)
                QVERIFY2(listed.contains(name), qPrintable(name));
            return;
        }
        QVERIFY(started.form->width() < 720);
        QVERIFY(!DrawsWholeCaption(*delivery));
    }

    // Every language name in the list draws with glyphs of an installed font (the fallbacks
    // included, which QFontMetrics::inFont does not look at).
    void everyLanguageNameDraws() {
        StartedMainForm started;
        QVERIFY(started.Start());
        auto* list = started.Find<QComboBox>(QStringLiteral("LanguageCB"));
        QCOMPARE(list->count(), 67);
        QStringList undrawn;
        for (int i = 0; i < list->count(); ++i)
            if (!MissingGlyphs(list->itemText(i), list->font()).isEmpty())
                undrawn << list->itemText(i);
        QVERIFY2(undrawn.isEmpty(), qPrintable(undrawn.join(u", ")));
    }
};

QTEST_MAIN(TestWindowFits)
#include "tst_window_fits.moc"
