// A dialog whose fields stand in the screen-fitting area opens as large as the fields it shows
// at that moment: rows its owner hides, shows or fills just before the show count.
#include "gui/controls/screen_fitting.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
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

    // A dialog its owner gave a size (the delete-all dialog's design size) that texts set just
    // before the show make too low opens at once as high as its fields need: no scroll bar shows,
    // not even for a moment.
    void callersSizeTakesTheRowsItShows() {
        QDialog dialog;
        QWidget* contents = ScreenFittingContents(&dialog, DialogSizing::Resizable);
        auto* grid = new QGridLayout(contents);
        auto* label = new QLabel(QStringLiteral("one line"));
        grid->addWidget(label, 0, 0);
        dialog.resize(300, 60);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.hide();
        label->setText(QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix\nseven"));
        dialog.show();
        const int least = contents->minimumSizeHint().height();
        QVERIFY2(dialog.height() >= least,
                 qPrintable(QStringLiteral("%1 high, the rows need %2").arg(dialog.height()).arg(least)));
        auto* scroller = dialog.findChild<QScrollArea*>();
        QVERIFY(scroller);
        QVERIFY(!scroller->verticalScrollBar()->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(!scroller->verticalScrollBar()->isVisible());
    }
};

QTEST_MAIN(TestScreenFitting)
#include "tst_screen_fitting.moc"
