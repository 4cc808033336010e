// The result-list panel alone on a program state: the zoom buttons and Ctrl+wheel change the
// zoom and widen the columns; a header click sorts the shared rows; a click on one row makes it
// the shown product with its ident codes.
#include "core/catalogue/result_list_model.h"
#include "core/catalogue/result_list_rules.h"
#include "core/controls/mark_colour.h"
#include "core/text/string_routines.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/resultlist/result_list_view.h"
#include "support/panel_state.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

using namespace zembrix;

namespace {

// Shows the panel with its rows built; its list once it is on screen.
TProductListView* Shown(ResultListPanel& panel) {
    panel.resize(900, 500);
    panel.ShowBuiltRows();
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel))
        return nullptr;
    return panel.findChild<TProductListView*>(QStringLiteral("ProductList"));
}

} // namespace

class TestResultListPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void zoomsSortsAndClicks() {
        test::PanelState fixture;
        ResultListPanel panel(fixture.state, fixture.shown);
        auto* list = Shown(panel);
        QVERIFY(list);
        auto* zoom = panel.findChild<QSlider*>(QStringLiteral("TrackBarZoom"));
        auto* label = panel.findChild<QLabel*>(QStringLiteral("LabelZoom"));
        QVERIFY(list && zoom && label);

        // Zoom: the plus button, then a step back with the minus button.
        QSignalSpy zoomed(&panel, &ResultListPanel::ZoomChanged);
        const int before = zoom->value();
        const int typeWidth = list->columnWidth(ColType);
        QTest::mouseClick(panel.findChild<QToolButton*>(QStringLiteral("ButtonZoomPlus")), Qt::LeftButton);
        QCOMPARE(zoom->value(), before + 1);
        QCOMPARE(label->text(), ZoomLabelText(before + 1));
        QCOMPARE(zoomed.count(), 1);
        QCOMPARE(list->font().pointSize(), before + 1);
        QVERIFY(list->columnWidth(ColType) >= typeWidth);
        QTest::mouseClick(panel.findChild<QToolButton*>(QStringLiteral("ButtonZoomMinus")), Qt::LeftButton);
        QCOMPARE(zoom->value(), before);

        // Sort: a click on the part-number header orders the rows by part number.
        QHeaderView* header = list->header();
        const QPoint at(header->sectionViewportPosition(ColPartNo) + header->sectionSize(ColPartNo) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        TProductListModel& model = fixture.state.ListModel;
        QCOMPARE(model.SortColumn(), int(ColPartNo));
        QStringList partNos;
        for (int r = 0; r < model.rowCount(); ++r)
            partNos << model.Data(model.index(r, 0))->PartNo;
        QStringList sorted = partNos;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return NaturalSortKey(a) < NaturalSortKey(b); });
        QCOMPARE(partNos, sorted);
        QCOMPARE(partNos.size(), model.TotalCount());

        // A click on a row: the shown product and its ident codes.
        QSignalSpy details(&panel, &ResultListPanel::ProductDetailsRequested);
        const QModelIndex row = model.index(1, ColType);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
        QCOMPARE(fixture.shown.FocusedRow(), model.Node(row));
        QCOMPARE(details.count(), 1);
        QCOMPARE(fixture.shown.EditID1(),
                 model.Node(row)->Data.TypeCode.section(QStringLiteral(" | "), 0, 0));
    }

    // A long type code ends in "…" before the marks at the cell's end: the core-range star and
    // a product filter's badge stand clear of it, however narrow the column.
    void typeTextStopsBeforeTheMarks() {
        test::PanelState fixture;
        TProductFilterInfo& filter = fixture.state.ListModel.State().ProductFilters[0];
        filter.Loaded = true;
        filter.Caption = QStringLiteral("PF");
        filter.FontColor = QColor(0xE0, 0x20, 0x20);
        TProductNodeData& starred = fixture.state.Products.FindNodeByPartNo(QStringLiteral("100001"))->Data;
        starred.Status = QStringLiteral("A");
        starred.TypeCode = QStringLiteral("ALPH-10-25-A-WWWWWWWWWWWWWWWWWWWWWWWWWWWW");
        TProductNodeData& badged = fixture.state.Products.FindNodeByPartNo(QStringLiteral("100002"))->Data;
        badged.InFilterList[0] = true;
        badged.TypeCode = QStringLiteral("ALPH-10-MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
        ResultListPanel panel(fixture.state, fixture.shown);
        auto* list = Shown(panel);
        QVERIFY(list);
        const QFontMetrics metrics = list->fontMetrics();
        const int star = FilterButtonWidth(metrics, QStringLiteral("★"));
        const int badge = FilterButtonWidth(metrics, filter.Caption);
        // Black text drawn on the light cell: a dark grey pixel (the star and the badge are
        // coloured, the grid lines light).
        const auto text = [](QColor c) {
            return qGray(c.rgb()) < 110 &&
                   std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) < 40;
        };
        for (const int width : {120, 180, 260}) {
            list->setColumnWidth(ColType, width);
            for (const auto& [partNo, marks] : {std::pair{QStringLiteral("100001"), star},
                                                std::pair{QStringLiteral("100002"), star + badge}}) {
                const QModelIndex index =
                    fixture.state.ListModel.IndexOf(fixture.state.Products.FindNodeByPartNo(partNo), ColType);
                list->scrollTo(index);
                const QRect cell = list->visualRect(index);
                const QImage drawn = list->viewport()->grab(cell).toImage();
                int textRight = -1;
                for (int x = 0; x < drawn.width(); ++x)
                    for (int y = 0; y < drawn.height(); ++y)
                        if (text(drawn.pixelColor(x, y)))
                            textRight = x;
                const QString where = partNo + QStringLiteral(" in %1: text to %2 of %3, marks %4")
                                                   .arg(width)
                                                   .arg(textRight)
                                                   .arg(drawn.width())
                                                   .arg(marks);
                QVERIFY2(textRight > drawn.width() / 3, qPrintable(where));
                QVERIFY2(textRight < drawn.width() + 1 - marks, qPrintable(where));
            }
        }
    }

    // The core-range star and a product filter's badge in a colour near the highlight's stay
    // readable on a selected row; on a plain row each keeps its own colour.
    void marksReadableOnTheHighlight() {
        test::PanelState fixture;
        const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
        const QColor star = ColorFromBgr(ResultColours::CodeCoreRange);
        TProductFilterInfo& filter = fixture.state.ListModel.State().ProductFilters[0];
        filter.Loaded = true;
        filter.Caption = QStringLiteral("PF");
        filter.FontColor = highlight.darker(110); // a customer's colour close to the highlight
        fixture.state.Products.FindNodeByPartNo(QStringLiteral("100001"))->Data.Status = QStringLiteral("A");
        fixture.state.Products.FindNodeByPartNo(QStringLiteral("100002"))->Data.InFilterList[0] = true;
        ResultListPanel panel(fixture.state, fixture.shown);
        auto* list = Shown(panel);
        QVERIFY(list);
        list->setFocus();
        const QFontMetrics metrics = list->fontMetrics();
        const int starWidth = FilterButtonWidth(metrics, QStringLiteral("★"));
        const int badgeWidth = FilterButtonWidth(metrics, filter.Caption);
        struct Mark {
            QString partNo;
            QColor colour;
            int from, width; // from the cell's right end
        };
        for (const Mark& mark :
             {Mark{QStringLiteral("100001"), star, starWidth, starWidth},
              Mark{QStringLiteral("100002"), filter.FontColor, starWidth + badgeWidth, badgeWidth}}) {
            const QModelIndex index = fixture.state.ListModel.IndexOf(
                fixture.state.Products.FindNodeByPartNo(mark.partNo), ColType);
            list->scrollTo(index);
            for (const bool selected : {false, true}) {
                list->clearSelection();
                if (selected)
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                      list->visualRect(index.siblingAtColumn(ColPartNo)).center());
                const QRect cell = list->visualRect(index);
                // The mark's area, without the grid lines at the cell's end and bottom.
                const QImage drawn = list->viewport()
                                         ->grab(QRect(cell.right() - mark.from + 1, cell.top(),
                                                      mark.width - 1, cell.height() - 1))
                                         .toImage();
                const QColor background = selected ? highlight : drawn.pixelColor(0, 0);
                QColor ink = background;
                for (int y = 0; y < drawn.height(); ++y)
                    for (int x = 0; x < drawn.width(); ++x)
                        if (ContrastRatio(drawn.pixelColor(x, y), background) >
                            ContrastRatio(ink, background))
                            ink = drawn.pixelColor(x, y);
                const QString where = mark.partNo +
                                      (selected ? QStringLiteral(" selected: ") : QStringLiteral(": ")) +
                                      ink.name() + QStringLiteral(" on ") + background.name();
                if (selected)
                    QVERIFY2(ContrastRatio(ink, background) >= 3, qPrintable(where));
                else
                    QVERIFY2(ContrastRatio(ink, mark.colour) < 1.2, qPrintable(where));
            }
        }
    }
};

QTEST_MAIN(TestResultListPanel)
#include "tst_result_list_panel.moc"
