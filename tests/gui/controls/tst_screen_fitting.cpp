// A dialog whose fields stand in the screen-fitting area opens as large as the fields it shows
// at that moment: rows its owner hides or shows just before the show count.
#include "gui/controls/screen_fitting.h"

#include <QDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QTest>

using namespace zembrix;

class TestScreenFitting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensAtTheRowsItShows_data() {
        QTest::addColumn<int>("shownBefore");
        QTest::addColumn<int>("shownNow");
        QTest::newRow("rows hidden") << 12 << 2;
        QTest::newRow("rows shown") << 2 << 12;
    }
    void opensAtTheRowsItShows() {
        QFETCH(int, shownBefore);
        QFETCH(int, shownNow);
        QDialog dialog;
        auto* grid = new QGridLayout(ScreenFittingContents(&dialog, DialogSizing::Resizable));
        QList<QLineEdit*> rows;
        for (int i = 0; i < 12; ++i) {
            rows << new QLineEdit(QStringLiteral("row %1").arg(i + 1));
            grid->addWidget(rows.last(), i, 0);
        }
        const auto showRows = [&rows](int count) {
            for (int i = 0; i < rows.size(); ++i)
                rows[i]->setVisible(i < count);
        };
        // Opened once with the earlier rows, closed; the rows change, and it opens again.
        showRows(shownBefore);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.hide();
        showRows(shownNow);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::qWait(50);
        // The last row shown ends at the dialog's bottom, less the layout's margin.
        QLineEdit* last = rows[shownNow - 1];
        QVERIFY(last->isVisible());
        const int end = last->mapTo(&dialog, QPoint(0, last->height())).y();
        const int margin = grid->contentsMargins().bottom();
        QVERIFY2(qAbs(dialog.height() - margin - end) <= 2,
                 qPrintable(QStringLiteral("row ends at %1, dialog %2 high").arg(end).arg(dialog.height())));
    }
};

QTEST_MAIN(TestScreenFitting)
#include "tst_screen_fitting.moc"
