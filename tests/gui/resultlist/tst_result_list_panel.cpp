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

class TestResultListPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void zoomsSortsAndClicks() {
        test::PanelState fixture;
        ResultListPanel panel(fixture.state, fixture.shown);
        panel.resize(900, 500);
        panel.ShowBuiltRows();
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* list = panel.findChild<TProductListView*>(QStringLiteral("ProductList"));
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
};

QTEST_MAIN(TestResultListPanel)
#include "tst_result_list_panel.moc"
