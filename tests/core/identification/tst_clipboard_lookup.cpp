// The look-up of a copied text: each stage of the cascade (customer keys, part number and type
// code, ident codes, product key, order id, "*" placeholders) on the fixture catalogue's rows,
// with every service played by a real HTTP server on 127.0.0.1.
#include "core/identification/clipboard_lookup.h"
#include "core/services/ident_code_check.h"
#include "support/search_window_fake.h"

#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// A valid product key beginning with "0": the check character is the one the check accepts.
QString ProductKeyBeginningWithZero() {
    // Ten characters without the check character. Each digit and letter is tried as the eleventh
    // until CheckIdentCode returns 0, so the test holds no check character worked out by hand.
    const QString body = QStringLiteral("0F7K9M2P4Q");
    for (const QChar c : QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        if (CheckIdentCode(body + c) == 0)
            return body + c;
    return QString();
}

// The services a run asked, in order: "mis Part1|Part2", "orderid", "backend <key>".
QStringList Requests(const Run& run) {
    // The codes of the "mis" requests come from a separate list, so a counter of its own pairs the
    // nth such request with the nth entry. value() gives an empty string past the end instead of
    // failing.
    QStringList asked;
    int mis = 0;
    const QStringList misCodes = run.MisRequests();
    for (const RecordedRequest& request : run.server.Requests()) {
        if (request.path.endsWith("/materialinfo"))
            asked << QStringLiteral("mis ") + misCodes.value(mis++);
        else if (request.path.endsWith("/XML4OID"))
            asked << QStringLiteral("orderid");
        else if (request.path.endsWith("/partsLegacyXml"))
            asked << QStringLiteral("backend ") + QString::fromLatin1(request.query.mid(6));
        else
            asked << QString::fromLatin1(request.path);
    }
    return asked;
}

} // namespace

// stages runs the cascade without customer keys and with queued service answers; customerKeys puts
// a key list in front of it and expects no service to be asked at all.
class TestClipboardLookup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stages_data() {
        QTest::addColumn<QString>("raw");
        // "404" and "500" stand for a response with that status; any other entry is sent as an XML
        // body.
        QTest::addColumn<QList<QByteArray>>("answers"); // in the order the services are asked
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QStringList>("requests");
        // The rows expect three outcomes: an empty text after a find in the catalogue or through
        // ident codes, the order id once the service has named a material number, and "untouched"
        // after a product key or a search that leads nowhere.
        QTest::addColumn<QString>("button"); // the app-portal button after the look-up

        const QList<QByteArray> none;
        // Answers for part number 100003, which the first row shows to be BETA-M5-24DC; the ident
        // code rows below therefore focus that product.
        const QByteArray mis = MisAnswer("100003", "", "VTUG-10-B", "AB-5");
        QTest::newRow("part number") << "100003" << none << true << "BETA-M5-24DC" << QStringList{} << "";
        QTest::newRow("leading zeros")
            << "000100003" << none << true << "BETA-M5-24DC" << QStringList{} << "";
        QTest::newRow("three letters and a TAB")
            << "ABC\t100003" << none << true << "BETA-M5-24DC" << QStringList{} << "";
        // Counterpart to the row above: "ABC" and the TAB are dropped, but eleven letters stay
        // part of the text, so the part number behind them is not found.
        QTest::newRow("eleven letters and a TAB keep their prefix")
            << "ABCDEFGHIJK\t100003" << none << false << "none" << QStringList{} << "untouched";
        QTest::newRow("parentheses, blanks and a line break")
            << "(100 003)\r\n"
            << none << true << "BETA-M5-24DC" << QStringList{} << "";
        QTest::newRow("type code") << "GAMM-8-6" << none << true << "GAMM-8-6" << QStringList{} << "";
        // As East Asian input methods and documents write digits, letters and dashes.
        QTest::newRow("full-width part number") << QStringLiteral("\uFF11\uFF10\uFF10\uFF10\uFF10\uFF13")
                                                << none << true << "BETA-M5-24DC" << QStringList{} << "";
        // Full-width "Gamm-8-6" with an ideographic space at the end. It has to become ASCII, lose
        // the space and match regardless of case to meet GAMM-8-6.
        QTest::newRow("full-width type code")
            << QStringLiteral("\uFF27\uFF41\uFF4D\uFF4D\uFF0D\uFF18\uFF0D\uFF16\u3000") << none << true
            << "GAMM-8-6" << QStringList{} << "";
        // The catalogue row has blanks where the stroke goes, so the copied 150 has to match the
        // gap in "ALPH-10-    -A".
        QTest::newRow("type code with a stroke")
            << "ALPH-10-150-A" << none << true << "ALPH-10-    -A" << QStringList{} << "";
        // The line break separates the two codes, which go to the service together in one request,
        // as "VTUG-10-B|AB-5".
        QTest::newRow("two ident codes on two lines")
            << "VTUG-10-B\r\nAB-5" << QList<QByteArray>{mis} << true << "BETA-M5-24DC"
            << QStringList{"mis VTUG-10-B|AB-5"} << "";
        // The answer names two numbers, and the product focused is that of the second, 100003.
        QTest::newRow("product key") << ValidProductKey
                                     << QList<QByteArray>{ProductKeyBackendAnswer("8047915", "100003", "")} << true
                                     << "BETA-M5-24DC" << QStringList{"backend " + ValidProductKey}
                                     << "untouched";
        const QString zeroKey = ProductKeyBeginningWithZero();
        // Leading zeros are dropped from a part number such as 000100003, but here the request
        // must carry the whole key, zero included, or the check character would no longer fit.
        QTest::newRow("product key beginning with 0")
            << zeroKey << QList<QByteArray>{ProductKeyBackendAnswer("8047915", "100004", "")} << true << "BETA-M5-230AC"
            << QStringList{"backend " + zeroKey} << "untouched";
        QTest::newRow("product key its backend does not know")
            << ValidProductKey << QList<QByteArray>{"404"} << false << "none"
            << QStringList{"backend " + ValidProductKey} << "untouched";
        // Two services in turn: the order id yields two ident codes, which are then looked up like
        // copied ones. The answers are queued in that same order.
        QTest::newRow("order id: ident codes")
            << "C9081-5"
            << QList<QByteArray>{OrderIdAnswer(ItemsXml("8047915", "VTUG-10-B", "AB-5", "")), mis} << true
            << "BETA-M5-24DC" << QStringList{"orderid", "mis VTUG-10-B|AB-5"} << "";
        QTest::newRow("order id: material number")
            << "C9081-5" << QList<QByteArray>{OrderIdAnswer(ItemsXml("100003", "", "", ""))} << true
            << "BETA-M5-24DC" << QStringList{"orderid"} << "C9081-5";
        // "10000" is the beginning of 100003 and 100004, so a search by prefix would focus a wrong
        // product. The button still gets the order id, since the service did name a material
        // number.
        QTest::newRow("order id: a material number that only begins a catalogue one")
            << "C9081-5" << QList<QByteArray>{OrderIdAnswer(ItemsXml("10000", "", "", ""))} << false << "none"
            << QStringList{"orderid"} << "C9081-5";
        QTest::newRow("order id the service does not know")
            << "C9081-5" << QList<QByteArray>{OrderIdAnswer(QString(), "FALSE")} << false << "none"
            << QStringList{"orderid"} << "untouched";
        // A failing service ends as "not found" with the window unchanged, just like an order id
        // that is unknown.
        QTest::newRow("order id, service failing") << "C9081-5" << QList<QByteArray>{"500"} << false << "none"
                                                   << QStringList{"orderid"} << "untouched";
        // Finds the same row as the copied stroke 150 above, here with "*" in the place of the
        // value.
        QTest::newRow("placeholder written as *")
            << "ALPH-10-*-A" << none << true << "ALPH-10-    -A" << QStringList{} << "";
        QTest::newRow("nothing") << "QQQQ" << none << false << "none" << QStringList{} << "untouched";
        // Blanks, parentheses and the TAB are all cleaned away, and the empty rest must neither
        // match a product nor reach a service.
        QTest::newRow("empty after cleaning")
            << " ()\t" << none << false << "none" << QStringList{} << "untouched";
    }
    void stages() {
        QFETCH(QString, raw);
        QFETCH(QList<QByteArray>, answers);
        QFETCH(bool, found);
        QFETCH(QString, focused);
        QFETCH(QStringList, requests);
        QFETCH(QString, button);
        Run run;
        // The answers have to be queued before the look-up, since the server hands them out in the
        // order in which the requests arrive.
        for (const QByteArray& answer : answers) {
            if (answer == "404" || answer == "500")
                run.server.QueueResponse(CannedResponse::Status(answer.toInt(), "Failed"));
            else
                run.server.QueueResponse(CannedResponse::Ok(answer, "application/xml"));
        }
        // Default hooks carry no key list, so the customer key stage has nothing to match here.
        QCOMPARE(LookUpClipboardText(run.window, run.context, TClipboardKeyHooks(), raw), found);
        QCOMPARE(run.window.Focused(), focused);
        // Compares the order and the number of requests, so a service asked needlessly or twice
        // fails the test even if the right product is focused.
        QCOMPARE(Requests(run), requests);
        QCOMPARE(run.window.orderIdButton, button);
    }

    void customerKeys_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("fields");    // EditID1|EditID2
        QTest::addColumn<QList<int>>("chosen"); // the keys the combo showed, and changed to

        // A key without ident code 1 is searched by its part number; keys are compared as
        // cleaned as the copied text ("A (1)" meets "A(1)" cleaned to "A1").
        QTest::newRow("no ident code 1, parentheses") << "A(1)" << true << "BETA-M5-24DC"
                                                      << "100003|" << QList<int>{0};
        // With two ident codes the row focused is the customer's own "VT-1 | VT-2", and both codes
        // land in the edit fields.
        QTest::newRow("two ident codes: the customer row") << "K 2" << true << "VT-1 | VT-2"
                                                           << "VT-1|VT-2" << QList<int>{1};
        // Keys 2 and 3 are both "TWICE". The first leads to NOTHING-1, which the catalogue lacks,
        // so the look-up has to go on to the next key and finds GAMM-8-6.
        QTest::newRow("a key whose product is missing, then the next") << "TWICE" << true << "GAMM-8-6"
                                                                       << "GAMM-8-6|" << QList<int>{2, 3};
        // No key matches, so neither hook may run and the part number itself decides. The fields
        // are not compared for this row, because chosen is empty.
        QTest::newRow("no key: the part number stage") << "100004" << true << "BETA-M5-230AC"
                                                       << "|" << QList<int>{};
    }
    void customerKeys() {
        QFETCH(QString, raw);
        QFETCH(bool, found);
        QFETCH(QString, focused);
        QFETCH(QString, fields);
        QFETCH(QList<int>, chosen);
        Run run;
        run.window.keyPanel = true;
        TAddSearchKeyList keys;
        // The position in this list is the index the hooks receive, so reordering the entries
        // would change the numbers expected in chosen.
        keys.SetKeys({
            {.PartNo = QStringLiteral("100003"), .CustomerKey = QStringLiteral("A (1)")},
            {.PartNo = QStringLiteral("400007"),
             .CustomerKey = QStringLiteral("K 2"),
             .Ident1 = QStringLiteral("VT-1"),
             .Ident2 = QStringLiteral("VT-2")},
            {.PartNo = QStringLiteral("999999"),
             .CustomerKey = QStringLiteral("TWICE"),
             .Ident1 = QStringLiteral("NOTHING-1")},
            {.PartNo = QStringLiteral("300006"),
             .CustomerKey = QStringLiteral("TWICE"),
             .Ident1 = QStringLiteral("GAMM-8-6")},
        });
        QList<int> selected, changed;
        TClipboardKeyHooks hooks;
        hooks.Keys = &keys;
        // The two hooks record into separate lists, which shows that every key selected in the
        // combo is also reported as changed.
        hooks.SelectKey = [&selected](int index) { selected << index; };
        hooks.KeyChanged = [&changed](int index) { changed << index; };

        QCOMPARE(LookUpClipboardText(run.window, run.context, hooks, raw), found);
        QCOMPARE(run.window.Focused(), focused);
        if (!chosen.isEmpty())
            QCOMPARE(run.window.id1 + u'|' + run.window.id2, fields);
        QCOMPARE(selected, chosen);
        QCOMPARE(changed, chosen); // the change handler runs for every matching key
        // Customer keys are resolved from the catalogue alone; no answer is queued, so a request
        // would have nothing to return.
        QCOMPARE(run.server.RequestCount(), 0);

        // With the key panel hidden the keys are not looked at.
        Run hidden;
        selected.clear();
        LookUpClipboardText(hidden.window, hidden.context, hooks, raw);
        QVERIFY(selected.isEmpty());
    }
};

// Starts the application object the linked Qt modules call for, then runs the slots; the moc file
// below belongs to the Q_OBJECT class in this source file.
QTEST_MAIN(TestClipboardLookup)
#include "tst_clipboard_lookup.moc"
