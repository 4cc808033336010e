// The detail panel's labels, clicked as a user does: the copy menus they open (what each entry
// draws and what it copies) and the customer's message that opens its link.
#include "core/settings/value_table.h"
#include "support/keyboard_walk.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/recording_launcher.h"

#include <QApplication>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// A started window on the fixture catalogue, its launcher recording, with a customer's column 1
// ("Customer no.") whose value for 100001 is `value`, the customer's messages of `messages`
// (lines of the message file's section), and 100001 shown with the designation `designation`.
struct LabelForm {
    RecordingLauncher* launcher = new RecordingLauncher;
    StartedMainForm started;

    LabelForm(const QByteArray& value, const QString& designation, const QByteArray& messages = {})
        : started([](SettingsStore& store) { WriteSetting(store, Setting::ProductRange, 2); }, // world-wide
                  [this, value, messages](TMainForm& form) {
                      form.State().Launch.reset(launcher);
                      const QString folder = form.State().System.ProgramFolder();
                      QVERIFY(WriteFile(folder + QStringLiteral("AdditionalInformation1.txt"),
                                        "[Settings]\r\nAdditionalInformationDescription=Customer no.\r\n"
                                        "[Additional_Information]\r\n100001=" +
                                            value + "\r\n"));
                      if (!messages.isEmpty())
                          QVERIFY(WriteFile(folder + QStringLiteral("AdditionalMessage.txt"),
                                            "[Settings]\r\nDocumentLink=https://example.com/messages\r\n"
                                            "[Additional_Information]\r\n" +
                                                messages));
                  }) {
        if (!started.Start())
            return;
        TProductListModel& model = started.form->Shown().Model();
        for (int row = 0; row < model.rowCount(); ++row)
            if (TProductNode* node = model.Node(model.index(row, 0)); node && node->Data.PartNo == u"100001")
                node->Data.Designation = designation;
        shown = Show(QStringLiteral("100001")) && started.State().Details.LabelDESCRIPTION == designation;
    }

    bool Show(const QString& partNo) const {
        return started.form->SearchProduct(partNo, true, false) &&
               started.State().Details.LabelPartNo == partNo;
    }

    // The label's menu, opened by a click on the label.
    std::function<void()> OpenMenuOf(const QString& label) const {
        QWidget* widget = started.Find(label);
        return [widget] { QTest::mouseClick(widget, Qt::LeftButton); };
    }

    bool shown = false;
};

// The middle of the glyphs drawn for each character of `text` on one line laid out in
// `direction` with `font`; NaN for a character that draws nothing (a blank).
QList<qreal> CharacterMiddles(const QString& text, Qt::LayoutDirection direction, const QFont& font) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<qreal> middles;
    for (int at = 0; at < text.size(); ++at) {
        QRectF drawn;
        for (const QGlyphRun& run : layout.glyphRuns(at, 1))
            drawn |= run.boundingRect();
        middles << (drawn.isEmpty() ? qQNaN() : drawn.center().x());
    }
    return middles;
}

// The indexes of the characters that draw something, from left to right.
QList<int> VisualOrder(const QList<qreal>& middles) {
    QList<int> order;
    for (int at = 0; at < middles.size(); ++at)
        if (!qIsNaN(middles[at]))
            order << at;
    std::ranges::stable_sort(order, [&middles](int a, int b) { return middles[a] < middles[b]; });
    return order;
}

} // namespace

class TestDetailLabels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(150); }

    // The copy menus of the product labels and the search fields' search buttons are in the
    // keyboard's reach: Ctrl+Tab gives each the focus, which it shows, and Shift+F10 opens its
    // menu below it (a label) or on it (a button), where the arrows and Return choose. Space on
    // a search button opens the product's page, as its click does.
    void reachedByTheKeyboard() {
        LabelForm f("C-77", QStringLiteral("Valve"));
        QVERIFY(f.shown);
        TMainForm& form = *f.started.form;
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const auto shiftF10 = [&form] {
            QTest::keyClick(form.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
        };
        f.started.Find("EditID1")->setFocus();

        const std::pair<const char*, const char*> labels[] = {
            {"LabelPartNo", "PopupMenuCopyPartNo"},
            {"LabelTypeCode", "PopupMenuCopyTypeCode"},
            {"LabelDESCRIPTION", "PopupMenuCopyDescription"},
            {"Label_Add_Info1", "PopupMenuCopyAddInfo"}};
        for (const auto& [name, menuName] : labels) {
            auto* label = f.started.Find<QLabel>(QLatin1String(name));
            QVERIFY2(label && label->isVisible(), name);
            const QImage unfocused = label->grab().toImage();
            QVERIFY2(WalkTo(form, QLatin1String(name)), name);
            QVERIFY2(label->grab().toImage() != unfocused, name);
            // The menu's first item copies the label's text.
            QRect at;
            QString opened;
            f.started.State().Clipboard.CopyTextToClipboard(QStringLiteral("before"), false);
            QVERIFY2(ChooseByKeys(shiftF10, 1, &at, &opened), name);
            QCOMPARE(opened, QLatin1String(menuName));
            const QRect shown(label->mapToGlobal(QPoint(0, 0)), label->size());
            QVERIFY2(at.top() >= shown.bottom() - 2 && at.top() <= shown.bottom() + 8 &&
                         at.left() <= shown.right(),
                     name);
            QTRY_VERIFY2(f.started.State().Clipboard.LastText().contains(label->text()), name);
            // The focus comes back once the closed menu has given the window back its activation.
            QTRY_COMPARE(FocusName(), QLatin1String(name));
        }

        const auto* edit1 = f.started.Find<QLineEdit>(QStringLiteral("EditID1"));
        QToolButton* button = nullptr;
        for (QAction* action : edit1->actions())
            if (action->objectName() == u"RightButton")
                for (QObject* object : action->associatedObjects())
                    if (auto* shown = qobject_cast<QToolButton*>(object);
                        shown && shown->parentWidget() == edit1)
                        button = shown;
        QVERIFY(button && button->isVisible());
        const QImage unfocused = button->grab().toImage();
        QVERIFY(WalkTo(form, QStringLiteral("RightButton")));
        QCOMPARE(QApplication::focusWidget(), button);
        QVERIFY(button->grab().toImage() != unfocused);
        QString opened;
        QVERIFY(ChooseByKeys(shiftF10, 1, nullptr, &opened));
        QCOMPARE(opened, QStringLiteral("PopupMenuSearch"));
        f.launcher->calls.clear();
        QTRY_COMPARE(FocusName(), QStringLiteral("RightButton"));
        QTest::keyClick(form.windowHandle(), Qt::Key_Space);
        QCOMPARE(f.launcher->calls.size(), 1);
        QVERIFY2(f.launcher->calls.first().contains(QStringLiteral("100001")),
                 qPrintable(f.launcher->calls.first()));
    }

    // Product texts that hold "&" (a customer's value, a designation, a designation's parts)
    // are drawn in the previews as they are copied: the "&" is no mnemonic that vanishes and
    // underlines the next letter.
    void ampersandsDrawnAsCopied_data() {
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QString>("copied");
        const QString plain = QStringLiteral("Nut & bolt");
        const QString parts = QStringLiteral("Nut & bolt|Screw && washer");
        QTest::newRow("customer value") << plain << "Label_Add_Info1"
                                        << "MenuItemCopyAddInfo"
                                        << "Copy: 'Customer no. Smith & Sons'"
                                        << "Customer no. Smith & Sons";
        QTest::newRow("designation") << plain << "LabelDESCRIPTION"
                                     << "CopyDescriptionToClipboard"
                                     << "Copy: 'Nut & bolt'"
                                     << "Nut & bolt";
        QTest::newRow("designation with type") << plain << "LabelDESCRIPTION"
                                               << "CopyDescrAndTypeAndPartNoToClipboard"
                                               << "Copy: 'Nut & bolt  ALPH-10-25-A  100001'"
                                               << "Nut & bolt\tALPH-10-25-A\t100001";
        QTest::newRow("part number and rest") << plain << "LabelPartNo"
                                              << "CopyPartNoandTypeAndRestToClipboard"
                                              << "Copy: '100001 ALPH-10-25-A Nut & bolt'"
                                              << "100001\tALPH-10-25-A\tNut & bolt";
        QTest::newRow("type and rest") << plain << "LabelTypeCode"
                                       << "CopyTypeAndPartNoAndRestToClipboard"
                                       << "Copy: 'ALPH-10-25-A  100001 Nut & bolt'"
                                       << "ALPH-10-25-A\t100001\tNut & bolt";
        QTest::newRow("designation's first part") << parts << "LabelDESCRIPTION"
                                                  << "CopyDescriptionToClipboard"
                                                  << "Show Kavlo Product: 'Nut & bolt'"
                                                  << "Nut & bolt";
        QTest::newRow("designation's second part") << parts << "LabelDESCRIPTION"
                                                   << "CopySMC2"
                                                   << "Show Kavlo Product: 'Screw && washer'"
                                                   << "Screw && washer";
    }
    void ampersandsDrawnAsCopied() {
        QFETCH(QString, designation);
        QFETCH(QString, label);
        QFETCH(QString, item);
        QFETCH(QString, drawn);
        QFETCH(QString, copied);
        LabelForm f("Smith & Sons", designation);
        QVERIFY(f.shown);
        const QMap<QString, QString> items = ShownItemsOfOpenedMenu(f.OpenMenuOf(label));
        QVERIFY2(items.contains(item), qPrintable(QStringList(items.keys()).join(u' ')));
        QCOMPARE(DrawnMnemonicText(items.value(item)), drawn);
        QVERIFY(ClickItemOfOpenedMenu(f.OpenMenuOf(label), item));
        QCOMPARE(f.started.State().Clipboard.LastText(), copied + QStringLiteral("\r\n"));
    }

    // Right-to-left product texts beside Latin text and numbers: each field of a preview is drawn
    // as the copied text reads it, the fields from left to right in the order they are copied
    // (the part number after a Hebrew designation is not drawn before it), and the copy itself
    // carries no directional marks.
    void rightToLeftPreviewsReadAsCopied_data() {
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("copied");
        // (A blank or a full stop that ends a right-to-left text stands at its left end.)
        const QString hebrew = QStringLiteral("\u05E9\u05E1\u05EA\u05D5\u05DD 5/2");
        const QString hebrewEnded = hebrew + u'.';
        const QString arabic = QStringLiteral("\u0635\u0645\u0627\u0645 (3).");
        const QString arabicPart = QStringLiteral("\u0635\u0645\u0627\u0645 12 \u0645\u0645.");
        const QString type = QStringLiteral("ALPH-10-25-A");
        const QString partNo = QStringLiteral("100001");
        QTest::newRow("designation, part number and type")
            << hebrew << "LabelDESCRIPTION"
            << "CopyDescrAndPartNoAndTypeToClipboard" << QStringList{hebrew, partNo, type}
            << hebrew + u'\t' + partNo + u'\t' + type;
        QTest::newRow("designation, type and part number")
            << arabic << "LabelDESCRIPTION"
            << "CopyDescrAndTypeAndPartNoToClipboard" << QStringList{arabic, type, partNo}
            << arabic + u'\t' + type + u'\t' + partNo;
        QTest::newRow("type, part number and designation")
            << hebrewEnded << "LabelTypeCode"
            << "CopyTypeAndPartNoAndRestToClipboard" << QStringList{type, partNo, hebrewEnded}
            << type + u'\t' + partNo + u'\t' + hebrewEnded;
        QTest::newRow("designation's second part")
            << QStringLiteral("Valve|") + arabicPart << "LabelDESCRIPTION"
            << "CopySMC2" << QStringList{arabicPart} << arabicPart;
    }
    void rightToLeftPreviewsReadAsCopied() {
        QFETCH(QString, designation);
        QFETCH(QString, label);
        QFETCH(QString, item);
        QFETCH(QStringList, fields);
        QFETCH(QString, copied);
        LabelForm f("C-1", designation);
        QVERIFY(f.shown);
        const QMap<QString, QString> items = ShownItemsOfOpenedMenu(f.OpenMenuOf(label));
        QVERIFY2(items.contains(item), qPrintable(QStringList(items.keys()).join(u' ')));
        const QString drawn = DrawnMnemonicText(items.value(item));
        // Laid out as the menu draws its items (left to right, in the menu's font), each field's
        // characters stand in the order they stand in when the field is laid out on its own, as
        // the copied text shows it, and each field lies right of the field before it.
        const QFont font = QApplication::font("QMenu");
        qreal before = -1;
        qsizetype from = 0;
        for (const QString& field : fields) {
            const qsizetype start = drawn.indexOf(field, from);
            QVERIFY2(start >= 0, qPrintable(field));
            from = start + field.size();
            const QList<qreal> inItem =
                CharacterMiddles(drawn, Qt::LeftToRight, font).mid(start, field.size());
            QCOMPARE(VisualOrder(inItem),
                     VisualOrder(CharacterMiddles(field, Qt::LayoutDirectionAuto, font)));
            const QList<int> order = VisualOrder(inItem);
            QVERIFY(!order.isEmpty());
            const qreal middle = (inItem[order.first()] + inItem[order.last()]) / 2;
            QVERIFY2(middle > before,
                     qPrintable(field + QStringLiteral(" drawn before the field it follows in: ") + drawn));
            before = middle;
        }
        QVERIFY(ClickItemOfOpenedMenu(f.OpenMenuOf(label), item));
        QCOMPARE(f.started.State().Clipboard.LastText(), copied + QStringLiteral("\r\n"));
    }

    // A customer's message beside the designation opens its own link, or the message file's
    // link when it has none, through the program's link opener; a product without a message
    // leaves nothing there to open.
    void messageOpensItsLink_data() {
        QTest::addColumn<QString>("partNo");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("own link") << "100001"
                                  << "Delivered from stock" << QStringList{"url:https://example.com/100001"};
        QTest::newRow("file's link") << "100003"
                                     << "Phase-out planned"
                                     << QStringList{"url:https://example.com/messages"};
        QTest::newRow("no message") << "400007" << QString() << QStringList();
    }
    void messageOpensItsLink() {
        QFETCH(QString, partNo);
        QFETCH(QString, message);
        QFETCH(QStringList, opened);
        LabelForm f("C-1", QStringLiteral("Standard cylinder"),
                    "100001=Delivered from stock;https://example.com/100001\r\n100003=Phase-out planned\r\n");
        QVERIFY(f.shown);
        // The message of another product first: its link is not left for this one.
        QVERIFY(f.Show(partNo == u"100001" ? QStringLiteral("100003") : QStringLiteral("100001")));
        QVERIFY(f.Show(partNo));
        auto* label = f.started.Find<QLabel>(QStringLiteral("Label_Add_Message"));
        QCOMPARE(label->text(), message);
        f.launcher->calls.clear();
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, label->height() / 2));
        QCOMPARE(f.launcher->calls, opened);
    }

    // The alternatives' items under the alternatives line's menu name the alternatives' types as
    // they are: an "&" in a type is drawn, not taken as a mnemonic.
    void alternativesDrawnWithTheirAmpersands() {
        StartedMainForm started(
            [](SettingsStore& store) { WriteSetting(store, Setting::ProductRange, 2); }, // world-wide
            [](TMainForm& form) {
                QVERIFY(WriteFile(
                    form.State().System.ProgramFolder() + QStringLiteral("AdditionalInformation4.txt"),
                    "[Settings]\r\nAdditionalInformationDescription=Column 4\r\nShowAlternatives=1\r\n"
                    "[Additional_Information]\r\n100001=100003;B&3;400007;D-7\r\n"));
            });
        QVERIFY(started.Start());
        QVERIFY(started.form->SearchProduct(QStringLiteral("100001"), true, false));
        QWidget* line = started.Find(QStringLiteral("Label_Add_Info4"));
        QTRY_VERIFY(line->isVisible());
        const QMap<QString, QString> items = ShownItemsOfOpenedMenu(
            [line] { QTest::mouseClick(line, Qt::LeftButton); }, {QStringLiteral("CopySub")});
        QVERIFY2(items.contains(QStringLiteral("MenuItemCopyAddInfo4")),
                 qPrintable(QStringList(items.keys()).join(u' ')));
        for (const QString& name :
             {QStringLiteral("MenuItemCopyAddInfo4"), QStringLiteral("MenuItemCopyAllAlternative1")}) {
            const QString drawn = DrawnMnemonicText(items.value(name));
            QVERIFY2(drawn.contains(QStringLiteral("B&3")), qPrintable(name + QStringLiteral(": ") + drawn));
        }
    }

    // The customer's message is a link label with the window's look: drawn black, and while the
    // mouse is over it underlined in the program's link blue.
    void messageDrawnInTheWindowsLinkLook() {
        LabelForm f("C-1", QStringLiteral("Standard cylinder"), "100001=Delivered from stock\r\n");
        QVERIFY(f.shown);
        auto* label = f.started.Find<QLabel>(QStringLiteral("Label_Add_Message"));
        QTRY_VERIFY(label->isVisible());
        // The pixels of the text drawn in a blue: blue well above red.
        const auto bluePixels = [label] {
            const QImage drawn = label->grab().toImage();
            int count = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) {
                    const QColor c = drawn.pixelColor(x, y);
                    count += c.blue() - c.red() > 120 && c.green() > 60 && c.green() < 200;
                }
            return count;
        };
        QTest::mouseMove(label, QPoint(label->width() + 20, label->height() / 2));
        QCOMPARE(bluePixels(), 0);
        QTest::mouseMove(label, QPoint(2, label->height() / 2));
        QTRY_VERIFY(bluePixels() > 10);
    }

    // Two alternatives take two lines in the alternatives line among the customer's columns:
    // both are drawn whole, the line as high as they need and no other column's label over them.
    void alternativesLineDrawnWhole() {
        StartedMainForm started(
            [](SettingsStore& store) { WriteSetting(store, Setting::ProductRange, 2); }, // world-wide
            [](TMainForm& form) {
                const QString folder = form.State().System.ProgramFolder();
                for (int n = 1; n <= 8; ++n) {
                    const QByteArray alternatives = n == 4 ? "ShowAlternatives=1\r\n" : "";
                    const QByteArray value =
                        n == 4 ? "100003;B-3;400007;D-7" : "Value " + QByteArray::number(n);
                    QVERIFY(WriteFile(folder + QStringLiteral("AdditionalInformation%1.txt").arg(n),
                                      "[Settings]\r\nAdditionalInformationDescription=Column " +
                                          QByteArray::number(n) + "\r\n" + alternatives +
                                          "[Additional_Information]\r\n100001=" + value + "\r\n"));
                }
            });
        QVERIFY(started.Start());
        QVERIFY(started.form->SearchProduct(QStringLiteral("100001"), true, false));
        auto* line = started.Find<QLabel>(QStringLiteral("Label_Add_Info4"));
        QTRY_VERIFY(line->isVisible());
        QCOMPARE(line->text(), QStringLiteral("Column 4 1: B-3\r\nColumn 4 2: D-7"));
        // Laid out once the window has served its events.
        QTRY_VERIFY2(
            line->height() >= line->sizeHint().height(),
            qPrintable(QStringLiteral("%1 < %2").arg(line->height()).arg(line->sizeHint().height())));
        const QRect drawn(line->mapTo(started.form.get(), QPoint(0, 0)), line->size());
        for (int n = 1; n <= 8; ++n) {
            auto* other = started.Find<QLabel>(QStringLiteral("Label_Add_Info%1").arg(n));
            if (n == 4 || !other->isVisible())
                continue;
            const QRect otherDrawn(other->mapTo(started.form.get(), QPoint(0, 0)), other->size());
            QVERIFY2(!drawn.intersects(otherDrawn), qPrintable(other->objectName()));
        }
    }
};

QTEST_MAIN(TestDetailLabels)
#include "tst_detail_labels.moc"
