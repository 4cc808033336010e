// The search panel alone on a program state: a part number typed into its field becomes the
// shown product's focused row and identifiers; a focused row brings its type code back. Ident
// codes pasted into the field are asked of the material-information service (a real HTTP
// server on 127.0.0.1).
#include "core/catalogue/result_list_model.h"
#include "gui/search/search_panel.h"
#include "support/panel_state.h"
#include "support/test_http_server.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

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

    // Two ident codes copied from two cells or two lines are pasted with Ctrl+V: the field
    // keeps code 1, code 2 shows in the second field, and the service is asked for the pair.
    // A part number copied with the cell after it keeps the part number alone.
    void pastedCodesFillBothFields_data() {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("field1");
        QTest::addColumn<QString>("field2");
        QTest::addColumn<QString>("partNo");
        QTest::newRow("cells") << "VTUG-10-B\tAB-5\r\n"
                               << "VTUG-10-B"
                               << "AB-5"
                               << "100003";
        QTest::newRow("lines") << "VTUG-10-B\r\nAB-5"
                               << "VTUG-10-B"
                               << "AB-5"
                               << "100003";
        QTest::newRow("two rows") << " VTUG-10-B\tAB-5\r\nVTUG-12-C\tXY-1\r\n"
                                  << "VTUG-10-B"
                                  << "AB-5"
                                  << "100003";
        QTest::newRow("part number and quantity") << "100004\t3\r\n"
                                                  << "100004"
                                                  << ""
                                                  << "100004";
    }
    void pastedCodesFillBothFields() {
        QFETCH(QString, copied);
        QFETCH(QString, field1);
        QFETCH(QString, field2);
        QFETCH(QString, partNo);
        TestHttpServer server;
        server.SetResponse(
            CannedResponse::Ok("<?xml version=\"1.0\"?><Envelope><Response><Optimal>0000100003</Optimal>"
                               "<Variant>100003</Variant><Part1>VTUG-10-B</Part1><Part2>AB-5</Part2>"
                               "</Response></Envelope>",
                               "application/xml"));
        PanelState fixture;
        fixture.state.Installation.Services.ApiGateway = server.Url(QStringLiteral("/"));
        fixture.state.SearchOptions.LiveIdSearch = true;
        SearchPanel panel(fixture.state, fixture.shown);
        panel.show();
        auto* edit1 = panel.findChild<QLineEdit*>(QStringLiteral("EditID1"));
        auto* edit2 = panel.findChild<QLineEdit*>(QStringLiteral("EditID2"));

        QGuiApplication::clipboard()->setText(copied);
        QTest::mouseClick(edit1, Qt::LeftButton);
        QTest::keyClick(edit1, Qt::Key_V, Qt::ControlModifier);

        if (field2.isEmpty()) {
            QCOMPARE(server.RequestCount(), 0);
        } else {
            QCOMPARE(server.RequestCount(), 1);
            const QByteArray request = server.LastRequest().body;
            QVERIFY2(request.contains("<Part1>VTUG-10-B</Part1>") && request.contains("<Part2>AB-5</Part2>"),
                     request.constData());
        }
        QCOMPARE(edit1->text(), field1);
        QCOMPARE(edit2->text(), field2);
        const TProductNode* focused = fixture.shown.FocusedRow();
        QVERIFY(focused);
        QCOMPARE(focused->Data.PartNo, partNo);
    }
};

QTEST_MAIN(TestSearchPanel)
#include "tst_search_panel.moc"
