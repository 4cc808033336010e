// The result list in the main window: the rows the first activation builds from the catalogue
// and the settings, and what clicks, keys, the wheel and the header do.
#include "core/catalogue/result_list_model.h"
#include "core/settings/value_table.h"
#include "gui/controls/error_report.h"
#include "gui/controls/glass_button.h"
#include "gui/main/main_form.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/resultlist/result_list_view.h"
#include "gui/tree/product_tree_view.h"
#include "support/fixture_catalogue.h"
#include "support/main_form_fixture.h"
#include "support/test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using namespace zembrix;

namespace {

// A main window started on `folder` with the given settings, its first activation done.
struct StartedForm {
    test::FakeSystemInfo system;
    std::unique_ptr<TMainForm> form;
    QStringList errors;

    // `settings`: "ProductRange" (0: none stored) and "OutDatedProducts".
    StartedForm(const QString& folder, int productRange, bool outdated,
                const QString& locale = QStringLiteral("en_GB"),
                const std::function<void(TMainForm&)>& beforeStart = {}) {
        system.localeName = locale;
        {
            SettingsStore store(system.SettingsFilePath());
            test::NoVersionCheckToday(store);
            if (productRange)
                store.WriteInteger(QStringLiteral("ProductRange"), productRange);
            store.WriteBool(QStringLiteral("OutDatedProducts"), outdated);
            store.Save();
        }
        SetErrorSink([this](QWidget*, const QString& message) { errors << message; });
        form = std::make_unique<TMainForm>(system);
        test::NoWebPictures(*form);
        form->SetCatalogueFolder(folder);
        if (beforeStart)
            beforeStart(*form);
        form->FormCreate();
    }
    bool Start() {
        QSignalSpy ended(form.get(), &TMainForm::FirstActivationEnded);
        form->resize(1000, 700);
        form->show();
        return ended.wait(30000) && ended.first().first().toBool() && errors.isEmpty();
    }
    ~StartedForm() {
        form.reset();
        SetErrorSink({});
    }
    TProductListView* List() const {
        return form->findChild<TProductListView*>(QStringLiteral("ProductList"));
    }
    TProductListModel* Model() const { return &form->State().ListModel; }
    QModelIndex Index(const QString& partNo, int column = ColType) const {
        return Model()->IndexOf(form->State().Products.FindNodeByPartNo(partNo), column);
    }
    void Click(const QModelIndex& index, Qt::KeyboardModifiers modifiers = {}) {
        List()->scrollTo(index); // the row in sight, however high the panels above the list are
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, modifiers, List()->visualRect(index).center());
    }
};

QStringList PartNos(const TProductList& list) {
    QStringList partNos;
    for (const auto& row : list.Rows())
        partNos << row->Data.PartNo;
    return partNos;
}

// A picture archive with the photo and the symbol of picture id PA01, of their usual sizes
// unless told.
void WritePictureArchive(const QString& programFolder, QSize photoSize = {378, 283},
                         QSize symbolSize = {30, 30}) {
    QDir(programFolder).mkpath(QStringLiteral("pic"));
    QDir(programFolder).mkpath(QStringLiteral("si0"));
    QImage photo(photoSize, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    photo.save(programFolder + QStringLiteral("pic/PA01_378x283-j.jpg"), "JPG");
    QImage symbol(symbolSize, QImage::Format_RGB32);
    symbol.fill(Qt::darkRed);
    symbol.save(programFolder + QStringLiteral("si0/PA01_30x30-j.jpg"), "JPG");
    test::RunTool(QStringLiteral("zip"), {"-q", "-r", "-P", "tarnok", "202502.PIC", "pic", "si0"}, {},
                  programFolder);
}

// Stands in for the accessory rows that an expansion builds: a group row of `caption`, then
// the row of 2000005.
void ExpandWithAccessories(TMainForm& form, const QString& caption) {
    form.Hooks().ProductListExpanding = [&form, caption](TProductNode* node) {
        TProductNodes children;
        auto group = std::make_unique<TProductNode>();
        group->Data.IsGroupRow = true;
        group->Data.TypeCode = caption;
        children.push_back(std::move(group));
        auto accessory = std::make_unique<TProductNode>();
        accessory->Data = form.State().Products.FindNodeByPartNo(QStringLiteral("2000005"))->Data;
        accessory->Data.IsAccessoryRow = true;
        children.push_back(std::move(accessory));
        form.State().ListModel.ReplaceChildren(node, std::move(children));
    };
}

// Drags the header caption of `column` with the mouse onto the left part of `onto`'s caption,
// as a user rearranges the columns.
void DragSection(QHeaderView* header, int column, int onto) {
    QWidget* viewport = header->viewport();
    const QPoint from(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                      header->height() / 2);
    const QPoint to(header->sectionViewportPosition(onto) + 3, header->height() / 2);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = from + (to - from) * step / 4;
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

QList<int> VisualOrder(const QHeaderView* header) {
    QList<int> order;
    for (int visual = 0; visual < header->count(); ++visual)
        order << header->logicalIndex(visual);
    return order;
}

} // namespace

class TestResultList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- The embedded demo catalogue -----------------------------------------------------------

    void worldWideWithPhasedOutProducts() {
        StartedForm started(EmbeddedCatalogueFolder(), 2, true);
        QVERIFY(started.Start());
        const TCatalogue& catalogue = started.form->State().Catalogue;
        qsizetype outdated = 0;
        for (const QString& line : catalogue.OutdatedProducts.Lines())
            outdated += line.isEmpty() ? 0 : 1;
        QVERIFY(outdated > 0);
        QCOMPARE(started.Model()->rowCount(), int(catalogue.ArticleCount() + outdated));
        QStringList expected = catalogue.PartNoList.Lines().mid(1);
        QCOMPARE(PartNos(started.form->State().Products).mid(0, expected.size()), expected);
        QCOMPARE(started.form->findChild<QLabel*>(QStringLiteral("NoOfItemsInProductList"))->text(),
                 QStringLiteral("%1/%1").arg(catalogue.ArticleCount() + outdated));
        // The list shows the rows sorted by the type column.
        QCOMPARE(started.Model()->SortColumn(), int(ColType));
    }

    // The part-number column shows the longest part number whole at the first start: drawn as
    // in a column wide enough for it. A width the user left is kept.
    void longestPartNumberShownWhole() {
        StartedForm started(EmbeddedCatalogueFolder(), 2, false);
        QVERIFY(started.Start());
        TProductListView* list = started.List();
        QModelIndex longest;
        for (int row = 0; row < started.Model()->rowCount(); ++row) {
            const QModelIndex index = started.Model()->index(row, ColPartNo);
            if (!longest.isValid() || index.data().toString().size() > longest.data().toString().size())
                longest = index;
        }
        QVERIFY(longest.data().toString().size() >= 8);
        list->scrollTo(longest);
        // The right end of the cell as drawn: the part number is right-aligned.
        const auto drawnEnd = [list, &longest] {
            const QRect cell = list->visualRect(longest);
            return list->viewport()->grab(QRect(cell.right() - 40, cell.top(), 40, cell.height())).toImage();
        };
        const QImage shown = drawnEnd();
        const int width = list->columnWidth(ColPartNo);
        list->setColumnWidth(ColPartNo, width + 60);
        QVERIFY2(drawnEnd() == shown,
                 qPrintable(longest.data().toString() + QStringLiteral(" in %1").arg(width)));

        StartedForm narrowed(EmbeddedCatalogueFolder(), 2, false, QStringLiteral("en_GB"),
                             [](TMainForm& form) {
                                 SettingsStore store(form.State().System.SettingsFilePath());
                                 WriteSetting(store, Setting::ColWidth2, 60);
                                 store.Save();
                             });
        QVERIFY(narrowed.Start());
        QCOMPARE(narrowed.List()->columnWidth(ColPartNo), 60);
    }

    void localeRegionByDefault() {
        StartedForm started(EmbeddedCatalogueFolder(), 0, false, QStringLiteral("de_DE"));
        QVERIFY(started.Start());
        const TCatalogue& catalogue = started.form->State().Catalogue;
        // DACH: exactly its list, in the order of the part numbers, and its core range starred.
        QCOMPARE(PartNos(started.form->State().Products), catalogue.RegionArticles[0].Lines());
        const QSet<QString> core(catalogue.CoreRangeLists[3].Lines().cbegin(),
                                 catalogue.CoreRangeLists[3].Lines().cend());
        for (const auto& row : started.form->State().Products.Rows())
            QCOMPARE(row->Data.Status == u"A", core.contains(row->Data.PartNo));
        QCOMPARE(started.Model()->rowCount(), int(catalogue.RegionArticles[0].Count()));
    }

    // --- The fixture catalogue -----------------------------------------------------------------

    void columnsAndZoom() {
        StartedForm started(test::FixtureCatalogueFolder(), 2, false);
        QVERIFY(started.Start());
        TProductListView* list = started.List();
        // Column 14 stands at position 1; the widths are the defaults: the first zoom after
        // start widens nothing.
        QCOMPARE(list->header()->visualIndex(ColSymbol), 1);
        QCOMPARE(list->header()->visualIndex(ColType), 2);
        const QList<int> defaults{6, 175, 80, 180, 30};
        for (int column = 0; column < 5; ++column)
            QCOMPARE(list->columnWidth(column), defaults[column]);
        QVERIFY(list->isColumnHidden(ColSymbol)); // no picture archive
        QVERIFY(list->isColumnHidden(ColAddInfo1));
        QCOMPARE(started.form->findChild<QSlider*>(QStringLiteral("TrackBarZoom"))->value(), 12);
        QCOMPARE(started.form->PreviousZoom(), 12);

        // Ctrl+wheel zooms: the columns widen by 9 per step, the rows follow the font.
        const int rowHeight = list->RowHeight();
        QWheelEvent forward(QPointF(10, 10), list->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                            QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &forward);
        QCOMPARE(started.form->findChild<QSlider*>(QStringLiteral("TrackBarZoom"))->value(), 13);
        QCOMPARE(started.form->findChild<QLabel*>(QStringLiteral("LabelZoom"))->text(),
                 QStringLiteral("108%"));
        for (int column = 1; column < 5; ++column)
            QCOMPARE(list->columnWidth(column), defaults[column] + 9);
        QCOMPARE(list->columnWidth(ColColourCode), 6);
        QVERIFY(list->RowHeight() > rowHeight);
        QCOMPARE(list->header()->height(), list->RowHeight());
        QTest::mouseClick(started.form->findChild<QToolButton*>(QStringLiteral("ButtonZoomMinus")),
                          Qt::LeftButton);
        QCOMPARE(list->columnWidth(ColType), 175);

        // Auto-fit: the type column widens by the room of the visible filter buttons (caption
        // + 6 each) and takes no header rule; the others are at least their header + 20.
        list->setColumnWidth(ColType, 10);
        // The type column keeps the room of its filter buttons and the type filter's switch.
        const int narrowest = list->columnWidth(ColType);
        QVERIFY(narrowest > 10);
        list->setColumnWidth(ColPackingUnit, 1);
        int buttons = 0;
        for (TrkGlassButton* button : started.form->findChildren<TrkGlassButton*>())
            if (button->objectName().startsWith(QLatin1String("BtnFilter")) && !button->isHidden())
                buttons += QFontMetrics(button->font()).horizontalAdvance(button->Caption()) + 6;
        QVERIFY(buttons > 0);
        QTest::mouseClick(started.form->findChild<QToolButton*>(QStringLiteral("ButtonAutoFitProductList")),
                          Qt::LeftButton);
        QCOMPARE(list->columnWidth(ColType), narrowest + buttons);
        const QString puHeader = list->model()->headerData(ColPackingUnit, Qt::Horizontal).toString();
        QVERIFY(list->columnWidth(ColPackingUnit) >=
                started.form->fontMetrics().horizontalAdvance(puHeader) + 20);
        list->setColumnWidth(ColType, 175);

        // Closing writes the zoom, the widths and the positions.
        list->setColumnWidth(ColDesignation, 222);
        started.form->close();
        const SettingsStore store(started.system.SettingsFilePath());
        QCOMPARE(store.ReadInteger(QStringLiteral("ZoomFactor"), 0), 12);
        QCOMPARE(store.ReadInteger(QStringLiteral("ColWidth3"), 0), 222);
        QCOMPARE(store.ReadInteger(QStringLiteral("ColPos14"), 0), 1);
        QCOMPARE(store.ReadInteger(QStringLiteral("ColPos1"), 0), 2);
    }

    // A group row's caption is drawn whole over the row's empty cells, not cut at the end of
    // its narrow type column; only at the row's end is it cut.
    void groupCaptionRunsOverTheRow() {
        const QString caption = QStringLiteral("Zubehör für Führungszylinder");
        StartedForm started(test::FixtureCatalogueFolder(), 2, false, QStringLiteral("en_GB"),
                            [&caption](TMainForm& form) { ExpandWithAccessories(form, caption); });
        QVERIFY(started.Start());
        TProductListView* list = started.List();
        const QModelIndex valve = started.Index(QStringLiteral("100003"));
        list->scrollTo(valve);
        const QRect cell = list->visualRect(valve);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() - list->indentation() / 2, cell.center().y()));
        QVERIFY(list->isExpanded(valve.siblingAtColumn(0)));
        list->setColumnWidth(ColType, 60);
        const QModelIndex group = started.Model()->index(0, ColType, valve.siblingAtColumn(0));
        const QRect typeCell = list->visualRect(group);
        QFont bold = list->font();
        bold.setBold(true);
        const int whole = QFontMetrics(bold).horizontalAdvance(caption);
        QVERIFY(whole > 2 * typeCell.width());
        QVERIFY(typeCell.left() + whole + 20 < list->viewport()->width());
        // The caption's colour, drawn across the row: its rightmost pixel is where the whole
        // caption ends.
        const QImage drawn =
            list->viewport()
                ->grab(QRect(0, typeCell.top(), list->viewport()->width(), typeCell.height()))
                .toImage();
        const QColor ink = ColorFromBgr(ResultColours::CodeCoreRange);
        int right = -1;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                if (std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) +
                        std::abs(c.blue() - ink.blue()) <
                    60)
                    right = std::max(right, x);
            }
        QVERIFY2(right > typeCell.left() + whole - 20,
                 qPrintable(QStringLiteral("%1 of %2").arg(right).arg(typeCell.left() + whole)));
    }

    void clicksAndMultiSelection() {
        auto expandWithAccessories = [](TMainForm& form) {
            ExpandWithAccessories(form, QStringLiteral("Recommended accessories"));
            form.State().Customer.ForBuild.CustomerKeyRows = [](const TProductNodeData& article,
                                                                std::vector<TProductNodeData>& rows) {
                if (article.PartNo != u"400007")
                    return;
                TProductNodeData key = article;
                key.TypeCode = QStringLiteral("VT-1 | VT-2");
                rows.push_back(key);
            };
        };
        StartedForm started(test::FixtureCatalogueFolder(), 2, false, QStringLiteral("en_GB"),
                            expandWithAccessories);
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        int detailsShown = 0;
        QObject::connect(&form, &TMainForm::ProductDetailsShown, [&detailsShown](bool) { ++detailsShown; });

        // One row: its type goes into the search field.
        started.Click(started.Index(QStringLiteral("100004")));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(),
                 QStringLiteral("BETA-M5-230AC"));
        QVERIFY(form.findChild<QLineEdit*>(QStringLiteral("EditID2"))->isHidden());
        QCOMPARE(detailsShown, 1);

        // A customer-key row carries both ident codes.
        const QModelIndex key =
            started.Model()->index(started.Index(QStringLiteral("400007")).row() + 1, ColType);
        QCOMPARE(key.data().toString(), QStringLiteral("VT-1 | VT-2"));
        started.Click(key);
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(), QStringLiteral("VT-1"));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID2"))->text(), QStringLiteral("VT-2"));
        // The second field shows only for part numbers whose ident codes take two lines.
        QVERIFY(form.findChild<QLineEdit*>(QStringLiteral("EditID2"))->isHidden());

        // A click on an expand button builds the children and does nothing else.
        const QModelIndex valve = started.Index(QStringLiteral("100003"));
        QVERIFY(started.Model()->hasChildren(valve.siblingAtColumn(0)));
        started.List()->scrollTo(valve);
        const QRect cell = started.List()->visualRect(valve);
        QTest::mouseClick(started.List()->viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() - started.List()->indentation() / 2, cell.center().y()));
        QVERIFY(started.List()->isExpanded(valve.siblingAtColumn(0)));
        QCOMPARE(started.Model()->rowCount(valve.siblingAtColumn(0)), 2);
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(), QStringLiteral("VT-1"));
        QCOMPARE(detailsShown, 2);
        // The next click is handled again.
        started.Click(started.Index(QStringLiteral("100001")));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(),
                 QStringLiteral("ALPH-10-25-A"));

        // Two rows, one of them the group row: one line and the count 1.
        const QModelIndex group = started.Model()->index(0, ColType, valve.siblingAtColumn(0));
        started.Click(group, Qt::ControlModifier);
        QVERIFY(form.findChild<QWidget*>(QStringLiteral("PanelMultiSelect"))->isVisible());
        QVERIFY(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->parentWidget()->isHidden());
        QCOMPARE(form.findChild<QListWidget*>(QStringLiteral("ListBoxMultiSelect"))->count(), 1);
        QCOMPARE(form.findChild<QListWidget*>(QStringLiteral("ListBoxMultiSelect"))->item(0)->text(),
                 QStringLiteral("ALPH-10-25-A\t100001\tStandard cylinder"));
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("LabelMultiSelect"))->text(),
                 QStringLiteral("1 products selected"));

        // Ctrl+A: every row, children included, and the panel lists them.
        QTest::keyClick(started.List(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("LabelMultiSelect"))->text(),
                 QStringLiteral("10 products selected"));
        QCOMPARE(form.findChild<QListWidget*>(QStringLiteral("ListBoxMultiSelect"))->count(), 10);

        // Releasing Down on a single row shows that row.
        started.Click(started.Index(QStringLiteral("100001")));
        QVERIFY(form.findChild<QWidget*>(QStringLiteral("PanelMultiSelect"))->isHidden());
        QTest::keyClick(started.List(), Qt::Key_Down);
        const TProductNode* below = started.List()->FocusedNode();
        QVERIFY(below);
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(), below->Data.TypeCode);
    }

    // Each key that moves the focused row shows that row once released, as a click on it does:
    // the search field, the details and the window's title name the row the list highlights.
    void movingKeysShowTheRow_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Down") << int(Qt::Key_Down);
        QTest::newRow("Up") << int(Qt::Key_Up);
        QTest::newRow("Page Down") << int(Qt::Key_PageDown);
        QTest::newRow("Page Up") << int(Qt::Key_PageUp);
        QTest::newRow("End") << int(Qt::Key_End);
        QTest::newRow("Home") << int(Qt::Key_Home);
    }
    void movingKeysShowTheRow() {
        QFETCH(int, key);
        StartedForm started(test::FixtureCatalogueFolder(), 2, false);
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        started.Click(started.Index(QStringLiteral("300006")));
        const TProductNode* clicked = started.List()->FocusedNode();
        QVERIFY(clicked);
        QTest::keyClick(started.List(), Qt::Key(key));
        const TProductNode* moved = started.List()->FocusedNode();
        QVERIFY(moved && moved != clicked);
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(), moved->Data.TypeCode);
        QVERIFY2(form.windowTitle().startsWith(moved->Data.PartNo), qPrintable(form.windowTitle()));
    }

    void keysGoToTheSearchField() {
        StartedForm started(test::FixtureCatalogueFolder(), 2, false);
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        started.Click(started.Index(QStringLiteral("300006")));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(),
                 QStringLiteral("DELT-20-100"));
        QTest::keyClick(started.List(), Qt::Key_Tab);
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->selectedText(),
                 QStringLiteral("DELT-20-100"));
        started.List()->setFocus();
        QTest::keyClick(started.List(), 'q');
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(),
                 QStringLiteral("Q")); // the search field is upper case
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->cursorPosition(), 1);
        // With several rows selected typing does not go to the search field.
        started.Click(started.Index(QStringLiteral("100001")), Qt::ControlModifier);
        started.List()->setFocus();
        QTest::keyClick(started.List(), 'z');
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(), QStringLiteral("Q"));
    }

    // A character typed into the list with one row selected starts a new search of that
    // character: the row it finds is shown, as typing it into the search field shows it.
    void characterTypedIntoTheListSearches_data() {
        QTest::addColumn<char>("key");
        QTest::addColumn<QString>("found");
        QTest::newRow("digit: a part number beginning with it") << '2' << QStringLiteral("2000005");
        QTest::newRow("letter: a type beginning with it") << 'e' << QStringLiteral("400007");
    }
    void characterTypedIntoTheListSearches() {
        QFETCH(char, key);
        QFETCH(QString, found);
        StartedForm started(test::FixtureCatalogueFolder(), 2, false);
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        started.Click(started.Index(QStringLiteral("300006")));
        started.List()->setFocus();
        QTest::keyClick(started.List(), key);
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(),
                 QString(QChar(key).toUpper()));
        QTRY_VERIFY(started.List()->FocusedNode() && started.List()->FocusedNode()->Data.PartNo == found);
        QCOMPARE(started.List()->selectionModel()->selectedRows().size(), 1);
        QVERIFY2(form.windowTitle().startsWith(found), qPrintable(form.windowTitle()));
    }

    // A caption wider than its column is drawn elided, never with its beginning cut off: the
    // part number's right-aligned Spanish caption at widths below its own ends in "…", not in
    // the end of the whole caption.
    void captionsElidedToTheirColumns() {
        StartedForm started(test::FixtureCatalogueFolder(), 2, false, QStringLiteral("es_ES"));
        QVERIFY(started.Start());
        QHeaderView* header = started.List()->header();
        const QString caption = started.Model()->headerData(ColPartNo, Qt::Horizontal).toString();
        QVERIFY2(caption.startsWith(QStringLiteral("N")), qPrintable(caption));
        const int whole = header->fontMetrics().horizontalAdvance(caption);
        // The right end of the column as drawn: the end of the caption, right-aligned.
        const auto drawnEnd = [header](int width) {
            header->resizeSection(ColPartNo, width);
            const int left = header->sectionViewportPosition(ColPartNo);
            return header->grab(QRect(left + width - 24, 0, 24, header->height())).toImage();
        };
        const QImage wholeEnd = drawnEnd(whole + 30);
        for (int width = whole / 2; width < whole; width += 4)
            QVERIFY2(drawnEnd(width) != wholeEnd,
                     qPrintable(QStringLiteral("width %1 of %2").arg(width).arg(whole)));
    }

    void headerLegendAndHoverPhoto() {
        if (!test::HaveTool(QStringLiteral("zip")))
            QSKIP("zip is not installed");
        StartedForm started(
            test::FixtureCatalogueFolder(), 2, true, QStringLiteral("en_GB"),
            [](TMainForm& form) { WritePictureArchive(form.State().System.ProgramFolder()); });
        QVERIFY(started.Start());
        TProductListView* list = started.List();
        QVERIFY(!list->isColumnHidden(ColSymbol));

        // The colour legend: a click on the header of column 0 shows it, on another column hides it.
        QHeaderView* header = list->header();
        const auto clickHeader = [header](int column) {
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                       header->height() / 2));
        };
        // On every pixel of its narrow column: none of them starts a resize of the column.
        auto* legend = started.form->findChild<TColourLegend*>(QStringLiteral("PanelHintColorCodes"));
        const int left = header->sectionViewportPosition(ColColourCode);
        const int width = header->sectionSize(ColColourCode);
        for (int x = left; x < left + width; ++x) {
            if (legend->isVisible())
                QTest::mouseClick(legend, Qt::LeftButton); // a click on it hides it
            QVERIFY(legend->isHidden());
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
            QVERIFY2(legend->isVisible(), qPrintable(QStringLiteral("%1 of %2").arg(x - left).arg(width)));
            QCOMPARE(header->sectionSize(ColColourCode), width);
        }
        // Its border is dragged from the column right of it.
        const QPoint border(left + width + 1, header->height() / 2);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, border);
        QTest::mouseMove(header->viewport(), border + QPoint(6, 0));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, border + QPoint(6, 0));
        QCOMPARE(header->sectionSize(ColColourCode), width + 6);
        clickHeader(ColColourCode);
        QVERIFY(legend->isVisible());
        QVERIFY(started.form->findChild<TColourLegend*>(QStringLiteral("PanelHintColorCodes"))
                    ->findChild<QLabel*>(QStringLiteral("LabelOutdatedProductLegend"))
                    ->isVisible());
        clickHeader(ColDesignation);
        QVERIFY(started.form->findChild<TColourLegend*>(QStringLiteral("PanelHintColorCodes"))->isHidden());
        QCOMPARE(started.Model()->SortColumn(), int(ColDesignation));

        // Resting on the symbol of a row with a picture shows its photo; elsewhere nothing.
        clickHeader(ColType);
        const QModelIndex symbol = started.Index(QStringLiteral("100001"), ColSymbol);
        list->scrollTo(symbol);
        QVERIFY(
            !list->ListSymbol(started.form->State().Products.FindNodeByPartNo(QStringLiteral("100001"))->Data)
                 .isNull());
        QTest::mouseMove(list->viewport(), list->visualRect(symbol).center());
        QLabel* photo = list->HoverPhoto();
        QVERIFY(photo && photo->isVisible());
        QCOMPARE(photo->pixmap().size(), QSize(378, 283));
        // A click on the photo hides it.
        QTest::mouseClick(photo, Qt::LeftButton);
        QVERIFY(photo->isHidden());
        QTest::mouseMove(list->viewport(), list->visualRect(symbol).center() + QPoint(1, 0));
        QVERIFY(photo->isVisible());
        QTest::mouseMove(list->viewport(),
                         list->visualRect(started.Index(QStringLiteral("100001"), ColDesignation)).center());
        QVERIFY(photo->isHidden());
        QTest::mouseMove(list->viewport(),
                         list->visualRect(started.Index(QStringLiteral("100003"), ColSymbol)).center());
        QVERIFY(photo->isHidden()); // PB01 is not in the archive
    }

    // An archive picture far larger than its place (a photo of 4800 x 3200 pixels) is shown in
    // that place, its whole picture scaled down: the photo over the symbol column within
    // 378 x 283, never a panel of thousands of pixels over the window.
    void largeArchivePhotoFitsItsPlace() {
        if (!test::HaveTool(QStringLiteral("zip")))
            QSKIP("zip is not installed");
        StartedForm started(
            test::FixtureCatalogueFolder(), 2, true, QStringLiteral("en_GB"), [](TMainForm& form) {
                WritePictureArchive(form.State().System.ProgramFolder(), {4800, 3200}, {3000, 3000});
            });
        QVERIFY(started.Start());
        TProductListView* list = started.List();
        const QModelIndex symbol = started.Index(QStringLiteral("100001"), ColSymbol);
        list->scrollTo(symbol);
        const QRect cell = list->visualRect(symbol);
        QTest::mouseMove(list->viewport(), cell.center());
        QLabel* photo = list->HoverPhoto();
        QVERIFY(photo && photo->isVisible());
        QCOMPARE(photo->pixmap().size(), QSize(378, 252));
        QVERIFY(
            started.form->rect().contains(QRect(photo->mapTo(started.form.get(), QPoint()), photo->size())));
        // JPEG keeps a plain colour within a few steps.
        const auto near = [](QColor drawn, QColor expected) {
            return std::abs(drawn.red() - expected.red()) < 8 &&
                   std::abs(drawn.green() - expected.green()) < 8 &&
                   std::abs(drawn.blue() - expected.blue()) < 8;
        };
        const QImage drawn = photo->grab().toImage();
        QVERIFY(near(drawn.pixelColor(drawn.rect().center()), Qt::darkCyan));
        // The row's symbol is drawn in its cell.
        const QImage row = list->viewport()->grab(cell).toImage();
        QVERIFY(near(row.pixelColor(row.height() / 2, row.height() / 2), Qt::darkRed));
    }

    // An article expanded at the list's bottom edge brings its accessory groups into view: the
    // list scrolls so that the rows it shows below the article are no longer under the edge,
    // the article itself staying in view.
    void expandedRowsScrolledIntoView() {
        StartedForm started(test::FixtureCatalogueFolder(), 2, false);
        QVERIFY(started.Start());
        TProductListView* list = started.List();
        // Large rows, so that the list holds more rows than it shows.
        auto* zoomPlus = started.form->findChild<QToolButton*>(QStringLiteral("ButtonZoomPlus"));
        for (int step = 0; step < 6; ++step)
            QTest::mouseClick(zoomPlus, Qt::LeftButton);
        // The last article with accessories that is not the list's last row, at the bottom edge.
        QModelIndex article;
        for (int r = 0; r + 1 < started.Model()->rowCount(); ++r)
            if (started.Model()->hasChildren(started.Model()->index(r, 0)))
                article = started.Model()->index(r, ColType);
        QVERIFY(article.isValid());
        list->scrollTo(article, QAbstractItemView::PositionAtBottom);
        QVERIFY2(list->verticalScrollBar()->value() > 0, "the list shows every row at once");
        const QRect viewport = list->viewport()->rect();
        const QRect cell = list->visualRect(article);
        QVERIFY(viewport.contains(cell));
        QVERIFY(cell.bottom() + cell.height() > viewport.bottom()); // no room below it

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() - list->indentation() / 2, cell.center().y()));
        QVERIFY(list->isExpanded(article.siblingAtColumn(0)));
        QTest::qWait(200); // whatever the expansion moves afterwards
        const int children = started.Model()->rowCount(article.siblingAtColumn(0));
        QVERIFY(children > 0);
        const QModelIndex lastChild =
            started.Model()->index(children - 1, ColType, article.siblingAtColumn(0));
        QVERIFY2(viewport.contains(list->visualRect(lastChild)),
                 qPrintable(QStringLiteral("%1 rows below the article, the last at %2")
                                .arg(children)
                                .arg(list->visualRect(lastChild).top())));
        QVERIFY(viewport.contains(
            list->visualRect(started.Model()->IndexOf(started.Model()->Node(article), ColType))));
    }

    // '*' with several rows selected opens the focused article, its groups and the rows built
    // below them; the accessory rows stay closed. The fixture's 100001 is an accessory of
    // itself, so opening every accessory row in turn, each building its own accessories, never
    // ended: past a few dozen expansions the hook builds nothing more, so that such a walk ends.
    void asteriskOpensTheArticleAndItsGroups() {
        StartedForm started(test::FixtureCatalogueFolder(), 2, false);
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        const auto build = form.Hooks().ProductListExpanding;
        int expansions = 0;
        form.Hooks().ProductListExpanding = [&](TProductNode* node) {
            if (++expansions <= 40)
                build(node);
        };
        TProductListView* list = started.List();
        const QModelIndex article = started.Index(QStringLiteral("100001")).siblingAtColumn(0);
        started.Click(article);
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(list->SelectedCount() > 1); // the key goes to the list, not to the search
        for (int press = 0; press < 2; ++press)
            QTest::keyClick(list, '*');

        QVERIFY(list->isExpanded(article));
        const QModelIndex group = started.Model()->index(0, 0, article);
        QVERIFY(started.Model()->Node(group) && started.Model()->Node(group)->Data.IsGroupRow);
        QVERIFY(list->isExpanded(group));
        QCOMPARE(started.Model()->rowCount(group), 2);
        for (int r = 0; r < 2; ++r) {
            const QModelIndex accessory = started.Model()->index(r, 0, group);
            QVERIFY(list->visualRect(accessory).isValid()); // drawn below its group
            QVERIFY(!list->isExpanded(accessory));
            QCOMPARE(started.Model()->rowCount(accessory), 0);
        }
    }

    // The columns as the user dragged them come back in the same order after a restart.
    void columnOrderSurvivesRestart() {
        test::FakeSystemInfo system;
        system.localeName = QStringLiteral("en_GB");
        {
            SettingsStore store(system.SettingsFilePath());
            test::NoVersionCheckToday(store);
            store.Save();
        }
        QStringList errors;
        SetErrorSink([&errors](QWidget*, const QString& message) { errors << message; });
        const auto session = [&system](const std::function<void(QHeaderView*)>& inSession) {
            TMainForm form(system);
            test::NoWebPictures(form);
            form.SetCatalogueFolder(test::FixtureCatalogueFolder());
            form.FormCreate();
            QSignalSpy ended(&form, &TMainForm::FirstActivationEnded);
            form.resize(1000, 700);
            form.show();
            QVERIFY(ended.wait(30000));
            inSession(form.findChild<TProductListView*>(QStringLiteral("ProductList"))->header());
            form.close();
        };
        QList<int> dragged;
        session([&dragged](QHeaderView* header) {
            DragSection(header, ColDesignation, ColType);
            DragSection(header, ColPackingUnit, ColPartNo);
            QCOMPARE(header->visualIndex(ColDesignation) + 1, header->visualIndex(ColType));
            QCOMPARE(header->visualIndex(ColPackingUnit) + 1, header->visualIndex(ColPartNo));
            dragged = VisualOrder(header);
        });
        QList<int> shown;
        session([&shown](QHeaderView* header) { shown = VisualOrder(header); });
        QCOMPARE(shown, dragged);
        SetErrorSink({});
        QCOMPARE(errors, QStringList());
    }

    void relabelDesignations() {
        StartedForm started(test::FixtureCatalogueFolder(), 2, false);
        QVERIFY(started.Start());
        started.form->RelabelProductList(4);
        QCOMPARE(started.Index(QStringLiteral("100001"), ColDesignation).data().toString(),
                 QStringLiteral("Normzylinder"));
    }
};

QTEST_MAIN(TestResultList)
#include "tst_result_list.moc"
