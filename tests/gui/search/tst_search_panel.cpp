// The search panel alone on a program state: a part number typed into its field becomes the
// shown product's focused row and identifiers; a focused row brings its type code back.
#include "core/catalogue/result_list_model.h"
#include "gui/search/search_panel.h"
#include "support/panel_state.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace zembrix;

class TestSearchPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typedPartNumberSelectsItsRow() {
        test::PanelState fixture;
        fixture.state.SearchOptions.LiveIdSearch = false; // nothing is asked of a service
        SearchPanel panel(fixture.state, fixture.shown);
        panel.show();
        QSignalSpy details(&panel, &SearchPanel::ProductDetailsRequested);
        QSignalSpy showAll(&panel, &SearchPanel::ShowAllRowsRequested);

        auto* edit = panel.findChild<QLineEdit*>(QStringLiteral("EditID1"));
        QVERIFY(edit);
        QTest::keyClicks(edit, QStringLiteral("100004"));
        const TProductNode* focused = fixture.shown.FocusedRow();
        QVERIFY(focused);
        QCOMPARE(focused->Data.PartNo, QStringLiteral("100004"));
        QVERIFY(fixture.shown.Selection().isRowSelected(fixture.state.ListModel.IndexOf(focused).row()));
        QCOMPARE(fixture.shown.EditID1(), QStringLiteral("100004"));
        QVERIFY(!details.isEmpty());
        QVERIFY(!showAll.isEmpty());

        // A text nothing names selects nothing and keeps what was typed.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("NOSUCHTHING"));
        QCOMPARE(fixture.shown.EditID1(), QStringLiteral("NOSUCHTHING"));

        // Identifiers set elsewhere show in the fields; lower case typed comes out upper case.
        fixture.shown.SetIdentCodesFromType(QStringLiteral("VTUG-10-B | AB-5"));
        QCOMPARE(edit->text(), QStringLiteral("VTUG-10-B"));
        QCOMPARE(panel.findChild<QLineEdit*>(QStringLiteral("EditID2"))->text(), QStringLiteral("AB-5"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("alph"));
        QCOMPARE(fixture.shown.EditID1(), QStringLiteral("ALPH"));
    }
};

QTEST_MAIN(TestSearchPanel)
#include "tst_search_panel.moc"
