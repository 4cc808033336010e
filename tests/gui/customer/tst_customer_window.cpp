// The customer data in the main window: the files read at the first activation, the
// customer-key panel, accessory rows on expansion and the search history.
#include "core/catalogue/product_tree.h"
#include "core/customer/scrambling_commands.h"
#include "core/platform/stall_watch.h"
#include "core/settings/value_table.h"
#include "gui/controls/popup_menu.h"
#include "gui/customer/search_key_dialog.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"
#include "gui/resultlist/result_list_view.h"
#include "support/file_dialog_answer.h"
#include "support/fitting_texts.h"
#include "support/header_captions.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/recording_launcher.h"
#include "support/slow_disk.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <cmath>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

void WriteCustomerFiles(const QString& folder) {
    QVERIFY(WriteFile(
        folder + "/AdditionalInformation1_Cust.txt",
        "[Settings]\nAdditionalInformationDescription=Cust no\nShowFilter=1\nColumnAlignmentLeft=1\n"
        "AllowEdit=1\n[Additional_Information]\n100001=C-1\n100003=C-3\n"));
    QVERIFY(WriteFile(
        folder + "/additionalsearchkey.TXT",
        "[Settings]\nAdditionalSearchDescription=ACME no.\nDocumentation=Docs\n"
        "[Additional_SearchKey]\nK-2=500008\nK-1=100001;ALPH-10-25-A;;http://docs/k1\nK-3=999;ID-3\n"));
    QVERIFY(WriteFile(folder + "/AdditionalProducts.txt",
                      "[Settings]\nDescription=Own valves\n[Additional_Products]\n900001;OWN-1;Own "
                      "valve;;1;;;K-1|3,4711;\n"));
    QVERIFY(WriteFile(folder + "/ProductFilter1.txt",
                      "[Settings]\nFilterDescriptionShort=Preferred\n[PartNumbers]\n100003\n"));
    QVERIFY(WriteFile(folder + "/AdditionalTreeNodes.txt", "[TreeNodes]\nPlant\n1=Line\n[1]\n300006\n"));
}

// An internal user whom the catalogue lists as a price user: the customer-number combo shows.
void InternalPriceUser(FakeSystemInfo& system) {
    system.environment.insert(QStringLiteral("USERDOMAIN"), QStringLiteral("KAVLO"));
    system.environment.insert(QStringLiteral("USERNAME"), QStringLiteral("demouser"));
}

// Every article of the catalogue (the world-wide range).
void WorldWide(SettingsStore& store) {
    WriteSetting(store, Setting::ProductRange, 2);
}

const TProductNode* RowOf(const ProgramState& state, const QString& partNo) {
    for (const auto& node : state.Products.Rows())
        if (node->Data.PartNo == partNo)
            return node.get();
    return nullptr;
}


// The demo customer files in `folder`; column 1 (editable) gets a "no value" placeholder.
void CopyDemoFiles(const QString& folder) {
    const QDir demo(QStringLiteral(ZEMBRIX_CUSTOMER_DEMO));
    for (const QString& name : demo.entryList(QDir::Files))
        QVERIFY(QFile::copy(demo.filePath(name), folder + u'/' + name));
    const QString column1 = folder + QStringLiteral("/AdditionalInformation1_Demo.txt");
    QByteArray text = ReadFile(column1);
    text.replace("AllowEdit=1", "AllowEdit=1\r\nEmptyValueAdditionalInformation=n/a");
    QVERIFY(WriteFile(column1, text));
}

// The customer files' bytes by name.
QHash<QString, QByteArray> FilesOf(const QString& folder) {
    QHash<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("Additional*.txt"), QStringLiteral("Product*.txt")}, QDir::Files))
        files.insert(name, ReadFile(folder + u'/' + name));
    return files;
}

// A user of that name, the world-wide range, the demo files beside the program.
struct DemoUserWindow {
    StartedMainForm started;
    explicit DemoUserWindow(const QString& user)
        : started(WorldWide, [user](TMainForm& form) {
              auto& system = dynamic_cast<FakeSystemInfo&>(form.State().System);
              system.environment.insert(QStringLiteral("USERNAME"), user);
              CopyDemoFiles(system.programFolder);
          }) {}
    QString Folder() const { return started.system.programFolder; }
};

// Opens the search-key dialog with the panel's "+" button; `inDialog` runs while it is open.
void WithKeyDialog(StartedMainForm& started, const std::function<void(TAdd2AdditionalSearchKeyForm&)>& inDialog) {
    TAdd2AdditionalSearchKeyForm* dialog = started.form->Add2AdditionalSearchKeyForm();
    bool ran = false;
    QTimer::singleShot(0, dialog, [&] {
        ran = true;
        inDialog(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    QVERIFY(ClickShownButton(started.Find<QToolButton>(QStringLiteral("BtnAddToAddSearchKey"))));
    QVERIFY(ran);
}

// Types a key and presses Return (the add button is the default one).
void TypeKeyAndReturn(TAdd2AdditionalSearchKeyForm& dialog, const QString& key) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("EditCustPartNo"));
    QTest::keyClicks(edit, key);
    QTest::keyClick(edit, Qt::Key_Return);
}

QString KeyLine(const QString& folder, const QString& key) {
    for (const QString& line : QString::fromUtf8(ReadFile(folder + QStringLiteral("/AdditionalSearchkey.txt"))).split(u'\n'))
        if (line.startsWith(key + u'='))
            return line.trimmed();
    return {};
}

// Starts the window with these lines of customer keys (legend "ACME no.") beside the program;
// true when its first activation finished without an error box.
bool StartWithKeys(StartedMainForm& started, const char* keyLines) {
    return WriteFile(
               started.system.programFolder + "/AdditionalSearchkey.txt",
               QByteArray("[Settings]\nAdditionalSearchDescription=ACME no.\n[Additional_SearchKey]\n") +
                   keyLines) &&
           started.Start();
}

// Whether the caption of `column`, as the header draws it, ends in the dots of "…" before
// `control` standing over the column's end: its last glyph there is dark pixels in a thin band
// at the baseline, where the end of a letter reaches the full letter height.
bool CaptionEndsInDots(QHeaderView& header, int column, const QWidget& control) {
    const QImage drawn = header.grab().toImage();
    const int start = header.sectionViewportPosition(column);
    const auto dark = [&](int x, int y) { return drawn.pixelColor(x, y).lightness() < 100; };
    int last = -1;
    for (int x = start; x < control.geometry().left(); ++x)
        for (int y = 0; y < drawn.height(); ++y)
            if (dark(x, y))
                last = x;
    if (last < 0)
        return false;
    int top = drawn.height();
    int bottom = -1;
    for (int x = std::max(start, last - 6); x <= last; ++x)
        for (int y = 0; y < drawn.height(); ++y)
            if (dark(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return bottom - top + 1 <= 4;
}

} // namespace

class TestCustomerWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filesReadAtTheFirstActivation() {
        StartedMainForm started(WorldWide);
        WriteCustomerFiles(started.system.programFolder);
        QVERIFY(started.Start());
        ProgramState& state = started.State();

        // Column 5: caption, left alignment, its filter panel.
        const TProductListModel& model = state.ListModel;
        QCOMPARE(model.HeaderCaption(ColAddInfo1), QStringLiteral("Cust no"));
        QVERIFY(!started.Find<TProductListView>(QStringLiteral("ProductList"))->isColumnHidden(ColAddInfo1));
        const QModelIndex cell = model.IndexOf(RowOf(state, QStringLiteral("100001")), ColAddInfo1);
        QCOMPARE(cell.data().toString(), QStringLiteral("C-1"));
        QCOMPARE(cell.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, int(Qt::AlignLeft));
        QVERIFY(started.Find(QStringLiteral("PanelFilterAddInfo1"))->isVisibleTo(started.form.get()));

        // The filter button, the additional product with its group, the extra tree node.
        QVERIFY(started.Find(QStringLiteral("BtnFilterProductList1"))->isVisibleTo(started.form.get()));
        QVERIFY(RowOf(state, QStringLiteral("100003"))->Data.InFilterList[0]);
        const TProductNode* own = RowOf(state, QStringLiteral("900001"));
        QVERIFY(own);
        QCOMPARE(own->Data.Kind, QStringLiteral("A"));
        QCOMPARE(state.ListModel.State().AddProductGroupCaptions[0], QStringLiteral("Own valves"));
        QCOMPARE(RowOf(state, QStringLiteral("300006"))->Data.TreeIds[5], 8001);

        // The key panel: the legend, the keys sorted, the documentation button.
        QVERIFY(started.Find(QStringLiteral("PanelAddSearchKey"))->isVisibleTo(started.form.get()));
        auto* combo = started.Find<QComboBox>(QStringLiteral("CustNoCB"));
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(0), QStringLiteral("K-1 | ALPH-10-25-A"));
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->placeholderText(), QStringLiteral("ACME no."));
        QCOMPARE(started.Find<QToolButton>(QStringLiteral("BtnAdditionalSearchDocumentation"))->text(),
                 QStringLiteral("Docs"));
        QWidget* keyFilter = started.Find(QStringLiteral("BtnFilterByAddSearchKey"));
        QVERIFY(keyFilter->isVisibleTo(started.form.get()));
        QCOMPARE(keyFilter->toolTip(), QStringLiteral("Filter by >ACME no.<"));

        // Return with no key selected does nothing; choosing a key finds its product.
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(combo->currentIndex(), -1);
        combo->setCurrentIndex(1);
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(started.Focused(), QStringLiteral("500008"));
        // A key whose part number the catalogue lacks: its ident code 1 in the search field, the
        // selection stays on the key.
        combo->setCurrentIndex(2);
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(started.form->Shown().EditID1(), QStringLiteral("ID-3"));
        QCOMPARE(combo->currentIndex(), 2);

        // The documentation button opens the selected key's link in the browser the user chose
        // (the system's: the desktop opens it).
        auto launcher = std::make_unique<test::RecordingLauncher>();
        test::RecordingLauncher& opened = *launcher;
        state.Launch = std::move(launcher);
        combo->setCurrentIndex(0);
        QVERIFY(
            ClickShownButton(started.Find<QToolButton>(QStringLiteral("BtnAdditionalSearchDocumentation"))));
        QCOMPARE(opened.calls, QStringList{QStringLiteral("url:http://docs/k1")});

        // The combo follows the product the user looks up: the key accepted for it, drawn in the
        // legend's colour; for a product without a key, the legend in white.
        auto* search = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        for (const auto& [partNo, key] : {std::pair{"100001", 0}, {"100003", -1}, {"500008", 1}}) {
            search->clear();
            QTest::keyClicks(search, QString::fromLatin1(partNo));
            QCOMPARE(started.Focused(), QString::fromLatin1(partNo));
            QCOMPARE(combo->currentIndex(), key);
            const QImage drawn = combo->grab().toImage();
            // The legend's light yellow (FFFFCE) as the style shades it, or a neutral grey.
            const QColor middle = drawn.pixelColor(drawn.width() / 4, drawn.height() / 2);
            const bool yellow = middle.red() == middle.green() && middle.blue() < middle.red() - 10;
            const bool neutral = qAbs(middle.red() - middle.blue()) <= 4;
            QVERIFY2(key >= 0 ? yellow : neutral, qPrintable(middle.name()));
        }
    }

    // An expired customer file is said once at the first activation, through the window's
    // message boxes (a test hears it), and the start goes on.
    void expiredFileIsSaid() {
        StartedMainForm started(WorldWide);
        QVERIFY(WriteFile(started.system.programFolder + "/AdditionalInformation1_Old.txt",
                          "[Settings]\nAdditionalInformationDescription=Old no\nExpirationDate=31-12-2020\n"
                          "ExpirationMessage=The price list has expired\n[Additional_Information]\n100001=C-1\n"));
        QSignalSpy ended(started.form.get(), &TMainForm::FirstActivationEnded);
        QVERIFY(!started.Start()); // it heard a message
        QCOMPARE(ended.size(), 1);
        QVERIFY(ended.first().first().toBool());
        QCOMPARE(started.errors.size(), 1);
        QVERIFY2(started.errors[0].startsWith(QStringLiteral("The price list has expired\n\n")),
                 qPrintable(started.errors[0]));
        QVERIFY(started.form->isVisible());
    }

    // The nodes of "AdditionalTreeNodes.txt" stand beside the bar of their colour, which begins
    // their cells: each caption is drawn whole after the bar, left to right and mirrored.
    void extraTreeNodesReadBesideTheirBar_data() {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }
    void extraTreeNodesReadBesideTheirBar() {
        QFETCH(Qt::LayoutDirection, direction);
        StartedMainForm started(WorldWide);
        QVERIFY(WriteFile(started.system.programFolder + "/AdditionalTreeNodes.txt",
                          "[Settings]\nColor=$000000FF\n[TreeNodes]\nMMMM plant\n1=WWW line\n[1]\n100001\n"));
        QVERIFY(started.Start());
        auto* tree = started.Find<QTreeView>(QStringLiteral("ProductTree"));
        tree->setLayoutDirection(direction);
        const ProgramState& state = started.State();
        for (const int id : {8000, 8001}) {
            const QModelIndex index = state.TreeModel.IndexOf(state.Tree.FindTreeNodeById(id));
            tree->scrollTo(index);
            QCoreApplication::processEvents();
            const QString caption = index.data().toString();
            const QRect cell = tree->visualRect(index);
            // The cell as drawn, its start at the left whichever way it is laid out.
            QImage drawn = tree->viewport()->grab(cell).toImage();
            if (direction == Qt::RightToLeft)
                drawn = drawn.mirrored(true, false);
            const auto redColumn = [&](int x) {
                for (int y = 0; y < drawn.height(); ++y) {
                    const QColor c = drawn.pixelColor(x, y);
                    if (c.red() > 150 && c.green() < 110 && c.blue() < 110)
                        return true;
                }
                return false;
            };
            for (int x = 0; x < TreeNodeBarWidth; ++x)
                QVERIFY2(redColumn(x), qPrintable(caption + QStringLiteral(": bar at %1").arg(x)));
            // A gap after the bar, then the caption in the bar's colour, as wide as it is written.
            QVERIFY2(!redColumn(TreeNodeBarWidth),
                     qPrintable(caption + QStringLiteral(": no gap after the bar")));
            int first = -1;
            int last = -1;
            for (int x = TreeNodeBarWidth; x < drawn.width(); ++x)
                if (redColumn(x)) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            QVERIFY2(first > 0, qPrintable(caption));
            const TTreeNodeLook look =
                TreeNodeLook(*state.Tree.FindTreeNodeById(id), state.TreeModel.Colours());
            QFont font = tree->font();
            font.setBold(look.Bold);
            font.setItalic(look.Italic);
            const int written = QFontMetrics(font).boundingRect(caption).width();
            QVERIFY2(
                last - first + 1 >= written - 4,
                qPrintable(caption +
                           QStringLiteral(": %1 of %2 pixels drawn").arg(last - first + 1).arg(written)));
        }
    }

    // The customer-key filter stands in the key panel after the key list, drawn as the column
    // filters' funnel (grey while up, blue while down), and leaves the result list's header to
    // its captions. A click on it, as a user gives it, shows only the products with a key; a
    // second click all of them again. In either writing direction and in a narrow window.
    void keyFilterStandsInTheKeyPanel_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QSize>("window");
        QTest::newRow("left to right") << 10 << QSize(1000, 700);
        QTest::newRow("right to left") << 35 << QSize(1000, 700);
        QTest::newRow("narrow") << 10 << QSize(640, 560);
    }
    void keyFilterStandsInTheKeyPanel() {
        QFETCH(int, language);
        QFETCH(QSize, window);
        StartedMainForm started(WorldWide);
        WriteCustomerFiles(started.system.programFolder);
        QVERIFY(started.Start(window));
        TMainForm& form = *started.form;
        if (language != 10) {
            QVERIFY(ChooseInComboList(started.Find<QComboBox>(QStringLiteral("LanguageCB")), language));
            QTRY_VERIFY(form.isRightToLeft());
        }
        const auto inWindow = [&form](const QWidget* widget) {
            return QRect(widget->mapTo(&form, QPoint()), widget->size());
        };
        QWidget* filter = started.Find(QStringLiteral("BtnFilterByAddSearchKey"));
        const QRect at = inWindow(filter);
        const QRect combo = inWindow(started.Find(QStringLiteral("CustNoCB")));
        QVERIFY(inWindow(started.Find(QStringLiteral("PanelAddSearchKey"))).contains(at));
        QVERIFY(form.isRightToLeft() ? at.right() < combo.left() : at.left() > combo.right());
        QCOMPARE(form.childAt(at.center()), filter); // nothing lies over it

        // What the window draws inside the button's frame: "on" (the blue funnel), "off" (the
        // grey one) or "blank".
        const auto funnel = [&] {
            const QImage drawn = form.grab(at.adjusted(3, 3, -3, -3)).toImage();
            int blue = 0;
            int grey = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) {
                    const QColor c = drawn.pixelColor(x, y);
                    blue += c.blue() > 150 && c.blue() > c.red() + 80;
                    grey += c.lightness() < 170 && qAbs(c.red() - c.blue()) < 16 &&
                            qAbs(c.red() - c.green()) < 16;
                }
            return blue > 8   ? QStringLiteral("on")
                   : grey > 8 ? QStringLiteral("off")
                              : QStringLiteral("blank");
        };
        QCOMPARE(funnel(), QStringLiteral("off"));

        // The type column's caption is drawn where the header puts it: no control stands on it.
        auto* list = started.Find<QTreeView>(QStringLiteral("ProductList"));
        QVERIFY(
            CaptionDrawnWhole(*list->header(), ColType, started.State().ListModel.HeaderCaption(ColType)));

        const auto shownPartNos = [&started] {
            QStringList partNos;
            const TProductListModel& model = started.State().ListModel;
            for (int r = 0; r < model.rowCount(); ++r)
                partNos << model.Data(model.index(r, 0))->PartNo;
            partNos.sort();
            return partNos;
        };
        const int all = started.State().ListModel.rowCount();
        QTest::mouseClick(filter, Qt::LeftButton, {}, filter->rect().center());
        QCOMPARE(shownPartNos(), (QStringList{"100001", "500008"}));
        QCOMPARE(funnel(), QStringLiteral("on"));
        QTest::mouseClick(filter, Qt::LeftButton, {}, filter->rect().center());
        QCOMPARE(started.State().ListModel.rowCount(), all);
        QCOMPARE(funnel(), QStringLiteral("off"));
    }

    // The multi-selection view takes its room from its own list, never from the rows of the
    // details below it: with the demo files' columns no two of the details' texts are drawn over
    // each other and none is cut at the details' bottom.
    void multiSelectionLeavesTheDetailsWhole_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("first start") << QSize(1000, 700);
        QTest::newRow("large") << QSize(1270, 990);
    }
    void multiSelectionLeavesTheDetailsWhole() {
        QFETCH(QSize, window);
        DemoUserWindow demo(QStringLiteral("user7"));
        StartedMainForm& started = demo.started;
        QVERIFY(started.Start(window));
        auto* list = started.Find<QTreeView>(QStringLiteral("ProductList"));
        const auto click = [list](int row, Qt::KeyboardModifiers modifiers) {
            const QRect cell = list->visualRect(list->model()->index(row, ColDesignation));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, cell.center());
        };
        click(0, {});
        click(4, Qt::ShiftModifier);
        QWidget* multi = started.Find(QStringLiteral("PanelMultiSelect"));
        QTRY_VERIFY(multi->isVisible());
        QWidget* details = started.Find(QStringLiteral("DetailPanel"));
        QTest::qWait(50);
        QCOMPARE(OverlappingControls(*details), QStringList());
        for (const QLabel* label : details->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            const QRect at(label->mapTo(details, QPoint()), label->size());
            QVERIFY2(details->rect().contains(at) && label->height() >= label->fontMetrics().height(),
                     qPrintable(label->objectName()));
        }
    }

    // An additional-information column's filter switched on in a column of the default width
    // stands inside its column, which widens to hold it: the column before it keeps its caption.
    void columnFilterSwitchedOnStaysInItsColumn() {
        StartedMainForm started(WorldWide);
        WriteCustomerFiles(started.system.programFolder);
        QVERIFY(started.Start());
        auto* list = started.Find<QTreeView>(QStringLiteral("ProductList"));
        QHeaderView* header = list->header();
        QCOMPARE(header->sectionSize(ColAddInfo1), 50);
        auto* off = started.Find<QToolButton>(QStringLiteral("FilterAddInfoOFF1"));
        QTest::mouseClick(off, Qt::LeftButton);
        QWidget* panel = started.Find(QStringLiteral("PanelFilterAddInfo1"));
        QTRY_COMPARE(panel->width(), 82);
        QTRY_VERIFY(panel->geometry().left() >= header->sectionViewportPosition(ColAddInfo1));
        QVERIFY(test::CaptionDrawnWhole(*header, ColPackingUnit,
                                        started.State().ListModel.HeaderCaption(ColPackingUnit)));
        QVERIFY(started.Find<QLineEdit>(QStringLiteral("EditFilterAddInfo1"))->isVisible());
    }

    // An additional-information column's caption that reaches the filter switch over the
    // column's end ends in "…" before the switch; one that stops short of it is drawn whole.
    void captionEndsBeforeTheColumnFilter() {
        StartedMainForm started(WorldWide);
        const QString caption = QStringLiteral("WWWWWWWWWW");
        QVERIFY(WriteFile(started.system.programFolder + "/AdditionalInformation1_Cust.txt",
                          "[Settings]\nAdditionalInformationDescription=" + caption.toUtf8() +
                              "\nShowFilter=1\n[Additional_Information]\n100001=C-1\n"));
        QVERIFY(started.Start());
        auto* list = started.Find<QTreeView>(QStringLiteral("ProductList"));
        QHeaderView* header = list->header();
        QWidget* filter = started.Find(QStringLiteral("PanelFilterAddInfo1"));
        QVERIFY(filter->isVisibleTo(started.form.get()));
        list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        started.form->resize(1400, started.form->height());
        const int whole = header->fontMetrics().horizontalAdvance(caption);
        // "dots", "whole", or "filter not moved" when the filter did not follow the column's end.
        const auto captionEnd = [&](int columnWidth) {
            header->resizeSection(ColAddInfo1, columnWidth);
            list->horizontalScrollBar()->setValue(header->sectionPosition(ColAddInfo1)); // in sight
            if (!QTest::qWaitFor([&] {
                    return filter->geometry().right() <
                           header->sectionViewportPosition(ColAddInfo1) + columnWidth;
                }))
                return QStringLiteral("filter not moved");
            return CaptionEndsInDots(*header, ColAddInfo1, *filter) ? QStringLiteral("dots")
                                                                    : QStringLiteral("whole");
        };
        // Wide enough for the caption, not for the caption and the filter beside it.
        QCOMPARE(captionEnd(whole + 12), QStringLiteral("dots"));
        QCOMPARE(captionEnd(whole + filter->width() + 30), QStringLiteral("whole"));
    }

    // A right-aligned caption whose column's end a control covers (the designation filter of a
    // designation column dragged to nothing, over the part numbers) stands at its start and ends
    // in "…" before the control.
    void rightAlignedCaptionEndsBeforeTheFilterOverIt() {
        StartedMainForm started(WorldWide);
        QVERIFY(started.Start());
        auto* list = started.Find<QTreeView>(QStringLiteral("ProductList"));
        QHeaderView* header = list->header();
        QWidget* filter = started.Find(QStringLiteral("PanelFilterDesignation"));
        const QString caption = started.State().ListModel.HeaderCaption(ColPartNo);
        header->resizeSection(ColPartNo, header->fontMetrics().horizontalAdvance(caption) + 12);
        header->resizeSection(ColDesignation, 0);
        const int partNoEnd = header->sectionViewportPosition(ColPartNo) + header->sectionSize(ColPartNo);
        QTRY_VERIFY(filter->geometry().right() < partNoEnd && filter->geometry().right() > partNoEnd - 10);
        QVERIFY2(CaptionEndsInDots(*header, ColPartNo, *filter), qPrintable(caption));
    }

    // Expanding a row that is not focused focuses it; twice gives the same children once; an
    // additional product's items come from its product line.
    void expansion() {
        StartedMainForm started(WorldWide);
        WriteCustomerFiles(started.system.programFolder);
        QVERIFY(started.Start());
        ProgramState& state = started.State();
        auto* article = const_cast<TProductNode*>(RowOf(state, QStringLiteral("100003")));
        QVERIFY(article && !article->Data.AccessoryLinks.isEmpty());
        started.form->ProductListExpanding(article);
        QCOMPARE(started.Focused(), QStringLiteral("100003"));
        const size_t groups = article->Children.size();
        QVERIFY(groups > 0);
        QVERIFY(article->Children[0]->Data.IsGroupRow);
        started.form->ProductListExpanding(article);
        QCOMPARE(article->Children.size(), groups);

        auto* own = const_cast<TProductNode*>(RowOf(state, QStringLiteral("900001")));
        started.form->ProductListExpanding(own);
        QCOMPARE(own->Children.size(), size_t(2));
        QCOMPARE(own->Children[0]->Data.PartNo, QStringLiteral("100001"));
        QCOMPARE(own->Children[0]->Data.PackingUnit, QStringLiteral("3"));
        QCOMPARE(own->Children[1]->Data.PartNo, QStringLiteral("4711"));
    }

    // The dialog writes the new key into its section, which is not the file's last; the next start
    // finds it.
    void keyWrittenIsFoundAfterARestart() {
        QTemporaryDir data;
        QVERIFY(WriteFile(data.filePath(QStringLiteral("AdditionalSearchkey.txt")),
                          "[Additional_SearchKey]\r\nK-2=500008\r\n[Settings]\r\nAdditionalSearchDescription="
                          "ACME no.\r\n"));
        // The data folder named beside the program, before the window reads that file.
        const auto prepare = [&data](TMainForm& form) {
            QVERIFY(WriteFile(form.State().System.ProgramFolder() + "/AdditionalSettings.txt",
                              "[Settings]\nFolderLocation=" + data.path().toUtf8() + "\n"));
        };
        auto start = [](StartedMainForm& started) { QVERIFY(started.Start()); };
        {
            StartedMainForm started(WorldWide, prepare);
            start(started);
            QVERIFY(started.form->SearchProduct(QStringLiteral("300006"), false, false));
            WithKeyDialog(started, [](TAdd2AdditionalSearchKeyForm& dialog) {
                dialog.findChild<QLineEdit*>(QStringLiteral("EditCustPartNo"))
                    ->setText(QStringLiteral("NEW-7"));
                dialog.accept();
            });
            QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'\n')));
        }
        StartedMainForm again(WorldWide, prepare);
        start(again);
        auto* combo = again.Find<QComboBox>(QStringLiteral("CustNoCB"));
        QCOMPARE(combo->count(), 2);
        QVERIFY(combo->itemText(1).startsWith(QStringLiteral("NEW-7 | ")));
        QCOMPARE(again.State().Customer.AddSearchKeys.Keys()[1].PartNo, QStringLiteral("300006"));
    }

    // The key list opens wide enough to draw its three cells whole: the ident codes of a short
    // key stand in their columns, not cut at the edge of a list as narrow as the combo.
    void keyListShowsTheIdentCodes() {
        StartedMainForm started(WorldWide);
        QVERIFY(StartWithKeys(started, "K-1=100001;ALPH-10-25-A;ALPH-SECOND-CODE-WWWW\nK-2=500008\n"));
        auto* combo = started.Find<QComboBox>(QStringLiteral("CustNoCB"));
        QCOMPARE(combo->itemText(0), QStringLiteral("K-1 | ALPH-10-25-A | ALPH-SECOND-CODE-WWWW"));
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
        QAbstractItemView* list = combo->view();
        QVERIFY(QTest::qWaitFor([list] { return list->isVisible(); }, 2000));
        // The default cells: the key up to 150 pixels, ident code 1 up to 400, ident code 2 after.
        const int identTwoEnd =
            400 + 2 + list->fontMetrics().horizontalAdvance(QStringLiteral("ALPH-SECOND-CODE-WWWW"));
        QVERIFY2(list->viewport()->width() >= identTwoEnd,
                 qPrintable(QStringLiteral("%1 < %2").arg(list->viewport()->width()).arg(identTwoEnd)));
        // Ident code 2 is drawn: its last letters right of 400 + its width less one "W".
        const QRect row = list->visualRect(list->model()->index(0, 0));
        const QImage drawn = list->viewport()->grab(row).toImage();
        const int lastLetter = identTwoEnd - list->fontMetrics().horizontalAdvance(QStringLiteral("W"));
        const QColor base = drawn.pixelColor(drawn.width() - 1, drawn.height() / 2);
        bool inked = false;
        for (int x = lastLetter; x < identTwoEnd && x < drawn.width(); ++x)
            for (int y = 0; y < drawn.height(); ++y)
                inked = inked || drawn.pixelColor(x, y) != base;
        QVERIFY(inked);
        combo->hidePopup();
    }

    // A key that names a configurable product by its part number alone, chosen from the key
    // list, shows that product: there are no ident codes to identify a configuration by.
    void keyWithoutIdentCodesShowsItsConfigurableProduct() {
        StartedMainForm started(WorldWide);
        QVERIFY(StartWithKeys(started, "K-1=100001;ALPH-10-25-A\nK-F=100003\n"));
        QCOMPARE(RowOf(started.State(), QStringLiteral("100003"))->Data.Kind, QStringLiteral("F"));
        auto* combo = started.Find<QComboBox>(QStringLiteral("CustNoCB"));
        QVERIFY(ChooseInComboList(combo, 1));
        QCOMPARE(started.Focused(), QStringLiteral("100003"));
        QCOMPARE(started.Find<QLabel>(QStringLiteral("LabelPartNo"))->text(), QStringLiteral("100003"));
        QCOMPARE(combo->currentText(), QStringLiteral("K-F"));
    }

    // A key edited twice in one session keeps one line: the second edit starts from what the
    // first one saved and replaces that line, instead of adding a second key for the product
    // beside it.
    void keyEditedTwiceKeepsOneLine() {
        StartedMainForm started(WorldWide);
        WriteCustomerFiles(started.system.programFolder);
        QVERIFY(started.Start());
        auto* combo = started.Find<QComboBox>(QStringLiteral("CustNoCB"));
        QVERIFY(ChooseInComboList(combo, 0)); // K-1, part number 100001
        QCOMPARE(started.Focused(), QStringLiteral("100001"));
        WithKeyDialog(started, [](TAdd2AdditionalSearchKeyForm& dialog) {
            auto* doc = dialog.findChild<QLineEdit*>(QStringLiteral("EditCustDocURL"));
            doc->selectAll();
            QTest::keyClicks(doc, "http://docs/new");
            QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("EditCustPartNo")), Qt::Key_End);
            TypeKeyAndReturn(dialog, "A");
        });
        WithKeyDialog(started, [](TAdd2AdditionalSearchKeyForm& dialog) {
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("EditCustPartNo"))->text(),
                     QStringLiteral("K-1A"));
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("EditCustDocURL"))->text(),
                     QStringLiteral("http://docs/new"));
            QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("EditCustPartNo")), Qt::Key_End);
            TypeKeyAndReturn(dialog, "B");
        });
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'\n')));
        const QString file =
            QString::fromUtf8(ReadFile(started.system.programFolder + "/additionalsearchkey.TXT"));
        QStringList linesOf100001;
        for (const QString& line : file.split(u'\n'))
            if (line.contains(QStringLiteral("=100001;")))
                linesOf100001.append(line.trimmed());
        QCOMPARE(linesOf100001,
                 QStringList{QStringLiteral("K-1AB=100001;ALPH-10-25-A;;http://docs/new;;;;;;")});
    }

    // A value saved from the dialog is the product's value from then on: the details panel and
    // the window's title show it at once, and the product added to a parts list carries it, not
    // the value read at the start.
    void savedValueGoesIntoThePartsList() {
        StartedMainForm started(WorldWide);
        WriteCustomerFiles(started.system.programFolder);
        QVERIFY(started.Start());
        QVERIFY(started.form->SearchProduct(QStringLiteral("100003"), true, false));
        WithKeyDialog(started, [](TAdd2AdditionalSearchKeyForm& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("EditAddInfo1"));
            QCOMPARE(edit->text(), QStringLiteral("C-3"));
            edit->selectAll();
            QTest::keyClicks(edit, "C-9");
            TypeKeyAndReturn(dialog, "NEW-9");
        });
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'\n')));
        QVERIFY(ReadFile(started.system.programFolder + "/AdditionalInformation1_Cust.txt")
                    .contains("100003=C-9"));
        auto* label = started.Find<QLabel>(QStringLiteral("Label_Add_Info1"));
        QVERIFY(label->isVisible());
        QVERIFY2(label->text().endsWith(QStringLiteral(" C-9")), qPrintable(label->text()));
        QVERIFY2(started.form->windowTitle().contains(QStringLiteral(" C-9")),
                 qPrintable(started.form->windowTitle()));
        QTest::mouseClick(started.Find<QToolButton>(QStringLiteral("BtnAddToPartsList")), Qt::LeftButton);
        const QList<PartsListLine>& lines = started.form->PartListForm()->List(1).lines;
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].Column(PartsListColumns::ColPartNo), QStringLiteral("100003"));
        QCOMPARE(lines[0].Column(PartsListColumns::ColAddInfo), QStringLiteral("C-9"));
    }

    // A user who reads none of the scrambled columns saves his key; the key line takes no
    // column's text and no column file changes.
    void keyOfAUserWhoCannotReadScrambledColumns() {
        DemoUserWindow window(QStringLiteral("user4"));
        QVERIFY2(window.started.Start(), qPrintable(window.started.errors.join(u'\n')));
        QVERIFY(window.started.form->SearchProduct(QStringLiteral("100003"), true, false));
        const QHash<QString, QByteArray> before = FilesOf(window.Folder());
        WithKeyDialog(window.started, [](TAdd2AdditionalSearchKeyForm& dialog) { TypeKeyAndReturn(dialog, "NEW-4"); });
        QVERIFY2(window.started.errors.isEmpty(), qPrintable(window.started.errors.join(u'\n')));
        const QString line = KeyLine(window.Folder(), QStringLiteral("NEW-4"));
        QVERIFY2(line.startsWith(QStringLiteral("NEW-4=100003;")), qPrintable(line));
        QCOMPARE(line.section(u';', 6), QStringLiteral(";;;"));
        QHash<QString, QByteArray> after = FilesOf(window.Folder());
        after.remove(QStringLiteral("AdditionalSearchkey.txt"));
        QHash<QString, QByteArray> unchanged = before;
        unchanged.remove(QStringLiteral("AdditionalSearchkey.txt"));
        QCOMPARE(after.keys(), unchanged.keys());
        for (auto it = unchanged.cbegin(); it != unchanged.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" changed")));
    }

    // The dialog draws a filter's caption in the colours of its button: the demo's light yellow
    // font on the button's navy, not on the dialog's white where it could not be read.
    void filterCaptionReadableInTheKeyDialog() {
        DemoUserWindow window(QStringLiteral("user5"));
        QVERIFY(window.started.Start());
        QVERIFY(window.started.form->SearchProduct(QStringLiteral("100001"), true, false));
        WithKeyDialog(window.started, [](TAdd2AdditionalSearchKeyForm& dialog) {
            auto* label = dialog.findChild<QLabel*>(QStringLiteral("LabelFilter1"));
            QVERIFY(label && label->isVisible());
            QCOMPARE(label->text(), QStringLiteral("Preferred"));
            const QImage drawn = label->grab().toImage();
            QHash<QRgb, int> counts;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    ++counts[drawn.pixel(x, y) & 0xFFFFFF];
            QRgb ground = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                if (it.value() > counts.value(ground))
                    ground = it.key();
            // Relative luminance and contrast ratio of the font colour ($0080FFFF) and the ground.
            const auto luminance = [](QColor c) {
                const auto channel = [](double v) {
                    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
                };
                return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
                       0.0722 * channel(c.blueF());
            };
            const double font = luminance(QColor(0xFF, 0xFF, 0x80));
            const double back = luminance(QColor(ground));
            const double contrast = (std::max(font, back) + 0.05) / (std::min(font, back) + 0.05);
            QVERIFY2(contrast > 4.5,
                     qPrintable(
                         QStringLiteral("ground %1, contrast %2").arg(QColor(ground).name()).arg(contrast)));
        });
    }

    // A key line that cannot be written is said while the dialog stays open with what was typed;
    // corrected, it is written.
    void unwritableKeyKeepsTheDialogOpen() {
        DemoUserWindow window(QStringLiteral("user5"));
        QVERIFY(window.started.Start());
        QVERIFY(window.started.form->SearchProduct(QStringLiteral("100001"), true, false));
        const QHash<QString, QByteArray> before = FilesOf(window.Folder());
        WithKeyDialog(window.started, [&](TAdd2AdditionalSearchKeyForm& dialog) {
            auto* info = dialog.findChild<QLineEdit*>(QStringLiteral("EditAddInfo1"));
            info->selectAll();
            QTest::keyClicks(info, "C-1;C-2");
            TypeKeyAndReturn(dialog, "NEW-8");
            QVERIFY(dialog.isVisible());
            QCOMPARE(window.started.errors.size(), 1);
            QVERIFY2(window.started.errors.first().contains(QStringLiteral("C-1;C-2")),
                     qPrintable(window.started.errors.first()));
            QCOMPARE(FilesOf(window.Folder()), before);
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("EditCustPartNo"))->text(),
                     QStringLiteral("NEW-8"));
            info->selectAll();
            QTest::keyClicks(info, "C-1/C-2");
            QTest::keyClick(info, Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
        });
        QCOMPARE(window.started.errors.size(), 1);
        QCOMPARE(KeyLine(window.Folder(), QStringLiteral("NEW-8")).section(u';', 6),
                 QStringLiteral("C-1/C-2;;;"));
        QVERIFY(ReadFile(window.Folder() + QStringLiteral("/AdditionalInformation1_Demo.txt"))
                    .contains("100001=C-1/C-2"));
    }

    // An untouched editable column keeps its file: its placeholder is no value; a changed one is
    // written.
    void untouchedColumnKeepsItsFile() {
        DemoUserWindow window(QStringLiteral("user5"));
        QVERIFY(window.started.Start());
        QVERIFY(window.started.form->SearchProduct(QStringLiteral("100001"), true, false));
        const QString column1 = window.Folder() + QStringLiteral("/AdditionalInformation1_Demo.txt");
        const QByteArray before = ReadFile(column1);
        WithKeyDialog(window.started, [](TAdd2AdditionalSearchKeyForm& dialog) {
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("EditAddInfo1"))->text(), QStringLiteral("n/a"));
            TypeKeyAndReturn(dialog, "NEW-5");
        });
        QVERIFY2(window.started.errors.isEmpty(), qPrintable(window.started.errors.join(u'\n')));
        QCOMPARE(ReadFile(column1), before);
        QCOMPARE(KeyLine(window.Folder(), QStringLiteral("NEW-5")).section(u';', 6), QStringLiteral(";;;"));
        // Changed, the value goes into the column's file and the key line.
        WithKeyDialog(window.started, [](TAdd2AdditionalSearchKeyForm& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("EditAddInfo1"));
            edit->selectAll();
            QTest::keyClicks(edit, "C-9");
            TypeKeyAndReturn(dialog, "NEW-6");
        });
        QVERIFY(ReadFile(column1).contains("100001=C-9"));
        QCOMPARE(KeyLine(window.Folder(), QStringLiteral("NEW-6")).section(u';', 6), QStringLiteral("C-9;;;"));
    }

    // Under German every label of the dialog is filled, and none that a program string labels
    // stays English; the add button keeps its caption after a key was edited.
    void keyDialogLabelsFollowTheLanguage() {
        DemoUserWindow window(QStringLiteral("user4"));
        QVERIFY(window.started.Start());
        TMainForm& form = *window.started.form;
        QVERIFY(form.SearchProduct(QStringLiteral("100003"), true, false));
        const QStringList named{"ButtonAdd", "ButtonCancel", "LabelPleaseNote", "LabelLinkToDocumentation",
                                "LabelKavloPartNo", "LabelExample1"};
        const auto texts = [&] {
            QHash<QString, QString> shown;
            WithKeyDialog(window.started, [&](TAdd2AdditionalSearchKeyForm& dialog) {
                for (QWidget* w : dialog.findChildren<QWidget*>()) {
                    if (!w->isVisible())
                        continue;
                    if (auto* label = qobject_cast<QLabel*>(w))
                        shown.insert(w->objectName(), label->text());
                    else if (auto* button = qobject_cast<QPushButton*>(w))
                        shown.insert(w->objectName(), button->text());
                }
                shown.insert(QStringLiteral("title"), dialog.windowTitle());
            });
            return shown;
        };
        const QHash<QString, QString> english = texts();
        QVERIFY(ChooseInComboList(form.findChild<QComboBox*>(QStringLiteral("LanguageCB")), 4));
        const QHash<QString, QString> german = texts();
        for (auto it = german.cbegin(); it != german.cend(); ++it)
            QVERIFY2(!it.value().isEmpty(), qPrintable(it.key() + QStringLiteral(" is empty")));
        for (const QString& name : named) {
            QVERIFY2(german.contains(name), qPrintable(name));
            QVERIFY2(german.value(name) != english.value(name), qPrintable(name + u'=' + german.value(name)));
        }
        QCOMPARE(german.value(QStringLiteral("ButtonAdd")), form.ProgramString(105));
        QVERIFY(german.value(QStringLiteral("title")).startsWith(form.ProgramString(105) + u' '));
    }

    // The dialog's example captions follow the language switch.
    void searchKeyExamplesRelabelled() {
        StartedMainForm started(WorldWide);
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        TAdd2AdditionalSearchKeyForm* dialog = form.Add2AdditionalSearchKeyForm();
        const auto examples = [dialog] {
            QStringList texts;
            for (const char* name : {"LabelExample1", "LabelExample2", "LabelExample3"})
                texts << dialog->findChild<QLabel*>(QLatin1String(name))->text();
            return texts;
        };
        QStringList shown;
        for (int language : {4, 28}) {
            QVERIFY(ChooseInComboList(form.findChild<QComboBox*>(QStringLiteral("LanguageCB")), language));
            const QString example = form.ProgramString(115);
            QVERIFY(!example.isEmpty());
            QCOMPARE(examples(), QStringList({example + " 1:", example + " 2:", example + " 3:"}));
            shown << example;
        }
        QVERIFY(shown[0] != shown[1]);
    }

    // Several result rows, the shown one not the first, a group row among them: "Insert▼" of
    // several rows puts the product rows together after the selected line, in the list's order,
    // the group row left out.
    void insertSeveralRowsPastAGroupRow() {
        StartedMainForm started(WorldWide);
        WriteCustomerFiles(started.system.programFolder);
        QVERIFY(started.Start());
        ProgramState& state = started.State();
        for (const char* partNo : {"300006", "500008"}) {
            QVERIFY(started.form->SearchProduct(QLatin1String(partNo), true, false));
            QTest::mouseClick(started.Find<QToolButton>(QStringLiteral("BtnAddToPartsList")), Qt::LeftButton);
        }
        TPartListForm* window = started.form->PartListForm();
        window->ListView(1)->SelectOnly(0);

        auto* article = const_cast<TProductNode*>(RowOf(state, QStringLiteral("100003")));
        QVERIFY(article);
        // Expanded in the list as a click on its sign does; then its group row.
        auto* view = started.Find<TProductListView>(QStringLiteral("ProductList"));
        view->expand(state.ListModel.IndexOf(article, 0));
        QCOMPARE(started.Focused(), QStringLiteral("100003"));
        QVERIFY(!article->Children.empty() && article->Children[0]->Data.IsGroupRow);
        const TProductNode* group = article->Children[0].get();
        view->expand(state.ListModel.IndexOf(group, 0));
        QVERIFY(!group->Children.empty() && !group->Children[0]->Data.IsGroupRow);
        const TProductNode* accessory = group->Children[0].get();
        // Ctrl+clicks add the other rows to the selection, the shown one staying where it is.
        for (const TProductNode* row : std::initializer_list<const TProductNode*>{
                 RowOf(state, QStringLiteral("100001")), group, accessory}) {
            const QModelIndex index = state.ListModel.IndexOf(row, 1);
            view->scrollTo(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              view->visualRect(index).center());
        }
        QCOMPARE(view->selectionModel()->selectedRows().size(), 4);
        auto* insertAfter = started.Find<QToolButton>(QStringLiteral("BtnInsertAfterInPartslistMulti"));
        // Shown by its tool bar action (a narrow window moves it into the bar's overflow).
        auto* bar = qobject_cast<QToolBar*>(insertAfter->parentWidget());
        const auto shown = [bar, insertAfter] {
            for (QAction* action : bar->actions())
                if (bar->widgetForAction(action) == insertAfter)
                    return action->isVisible();
            return false;
        };
        QVERIFY(shown());
        insertAfter->click();

        QStringList partNos, lineNos;
        for (const PartsListLine& line : window->List(1).lines) {
            partNos << line.Column(PartsListColumns::ColPartNo);
            lineNos << line.Column(PartsListColumns::ColLineNo);
        }
        // In the order the list shows them: the article with its accessory below it, then the
        // article further down.
        QVERIFY(state.ListModel.IndexOf(article, 0).row() <
                state.ListModel.IndexOf(RowOf(state, QStringLiteral("100001")), 0).row());
        QCOMPARE(partNos,
                 (QStringList{QStringLiteral("300006"), QStringLiteral("100003"), accessory->Data.PartNo,
                              QStringLiteral("100001"), QStringLiteral("500008")}));
        QCOMPARE(lineNos.mid(1, 3), (QStringList{"2", "3", "4"})); // the new lines numbered where they stand
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'\n')));
    }

    // An internal price user's customer-number file of 100,000 customers: the start puts them
    // into the combo as wide as the longest, and the combo's list opens and takes the last one,
    // while the window serves its events.
    void manyCustomerNumbersWhileTheWindowServes() {
        constexpr int customers = 100000;
        StartedMainForm started({}, {}, FixtureCatalogueFolder(), QStringLiteral("en_GB"),
                                &InternalPriceUser);
        QByteArray lines;
        for (int i = 0; i < customers; ++i)
            lines += QStringLiteral("%1 Customer %2 GmbH & Co. KG\r\n").arg(1000000 + i).arg(i).toUtf8();
        const QString longest = QStringLiteral("9999999 The longest customer name of all");
        lines += longest.toUtf8() + "\r\n";
        QVERIFY(WriteFile(started.system.ProgramFolder() + QStringLiteral("Customers_All.txt"), lines));

        stall_watch::Start(std::chrono::milliseconds(1000));
        const auto stop = qScopeGuard([] { stall_watch::Stop(); });
        QVERIFY(started.Start());
        auto* custNo = started.Find<QComboBox>(QStringLiteral("CBCustNo"));
        QVERIFY(custNo && custNo->isVisible());
        QCOMPARE(custNo->count(), customers + 1);
        // The list opened with a click on the combo's arrow; End and Return take the last one.
        QTest::mouseClick(custNo, Qt::LeftButton, {}, QPoint(custNo->width() - 6, custNo->height() / 2));
        QAbstractItemView* list = custNo->view();
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(custNo->currentText(), longest);
        // Shown whole in the box.
        QVERIFY(custNo->lineEdit()->width() > custNo->lineEdit()->fontMetrics().horizontalAdvance(longest));
        QTest::qWait(2000); // a stall is noted once it has ended
        QVERIFY2(stall_watch::Reports().isEmpty(), qPrintable(stall_watch::Reports().join(u'\n')));
    }

    // A customer-number file whose line ends were lost after its first line, and an entry of
    // thousands of characters: the start says the first is left out, and the combo that takes
    // the second keeps the window and its controls on the screen.
    void customerNumbersOfAnyLengthKeepTheWindowOnTheScreen() {
        StartedMainForm started({}, {}, FixtureCatalogueFolder(), QStringLiteral("en_GB"),
                                &InternalPriceUser);
        const QString longEntry = QStringLiteral("4713 ") + QStringLiteral("Gamma ").repeated(1500);
        QVERIFY(WriteFile(started.system.ProgramFolder() + QStringLiteral("Customers.txt"),
                          "4711 Alpha\r\n4712 " + QByteArray("Beta ").repeated(200000) + "\r\n" +
                              longEntry.toUtf8() + "\r\n4714 Delta\r\n"));
        QVERIFY(!started.Start());
        QCOMPARE(started.errors,
                 QStringList(QStringLiteral("Customers.txt: a line of more than 10000 characters "
                                            "left out (line 2); the file may be damaged")));
        auto* custNo = started.Find<QComboBox>(QStringLiteral("CBCustNo"));
        QVERIFY(custNo && custNo->isVisible());
        QCOMPARE(custNo->count(), 3);
        QCOMPARE(custNo->itemText(1), longEntry);
        const QRect screen = started.form->screen()->availableGeometry();
        QVERIFY2(started.form->minimumSizeHint().width() <= screen.width(),
                 qPrintable(QString::number(started.form->minimumSizeHint().width())));
        QVERIFY(custNo->minimumWidth() <= screen.width() / 2);
        QVERIFY(custNo->minimumWidth() >
                custNo->fontMetrics().horizontalAdvance(QStringLiteral("4714 Delta")));
    }

    // A key file with a legend, a documentation caption and a key of thousands of characters:
    // the window stays within the screen, the legend shows its beginning and whole in its tip,
    // and the key list and the add button are in reach.
    void longKeyFileTextsKeepTheWindowOnTheScreen() {
        StartedMainForm started;
        const QString legend = QStringLiteral("Customer part number ").repeated(300);
        QVERIFY(WriteFile(started.system.ProgramFolder() + QStringLiteral("AdditionalSearchkey.txt"),
                          "[Settings]\r\nAdditionalSearchDescription=" + legend.toUtf8() +
                              "\r\nDocumentation=" + QByteArray("Docs ").repeated(500) +
                              "\r\n[Additional_SearchKey]\r\nK-1=100001;;\r\nK-" +
                              QByteArray("2").repeated(9000) + "=300006;;\r\n"));
        QVERIFY(started.Start());
        const QRect screen = started.form->screen()->availableGeometry();
        QVERIFY2(started.form->minimumSizeHint().width() <= screen.width(),
                 qPrintable(QString::number(started.form->minimumSizeHint().width())));
        for (const char* name : {"CustNoCB", "BtnAddToAddSearchKey", "BtnAdditionalSearchDocumentation"}) {
            QWidget* widget = started.Find<QWidget>(QLatin1String(name));
            QVERIFY(widget->isVisible());
            QVERIFY2(started.form->rect().contains(
                         QRect(widget->mapTo(started.form.get(), QPoint(0, 0)), widget->size())),
                     name);
        }
        auto* shown = started.Find<QLabel>(QStringLiteral("LabelCustNoLegend"));
        QVERIFY(shown->text().startsWith(QStringLiteral("Customer part number")));
        QCOMPARE(shown->toolTip(), legend.trimmed());
    }

    // A message file whose line ends were lost after its first line, so that one message holds
    // the whole rest of the file (two million characters): the start says so and leaves it out,
    // and the product's details, shown and drawn at every size of the window, never hold it.
    void messageOfALostFileNeverHoldsTheWindow() {
        StartedMainForm started(&WorldWide);
        QVERIFY(WriteFile(started.system.ProgramFolder() + QStringLiteral("AdditionalMessage.txt"),
                          "[Settings]\r\n[Additional_Information]\r\n300006=Short note\r\n100001=" +
                              QByteArray("Long message ").repeated(150000) + "\r\n"));
        stall_watch::Start(std::chrono::milliseconds(1000));
        const auto stop = qScopeGuard([] { stall_watch::Stop(); });
        QVERIFY(!started.Start());
        QCOMPARE(started.errors, QStringList(QStringLiteral(
                                     "AdditionalMessage.txt: a line of more than 10000 characters left out "
                                     "(line 4); the file may be damaged")));
        auto* message = started.Find<QLabel>(QStringLiteral("Label_Add_Message"));
        for (const auto& [partNo, shown] : {std::pair("300006", "Short note"), std::pair("100001", "")}) {
            auto* field = started.Find<QLineEdit>(QStringLiteral("EditID1"));
            field->clear();
            QTest::keyClicks(field, QLatin1String(partNo));
            QTRY_COMPARE(started.State().Details.LabelPartNo, QLatin1String(partNo));
            QCOMPARE(message->text(), QLatin1String(shown));
            for (const int width : {900, 1200, 1000}) {
                started.form->resize(width, 700);
                QVERIFY(QTest::qWaitForWindowExposed(started.form.get()));
                started.form->grab();
            }
        }
        QTest::qWait(2000); // a stall is noted once it has ended
        QVERIFY2(stall_watch::Reports().isEmpty(), qPrintable(stall_watch::Reports().join(u'\n')));
    }

    void scramblingOnABusyDisk_data() {
        QTest::addColumn<bool>("failing");
        QTest::newRow("slow sync") << false;
        QTest::newRow("failing sync") << true;
    }

    // An internal user scrambles a customer file "for everybody" (the menu of the picture beside
    // the description, the file chosen in the open dialog) on a disk whose sync takes two
    // seconds: the window paints behind a box naming the file. The file then holds what the
    // command writes; a failed sync leaves it as it was and says so.
    void scramblingOnABusyDisk() {
        QFETCH(bool, failing);
        StartedMainForm started({}, {}, FixtureCatalogueFolder(), QStringLiteral("en_GB"),
                                &InternalPriceUser);
        QVERIFY(started.Start());
        QTemporaryDir dir;
        const QByteArray plain = "[Settings]\r\nAdditionalInformationDescription=Price\r\n"
                                 "[Additional_Information]\r\n5=12,50\r\n23=a=b\r\n";
        const QString path = dir.filePath(QStringLiteral("Prices.txt"));
        const QString expected = dir.filePath(QStringLiteral("expected.txt"));
        QVERIFY(WriteFile(path, plain) && WriteFile(expected, plain));
        QVERIFY(ScrambleCustomerFile(expected, TScrambleCommand::ForEverybody, CustomerKeyA).Ok);
        QVERIFY(started.form->SearchProduct(QStringLiteral("100001"), true, false));
        auto* picture = started.Find<QWidget>(QStringLiteral("ImageKORVA"));
        QVERIFY(picture->isVisible());

        // The file's path typed into the open dialog's name field, then its Open button clicked.
        const FileDialogAnswer answer(path, QStringLiteral("&Open"));
        stall_watch::Start(1000ms);
        const auto stop = qScopeGuard([] { stall_watch::Stop(); });
        HeldWriteBoxWatch watch(started.form.get());
        {
            const SlowSyncs disk(2000ms, failing);
            QVERIFY(ClickItemOfOpenedMenu([picture] { QTest::mouseClick(picture, Qt::RightButton); },
                                          QStringLiteral("EncryptTXTforEVERYBODY")));
        }
        QVERIFY(answer.Answered());
        QVERIFY(watch.BoxShown());
        QCOMPARE(watch.BoxText(), QStringLiteral("Saving \"%1\"…").arg(QDir::toNativeSeparators(path)));
        QVERIFY(watch.PaintedBehindTheBox());
        QTest::qWait(2000); // a stall is noted once it has ended
        QVERIFY2(stall_watch::Reports().isEmpty(), qPrintable(stall_watch::Reports().join(u'\n')));
        if (failing) {
            QCOMPARE(started.errors.size(), 1);
            QVERIFY2(started.errors[0].startsWith(
                         QStringLiteral("Cannot write \"%1\"").arg(QDir::toNativeSeparators(path))),
                     qPrintable(started.errors[0]));
            QCOMPARE(ReadFile(path), plain);
        } else {
            QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'\n')));
            QCOMPARE(ReadFile(path), ReadFile(expected));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"expected.txt", "Prices.txt"}));
    }

    // On an X server: keys typed into the search field while a customer file is scrambled on a
    // disk whose sync takes two seconds (the box of the write stands and has the keyboard) are
    // not lost: they reach the field once the write has ended, in the order typed.
    void keysTypedWhileAWriteHolds() {
        if (QGuiApplication::platformName() != u"xcb" || !HaveTool(QStringLiteral("xdotool")))
            QSKIP("needs an X server (run under Xvfb) and xdotool");
        StartedMainForm started({}, {}, FixtureCatalogueFolder(), QStringLiteral("en_GB"),
                                &InternalPriceUser);
        QVERIFY(started.Start());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Prices.txt"));
        QVERIFY(WriteFile(path, "[Settings]\r\nAdditionalInformationDescription=Price\r\n"
                                "[Additional_Information]\r\n5=12,50\r\n"));
        QVERIFY(started.form->SearchProduct(QStringLiteral("100001"), true, false));
        auto* picture = started.Find<QWidget>(QStringLiteral("ImageKORVA"));
        auto* field = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        started.form->activateWindow();
        QTest::mouseClick(field, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
        field->clear();

        const FileDialogAnswer answer(path, QStringLiteral("&Open"));
        bool typed = false;
        HeldWriteBoxWatch watch(started.form.get(), [&] {
            typed = QProcess::execute(QStringLiteral("xdotool"),
                                      {QStringLiteral("type"), QStringLiteral("--delay"),
                                       QStringLiteral("50"), QStringLiteral("ab-12")}) == 0;
        });
        {
            const SlowSyncs disk(2000ms);
            QVERIFY(ClickItemOfOpenedMenu([picture] { QTest::mouseClick(picture, Qt::RightButton); },
                                          QStringLiteral("EncryptTXTforEVERYBODY")));
        }
        QVERIFY(answer.Answered());
        QVERIFY(watch.BoxShown());
        QVERIFY(typed);
        QTRY_COMPARE(field->text(), QStringLiteral("AB-12"));
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'\n')));
    }

    void history() {
        StartedMainForm started([](SettingsStore& store) {
            WorldWide(store);
            WriteSetting(store, Setting::MaxHistoryItems, 3);
            WriteSetting(store, Setting::HistPARTNO_, 0, QStringLiteral("100002"));
            WriteSetting(store, Setting::HistTIMESTAMP_, 0, QStringLiteral("08:15"));
            WriteSetting(store, Setting::HistID1_, 0, QStringLiteral("100002"));
            WriteSetting(store, Setting::HistPARTNO_, 1, QStringLiteral("X"));
            WriteSetting(store, Setting::HistPARTNO_, 2, QStringLiteral("100004"));
            WriteSetting(store, Setting::HistPARTNO_, 3, QStringLiteral("500008")); // beyond the maximum
        });
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        TPopupMenu* menu = form.PopupMenuHistory();
        QCOMPARE(menu->actions().size(), 2);
        QVERIFY(menu->actions()[1]->text().startsWith(QStringLiteral("[08:15]   100002\t")));
        QVERIFY(form.TimerHistory()->isActive());

        // A product shown by a search is recorded at the next tick, once.
        QVERIFY(form.SearchProduct(QStringLiteral("300006"), false, false));
        form.TimerHistoryTimer();
        form.TimerHistoryTimer();
        QCOMPARE(menu->actions().size(), 3);
        QVERIFY(menu->actions()[0]->text().contains(QStringLiteral("300006")));
        QVERIFY(!form.TimerHistory()->isActive());

        // The open list stops recording; a click on an entry searches it again.
        auto* button = started.Find<QToolButton>(QStringLiteral("ButtonHistory"));
        QTest::mouseClick(button, Qt::LeftButton);
        QPointer<TPopupForm> list = menu->ListWindow();
        QVERIFY(list);
        QCOMPARE(list->List()->count(), 3);
        QVERIFY(form.SearchProduct(QStringLiteral("100001"), false, false));
        form.State().Customer.History.HistoryMenuOpen = true; // the search restarted the timer
        form.TimerHistoryTimer();
        QCOMPARE(menu->actions().size(), 3);
        list->List()->setCurrentRow(2);
        QTest::keyClick(list->List(), Qt::Key_Return);
        QTRY_VERIFY(!list);
        QCOMPARE(started.Focused(), QStringLiteral("100002"));
        QVERIFY(!form.State().Customer.History.HistoryMenuOpen);

        // The button's right-click menu deletes the history.
        QVERIFY(ChooseFromContextMenu(button, QStringLiteral("MnuDeleteHistory")));
        QCOMPARE(menu->actions().size(), 0);
        QCOMPARE(form.State().Customer.HistoryList.Count(), 0);
        QVERIFY(form.TimerHistory()->isActive());
    }

    // The picture a key names for its configurable product is shown when the key is chosen, also
    // when the key file was written for Windows ("%exedir%\pics\k.png").
    void keyPictureNamedWithBackslashes() {
        StartedMainForm started(WorldWide);
        QVERIFY(WriteFile(started.system.programFolder + "/pics/k.png",
                          EncodedPicture(30, 20, "PNG", Qt::magenta)));
        QVERIFY(StartWithKeys(started, "K-1=100001;ALPH-10-25-A\nK-P=100003;;;;%exedir%\\pics\\k.png\n"));
        QVERIFY(ChooseInComboList(started.Find<QComboBox>(QStringLiteral("CustNoCB")), 1));
        QCOMPARE(started.Focused(), QStringLiteral("100003"));
        const QImage drawn = started.Find<QLabel>(QStringLiteral("Image_SI0"))->grab().toImage();
        QCOMPARE(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), QColor(Qt::magenta));
    }

    // A product shown by a customer key without ident codes leaves the search field empty; its
    // history entry, recorded then or kept so from before, finds the product again.
    void historyEntryOfAKeyWithoutIdentCodes() {
        StartedMainForm started([](SettingsStore& store) {
            WorldWide(store);
            WriteSetting(store, Setting::HistPARTNO_, 0, QStringLiteral("300006"));
            WriteSetting(store, Setting::HistTIMESTAMP_, 0, QStringLiteral("08:15"));
        });
        QVERIFY(StartWithKeys(started, "K-2=500008\n"));
        TMainForm& form = *started.form;
        QVERIFY(ChooseInComboList(started.Find<QComboBox>(QStringLiteral("CustNoCB")), 0));
        QCOMPARE(started.Focused(), QStringLiteral("500008"));
        QCOMPARE(form.Shown().EditID1(), QString());
        form.TimerHistoryTimer();
        auto* button = started.Find<QToolButton>(QStringLiteral("ButtonHistory"));
        for (const QString& partNo : {QStringLiteral("500008"), QStringLiteral("300006")}) {
            QVERIFY(form.SearchProduct(QStringLiteral("100001"), false, false));
            QTest::mouseClick(button, Qt::LeftButton);
            QPointer<TPopupForm> list = form.PopupMenuHistory()->ListWindow();
            QVERIFY(list);
            const QList<QListWidgetItem*> entries =
                list->List()->findItems(QStringLiteral("   ") + partNo + u'\t', Qt::MatchContains);
            QCOMPARE(entries.size(), 1);
            list->List()->setCurrentItem(entries.first());
            QTest::keyClick(list->List(), Qt::Key_Return);
            QTRY_VERIFY(!list);
            QCOMPARE(started.Focused(), partNo);
        }
    }

    void historyEntryOfTheBeginningTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("partNo");
        QTest::newRow("part number") << QStringLiteral("30000") << QStringLiteral("300006");
        QTest::newRow("type code") << QStringLiteral("gamm-8") << QStringLiteral("2000005");
    }

    // The search field finds the first product whose part number or type begins with what is
    // typed, and the history keeps what was typed: its entry, chosen from the history list,
    // shows that product again.
    void historyEntryOfTheBeginningTyped() {
        QFETCH(QString, typed);
        QFETCH(QString, partNo);
        StartedMainForm started(&WorldWide);
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        auto* field = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        const auto type = [&](const QString& text, const QString& found) {
            field->setFocus();
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, text);
            return QTest::qWaitFor([&] { return started.State().Details.LabelPartNo == found; });
        };
        QVERIFY(type(typed, partNo));
        form.TimerHistoryTimer();
        QVERIFY(type(QStringLiteral("500008"), QStringLiteral("500008")));

        QTest::mouseClick(started.Find<QToolButton>(QStringLiteral("ButtonHistory")), Qt::LeftButton);
        QPointer<TPopupForm> list = form.PopupMenuHistory()->ListWindow();
        QVERIFY(list);
        const QList<QListWidgetItem*> entries = list->List()->findItems(
            QStringLiteral("   ") + partNo + u'\t' + typed.toUpper(), Qt::MatchContains);
        QCOMPARE(entries.size(), 1);
        list->List()->setCurrentItem(entries.first());
        QTest::keyClick(list->List(), Qt::Key_Return);
        QTRY_VERIFY(!list);
        QCOMPARE(started.Focused(), partNo);
        QCOMPARE(started.State().Details.LabelPartNo, partNo);
    }

    // An entry whose ident code holds a "&" shows it once in the history list, as typed.
    void historyListShowsAnAmpersandOnce() {
        StartedMainForm started([](SettingsStore& store) {
            WorldWide(store);
            WriteSetting(store, Setting::HistPARTNO_, 0, QStringLiteral("100001"));
            WriteSetting(store, Setting::HistTIMESTAMP_, 0, QStringLiteral("08:15"));
            WriteSetting(store, Setting::HistID1_, 0, QStringLiteral("AL&1"));
            WriteSetting(store, Setting::HistID2_, 0, QStringLiteral("AL&&2"));
        });
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        QTest::mouseClick(started.Find<QToolButton>(QStringLiteral("ButtonHistory")), Qt::LeftButton);
        QPointer<TPopupForm> list = form.PopupMenuHistory()->ListWindow();
        QVERIFY(list);
        QCOMPARE(list->List()->count(), 1);
        const QString line = list->List()->item(0)->text();
        QVERIFY2(line.startsWith(QStringLiteral("[08:15]   100001\tAL&1")) &&
                     line.endsWith(QStringLiteral("AL&&2")),
                 qPrintable(line));
        QTest::keyClick(list->List(), Qt::Key_Escape);
    }

    // An accessory shown from the rows under its article is recorded as any product shown: the
    // history list, opened by its button, shows it at the top.
    void historyRecordsAnAccessoryShown() {
        StartedMainForm started(&WorldWide);
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        ProgramState& state = started.State();
        auto* view = started.Find<TProductListView>(QStringLiteral("ProductList"));
        // A click on the expand sign left of a row's type.
        const auto expand = [&state, view](const TProductNode* node) {
            const QModelIndex index = state.ListModel.IndexOf(node, ColType);
            view->scrollTo(index);
            const QRect cell = view->visualRect(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              QPoint(cell.left() - view->indentation() / 2, cell.center().y()));
        };
        const TProductNode* article = RowOf(state, QStringLiteral("100003"));
        QVERIFY(article);
        expand(article);
        QVERIFY(!article->Children.empty() && article->Children[0]->Data.IsGroupRow);
        const TProductNode* group = article->Children[0].get();
        expand(group);
        QVERIFY(!group->Children.empty() && group->Children[0]->Data.IsAccessoryRow);
        const TProductNode* accessory = group->Children[0].get();
        const QModelIndex index = state.ListModel.IndexOf(accessory, ColDesignation);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        QCOMPARE(state.Details.LabelPartNo, accessory->Data.PartNo);

        // Recorded once it has stood for the history's time.
        QTest::qWait(form.TimerHistory()->interval() + 300);
        auto* button = started.Find<QToolButton>(QStringLiteral("ButtonHistory"));
        QTest::mouseClick(button, Qt::LeftButton);
        QPointer<TPopupForm> list = form.PopupMenuHistory()->ListWindow();
        QVERIFY(list && list->isVisible());
        QVERIFY(list->List()->count() > 0);
        const QString newest = list->List()->item(0)->text();
        QVERIFY2(newest.contains(QStringLiteral("]   ") + accessory->Data.PartNo + u'\t' +
                                 accessory->Data.TypeCode),
                 qPrintable(newest));
        QTest::keyClick(list->List(), Qt::Key_Escape);
    }

    // Rows selected with a shift-click show the first one's details while the focus moves to
    // the last: the history records the product shown, its part number with its own type, so
    // that the entry leads back to it.
    void historyRecordsTheProductShown() {
        StartedMainForm started(&WorldWide);
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        auto* list = started.Find<TProductListView>(QStringLiteral("ProductList"));
        const auto click = [list](int row, Qt::KeyboardModifiers modifiers) {
            const QRect cell = list->visualRect(list->model()->index(row, ColDesignation));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, cell.center());
        };
        click(0, {});
        const QString first = form.State().Details.LabelPartNo;
        click(2, Qt::ShiftModifier);
        QCOMPARE(form.State().Details.LabelPartNo, first);
        QVERIFY(started.Focused() != first);

        form.TimerHistoryTimer();
        const std::vector<THistoryItem>& history = form.State().Customer.HistoryList.Items();
        QVERIFY(!history.empty());
        const THistoryItem& entry = history.back();
        QCOMPARE(entry.PartNo, first);
        QCOMPARE(entry.Ident1, form.State().Details.LabelTypeCode);
    }
};

QTEST_MAIN(TestCustomerWindow)
#include "tst_customer_window.moc"
