// The result-list panel alone on a program state: the zoom buttons and Ctrl+wheel change the
// zoom and widen the columns; a header click sorts the shared rows; a click on one row makes it
// the shown product with its ident codes.
#include "core/catalogue/result_list_model.h"
#include "core/text/string_routines.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/resultlist/result_list_view.h"
#include "support/panel_state.h"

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
                  [](const QString& a, const QString& b) { return NaturalCompare(a, b) < 0; });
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
};

QTEST_MAIN(TestResultListPanel)
#include "tst_result_list_panel.moc"
