// The demo customer files read back through the loaders: every family, every scrambling mode.
#include "core/customer/customer_data.h"

#include <QTest>

using namespace zembrix;

namespace {

// The two codes must be those the demo values were scrambled with, or the columns that depend on
// them read back as garbage. The fixed date keeps the result independent of the day the test runs.
TCustomerSources DemoSources(bool internal) {
    TCustomerSources sources;
    sources.DataFolder = QStringLiteral(ZEMBRIX_CUSTOMER_DEMO);
    sources.Today = QDate(2026, 1, 1);
    sources.Codes.UserCode = 2964;
    sources.Codes.DomainCode = 5183;
    sources.Codes.IsInternalUser = internal;
    return sources;
}

} // namespace

class TestCustomerDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyColumnReadsBack_data() {
        QTest::addColumn<bool>("internal");
        QTest::newRow("internal user") << true;
        QTest::newRow("external user") << false;
    }
    void everyColumnReadsBack() {
        QFETCH(bool, internal);
        TCustomerData data;
        TLoadMessages messages;
        // Loading comes first, as the preparation works on the data it filled. Both add to the
        // same messages, so the checks below cover the two steps together.
        LoadCustomerFiles(data, DemoSources(internal), false, {}, messages);
        PrepareCustomerBuild(data, DemoSources(internal), messages);
        QVERIFY2(messages.Errors.isEmpty(), qPrintable(messages.Errors.join(u'\n')));
        QVERIFY(messages.Notices.empty());
        // Column n uses words[n - 1], so column 3 must read "Net 3 C-4712 €". The euro sign also
        // shows that the character set survived the descrambling.
        const QStringList words{"Customer", "Price", "Net", "Discount", "Contract", "Plant", "Cost", "Margin"};
        for (int n = 1; n <= 8; ++n) {
            const QString value = data.AddInfo.GetAddInfoValue(QStringLiteral("10002090"), n);
            const QString expected = words[n - 1] + QStringLiteral(" %1 C-4712 €").arg(n);
            // Columns 7 and 8 need an internal user. For an external one the test only asks that
            // the plain text does not appear, whatever the unreadable value looks like.
            if (n >= 7 && !internal)
                QVERIFY2(value != expected, qPrintable(value)); // the maker's columns stay unreadable
            else
                QCOMPARE(value, expected);
        }
        // This part number has no line in column 2, so the column's text for empty values is
        // returned.
        QCOMPARE(data.AddInfo.GetAddInfoValue(QStringLiteral("1"), 2), QStringLiteral("-"));
        QVERIFY(data.AddInfo.Columns[0].ShowFilter && data.AddInfo.Columns[0].AllowEdit);
        // The counts and texts from here on mirror the demo folder's content and must be changed
        // together with its files.
        QCOMPARE(data.AddSearchKeys.Keys().size(), size_t(3));
        QCOMPARE(data.SearchKeyFile.Documentation, QStringLiteral("Docs"));
        QVERIFY(data.AddInfo.HasAddMessages);
        QVERIFY(data.AdditionalProducts.Loaded);
        QCOMPARE(data.AdditionalProducts.Lines.size(), 3);
        QVERIFY(data.AdditionalProducts.Lines[0].startsWith(QStringLiteral("900001;DEMO-VALVE-1;")));
        QVERIFY(data.ProductFilters[0] && data.ProductFilters[8]);
        QCOMPARE(data.ProductFilters[8]->Link, QStringLiteral("https://example.com/stock"));
        QCOMPARE(data.ExtraTreeNodes.NodeLines,
                 QStringList({"8000;0;X", "8001;8000;X", "8002;8001;", "8003;8001;", "8004;8000;"}));
        QVERIFY(!data.ForBuild.VisiblePartNumbers); // "PartNumbers.txt" lies in the "limited" folder
        QCOMPARE(ReadCustomerNumberLines(DemoSources(internal).DataFolder).size(), 2);
    }

    void limitedRange() {
        // Points the loader straight at the "limited" folder, as the other test expects no such
        // restriction from the demo folder itself. The result must be checked before it is
        // dereferenced, since a folder without the file gives no list.
        TLoadMessages messages;
        const auto visible =
            LoadVisiblePartNumbers(QStringLiteral(ZEMBRIX_CUSTOMER_DEMO) + QStringLiteral("/limited"), messages);
        QVERIFY(visible);
        QCOMPARE(visible->size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestCustomerDemo)
#include "tst_customer_demo.moc"
