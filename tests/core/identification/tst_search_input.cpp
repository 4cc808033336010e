// The search field's input processing: product keys through the spare-parts backend, order ids
// through the order-id service, ident codes through the material-information service, each
// played by a real HTTP server on 127.0.0.1, on the rows of the fixture catalogue.
#include "core/services/mis_request_xml.h"
#include "support/search_window_fake.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

class TestSearchInput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- Ident codes ----------------------------------------------------------------------------

    void identCodes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QByteArray>>("answers"); // "" for a time-out, "500" for a status
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("fields"); // EditID1|EditID2|Edit_X after the run

        const QByteArray found = MisAnswer("0000100003", "100004", "VTUG-10-B", "AB-5");
        QTest::newRow("answer") << "VTUG-10-B|AB-5" << QList<QByteArray>{found} << "BETA-M5-24DC"
                                << QStringList{"VTUG-10-B|AB-5"} << "VTUG-10-B|AB-5|";
        // "10000" would be the beginning of 100001: the service's numbers match exactly.
        QTest::newRow("variant when the optimal material is missing")
            << "VTUG-10-B;AB-5" << QList<QByteArray>{MisAnswer("0010000", "100004", "KS-1", "")}
            << "BETA-M5-230AC" << QStringList{"VTUG-10-B|AB-5"} << "KS-1||";
        // (A type with its stroke is found by the search itself; a code the catalogue does not
        // know is asked for.)
        QTest::newRow("stroke from the first code")
            << "ALPH-10-100-B" << QList<QByteArray>{MisAnswer("100002", "", "ALPH-10-100-B", "")}
            << "ALPH-10-    -A" << QStringList{"ALPH-10-100-B|"} << "ALPH-10-100-B||100";
        QTest::newRow("ERROR: retried with a decimal comma")
            << "VTUG-1.5" << QList<QByteArray>{"<Answer>ERROR</Answer>", found} << "BETA-M5-24DC"
            << QStringList{"VTUG-1.5|", "VTUG-1,5|"} << "VTUG-10-B|AB-5|";
        QTest::newRow("status 500: every try")
            << "VTUG-1.5" << QList<QByteArray>{"500", "500", "500"} << "none"
            << QStringList{"VTUG-1.5|", "VTUG-1,5|", "VTUG-1.5|CD-9"} << "VTUG-1.5|CD-9|";
        QTest::newRow("time-out: not asked again")
            << "VTUG-1.5" << QList<QByteArray>{""} << "none" << QStringList{"VTUG-1.5|"} << "VTUG-1.5|CD-9|";
        QTest::newRow("no material the catalogue knows")
            << "VTUG-10-B" << QList<QByteArray>{MisAnswer("999", "998", "X", "Y")} << "none"
            << QStringList{"VTUG-10-B|"} << "VTUG-10-B|CD-9|";
        QTest::newRow("no ident-code beginning: no request")
            << "XYZ-1" << QList<QByteArray>{} << "none" << QStringList{} << "XYZ-1|CD-9|";
    }
    void identCodes() {
        QFETCH(QString, text);
        QFETCH(QList<QByteArray>, answers);
        QFETCH(QString, focused);
        QFETCH(QStringList, requests);
        QFETCH(QString, fields);
        Run run;
        for (const QByteArray& answer : answers) {
            if (answer.isEmpty())
                run.server.QueueResponse(CannedResponse::Never());
            else if (answer == "500")
                run.server.QueueResponse(CannedResponse::Status(500, "Internal Server Error"));
            else
                run.server.QueueResponse(CannedResponse::Ok(answer, "application/xml"));
        }
        run.window.id2 = QStringLiteral("CD-9"); // hidden, yet the last try after "ERROR"
        QElapsedTimer clock;
        clock.start();
        run.Process(text);
        // A silent service holds the search for one time-out (300 ms), not one per try.
        QVERIFY(clock.elapsed() < 2000);
        QCOMPARE(run.window.Focused(), focused);
        QCOMPARE(run.MisRequests(), requests);
        QCOMPARE(QStringList({run.window.id1, run.window.id2, run.window.x}).join(u'|'), fields);
        QVERIFY(!QGuiApplication::overrideCursor()); // the hourglass is gone on every path
        QVERIFY(run.window.detailsShown >= 1);
        for (const RecordedRequest& request : run.server.Requests()) {
            QCOMPARE(request.method, QByteArray("POST"));
            QCOMPARE(request.Header("Authorization"), ApiKey.toUtf8());
        }
    }

    void identCodesOnlyWhenLiveSearchIsOn() {
        Run run;
        run.context.LiveIdSearch = false;
        run.Process(QStringLiteral("VTUG-10-B|AB-5"));
        QCOMPARE(run.server.RequestCount(), 0);
        QCOMPARE(run.window.Focused(), QStringLiteral("none"));
    }

    // A service that timed out on typed codes is not asked while the typing goes on from them
    // (a status is an answer and does not pause it); codes typed anew, or the text handed on by
    // the program, ask again.
    void typingOnAfterATimeOut() {
        Run run;
        run.server.QueueResponse(CannedResponse::Never());
        QString unanswered;
        run.context.UnansweredTyping = &unanswered;
        run.Process(QStringLiteral("VTUG-1"));
        run.Process(QStringLiteral("VTUG-10"));
        run.Process(QStringLiteral("VTUG-10-B"));
        QCOMPARE(run.MisRequests(), QStringList{"VTUG-1|"});
        run.window.id1 = QStringLiteral("VTUG-10-B");
        ProcessSearchInput(run.window, run.context, false);
        run.Process(QStringLiteral("VTUG-2"));
        run.Process(QStringLiteral("VTUG-20"));
        QCOMPARE(run.MisRequests(), (QStringList{"VTUG-1|", "VTUG-10-B|", "VTUG-2|", "VTUG-20|"}));
    }

    void secondCodeOfTheFieldIsTheLastTry() {
        Run run;
        run.server.QueueResponse(CannedResponse::Ok("<a>ERROR</a>", "application/xml"));
        run.server.QueueResponse(
            CannedResponse::Ok(MisAnswer("100003", "", "VTUG-10-B", "AB-6"), "application/xml"));
        run.window.id2 = QStringLiteral("AB-6");
        run.window.id2Visible = false; // hidden: not part of the text, but still the last try
        run.Process(QStringLiteral("VTUG-10-B"));
        QCOMPARE(run.MisRequests(), (QStringList{"VTUG-10-B|", "VTUG-10-B|AB-6"}));
        QCOMPARE(run.window.Focused(), QStringLiteral("BETA-M5-24DC"));
    }

    void customerRowsWhenTheKeyPanelIsShown() {
        Run run;
        run.window.keyPanel = true;
        QVERIFY(ResolveIdentCodes(run.window, run.context, QStringLiteral("vt-1\tvt-2")));
        QCOMPARE(run.window.Focused(), QStringLiteral("VT-1 | VT-2"));
        QCOMPARE(run.window.id1 + u'/' + run.window.id2, QStringLiteral("VT-1/VT-2"));
        QVERIFY(run.window.id2Visible);
        QCOMPARE(run.server.RequestCount(), 0);
        QVERIFY(!ResolveIdentCodes(run.window, run.context, QStringLiteral("VT-1|VT-3")));
        QCOMPARE(run.server.RequestCount(), 0);
    }

    // --- Order ids ------------------------------------------------------------------------------

    void orderIds_data() {
        QTest::addColumn<QByteArray>("answer");    // "" for a time-out, "500" for a status
        QTest::addColumn<QByteArray>("misAnswer"); // the material information that follows, if any
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("fields"); // EditID1|EditID2 (shown?)|Edit_X
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("searches");
        QTest::addColumn<QString>("told"); // how the failure told to the user begins; "" for none

        QTest::newRow("order codes") << OrderIdAnswer(ItemsXml("8047915", "VTUG-10-B", "AB-5", ""))
                                     << MisAnswer("100003", "", "VTUG-10-B", "AB-5") << "BETA-M5-24DC"
                                     << "VTUG-10-B|AB-5 shown|"
                                     << "" << QStringList{"VTUG-10-B (exact)", "100003 (exact)"} << "";
        QTest::newRow("app-portal id of a stroke product")
            << OrderIdAnswer(ItemsXml("100002", "", "", "150")) << QByteArray() << "ALPH-10-    -A"
            << "ALPH-10-150-A| hidden|150"
            << "" << QStringList{"ALPH-10-150-A (exact)"} << "";
        QTest::newRow("material number only")
            << OrderIdAnswer(ItemsXml("100003", "", "", "")) << QByteArray() << "none"
            << "100003| hidden|"
            << "C9081-5" << QStringList{} << "";
        QTest::newRow("unknown order id: the typed text")
            << OrderIdAnswer(QString(), "FALSE") << QByteArray() << "none"
            << "C9081-5| hidden|"
            << "" << QStringList{"C9081-5"} << "";
        QTest::newRow("status 500: told, then the typed text")
            << QByteArray("500") << QByteArray() << "none"
            << "C9081-5| hidden|"
            << "" << QStringList{"C9081-5"} << "Error retrieving ItemsXML for order ID C9081-5: ";
        QTest::newRow("time-out: told, then the typed text")
            << QByteArray() << QByteArray() << "none"
            << "C9081-5| hidden|"
            << "" << QStringList{"C9081-5"} << "The items of the order ID could not be fetched";
    }
    void orderIds() {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, misAnswer);
        QFETCH(QString, focused);
        QFETCH(QString, fields);
        QFETCH(QString, button);
        QFETCH(QStringList, searches);
        QFETCH(QString, told);
        Run run;
        if (answer.isEmpty())
            run.server.QueueResponse(CannedResponse::Never());
        else if (answer == "500")
            run.server.QueueResponse(CannedResponse::Status(500, "Internal Server Error"));
        else
            run.server.QueueResponse(CannedResponse::Ok(answer));
        if (!misAnswer.isEmpty())
            run.server.QueueResponse(CannedResponse::Ok(misAnswer, "application/xml"));
        run.Process(QStringLiteral("C9081-5"));

        QCOMPARE(run.window.Focused(), focused);
        QCOMPARE(QStringLiteral("%1|%2 %3|%4")
                     .arg(run.window.id1, run.window.id2,
                          run.window.id2Visible ? QStringLiteral("shown") : QStringLiteral("hidden"),
                          run.window.x),
                 fields);
        QCOMPARE(run.window.orderIdButton, button);
        QCOMPARE(run.window.searches, searches);
        QCOMPARE(run.window.failures.size(), told.isEmpty() ? 0 : 1);
        if (!told.isEmpty())
            QVERIFY2(run.window.failures.first().startsWith(told), qPrintable(run.window.failures.first()));
        const RecordedRequest request = run.server.Requests().value(0);
        QCOMPARE(request.path, QByteArray("/products/config/orderid/v2/XML4OID"));
        QCOMPARE(request.body, QByteArray("{\"orderid\":\"C9081-5\"}"));
        QCOMPARE(request.Header("Authorization"), ApiKey.toUtf8());
        QVERIFY(!QGuiApplication::overrideCursor()); // the hourglass is gone on every path
    }

    // --- Product keys ---------------------------------------------------------------------------

    void productKeys_data() {
        QTest::addColumn<QByteArray>("answer"); // "" for a time-out, "404" for a status
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("found"); // the part number handed to the links, or "-"
        QTest::addColumn<QStringList>("mis");

        QTest::newRow("part number") << ProductKeyBackendAnswer("8047915", "100003", "") << "BETA-M5-24DC"
                                     << "8047915" << QStringList{};
        QTest::newRow("no part-number prefix") << ProductKeyBackendAnswer("8047915", "10000", "") << "none"
                                               << "8047915" << QStringList{};
        QTest::newRow("ident codes") << ProductKeyBackendAnswer("8047915", "VTUG-10-B", "AB-5") << "BETA-M5-24DC"
                                     << "8047915" << QStringList{"VTUG-10-B|AB-5"};
        QTest::newRow("no part number") << ProductKeyBackendAnswer("", "VTUG-10-B", "") << "none"
                                        << "-" << QStringList{};
        QTest::newRow("status 404") << QByteArray("404") << "none"
                                    << "-" << QStringList{};
        QTest::newRow("time-out") << QByteArray() << "none"
                                  << "-" << QStringList{};
    }
    void productKeys() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, focused);
        QFETCH(QString, found);
        QFETCH(QStringList, mis);
        Run run;
        if (answer.isEmpty())
            run.server.QueueResponse(CannedResponse::Never());
        else if (answer == "404")
            run.server.QueueResponse(CannedResponse::Status(404, "Not Found"));
        else
            run.server.QueueResponse(CannedResponse::Ok(answer, "text/xml"));
        run.server.QueueResponse(
            CannedResponse::Ok(MisAnswer("100003", "", "VTUG-10-B", "AB-5"), "application/xml"));
        run.window.id2Visible = true;
        run.Process(QStringLiteral(" 3f7k9m2p4qq "));

        const RecordedRequest request = run.server.Requests().value(0);
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QByteArray("/site/spc/de_de/spare-parts-catalogue-backend/v1/partsLegacyXml"));
        QCOMPARE(request.query, QByteArray("item1=") + ValidProductKey.toLatin1());
        QCOMPARE(request.Header("User-Agent"), QByteArray("Zembrix test agent"));
        QCOMPARE(run.window.Focused(), focused);
        QCOMPARE(run.MisRequests(), mis);
        if (found == u"-") {
            QCOMPARE(run.window.keyNotFound, QStringLiteral("Search for Product Key >3F7K9M2P4QQ< Online"));
            QVERIFY(run.window.keyFound.isEmpty());
            QVERIFY(!run.window.id2Visible);
            QCOMPARE(run.window.detailsShown, 0);
        } else {
            QCOMPARE(run.window.keyFound, found);
            QVERIFY(run.window.keyNotFound.isEmpty());
            QVERIFY(run.window.detailsShown >= 1);
        }
        QVERIFY(!QGuiApplication::overrideCursor()); // the hourglass is gone on every path
    }

    void wrongCheckCharacterIsAnOrdinaryText() {
        Run run;
        run.Process(QStringLiteral("3F7K9M2P4QR"));
        QCOMPARE(run.server.RequestCount(), 0);
        QCOMPARE(run.window.searches, QStringList{"3F7K9M2P4QR"});
        QVERIFY(run.window.keyNotFound.isEmpty());
    }

    void matchCodeRetryKeepsPrefixes() {
        Run run;
        run.context.MatchCodeOption = true;
        run.Process(QStringLiteral("GAMM-8"));
        QCOMPARE(run.window.searches, (QStringList{"GAMM-8", "GAMM8"}));
        QCOMPARE(run.window.Focused(), QStringLiteral("GAMM-8-6"));
    }
};

QTEST_MAIN(TestSearchInput)
#include "tst_search_input.moc"
