/*
 * Tests the step that turns the texts of one language and a context of user kind, shop target and
 * outside texts into the captions of the controls. Build puts such a context together, and the
 * results are looked up by control name and text role. Two tests walk the caption table itself:
 * one requires that no text it yields is blank, the other checks which keys and text indexes it
 * holds. The remaining tests compare single captions, each showing one rule by which a text is
 * composed or left out.
 */
#include "core/settings/main_captions.h"
#include "core/settings/program_strings.h"

#include <QSet>
#include <QTest>

using namespace zembrix;

namespace {

// Loaded once and kept, which matters here because everyRowHasText alone builds the captions 402
// times.
const ProgramStringTable& Shipped() {
    static const ProgramStringTable table = ProgramStringTable::FromResource();
    return table;
}

// The defaults stand for the online shop without texts on the buttons, so a test names only what
// it departs from.
MainCaptions Build(int language, bool internal, ShopTarget shop = ShopTarget::Ols,
                   bool buttonsWithText = false) {
    CaptionContext context;
    context.LanguageIndex = language;
    context.IsInternalUser = internal;
    context.Shop = shop;
    context.ButtonsWithText = buttonsWithText;
    // Fixed values, so that the hints of ButtonWhatsNew and LOGO, which repeat them, can be
    // compared exactly.
    context.VersionText = QStringLiteral("2026.12");
    context.CountrySiteUrl = QStringLiteral("https://www.kavlo.example/gb/en");
    context.OtherTexts.insert(QStringLiteral("TSettings.RB_CPQ"), QStringLiteral("CPQ"));
    // The lambda binds the language, so BuildMainCaptions asks for texts by index alone and is
    // handed no table.
    return BuildMainCaptions([language](int i) { return Shipped().Entry(language, i); }, context);
}

} // namespace

class TestMainCaptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every assignment that applies yields a text, in every language, for internal and
    // external users and every shop target.
    void everyRowHasText() {
        // 67 languages, two kinds of user and three shop targets make 402 builds. Button texts are
        // switched on so that captions which exist only with them, such as ButtonAdd2Kelmora, are
        // checked too.
        for (int language = 0; language < LanguageCount; ++language)
            for (bool internal : {false, true})
                for (ShopTarget shop : {ShopTarget::Ols, ShopTarget::Osp, ShopTarget::Cpq}) {
                    const MainCaptions c = Build(language, internal, shop, true);
                    for (const CaptionRow& row : MainCaptionTable()) {
                        // The key is the control name, followed by a colon and the role for
                        // anything but the plain caption: "EditNo:hint" against "F12".
                        const QString key = TextKey(row.Target, row.Role);
                        // A row need not apply to every user or target, so an absent key is passed
                        // over. Only a text that is present but blank fails, and one made of
                        // spaces counts as blank.
                        if (c.Texts().contains(key))
                            QVERIFY2(!c.Texts().value(key).trimmed().isEmpty(),
                                     qPrintable(QStringLiteral("%1 in language %2").arg(key).arg(language)));
                    }
                }
    }

    void tableCoversTheControls() {
        // A set is enough because only the presence of a key matters, not how many rows share it.
        QSet<QString> keys;
        for (const CaptionRow& row : MainCaptionTable()) {
            keys.insert(TextKey(row.Target, row.Role));
            // Apart from -1, an index has to point at a display text. The entries below 9 include
            // language data such as the locale, and 264 is the closing marker of a block, so a row
            // pointing there would put such a value on a control.
            QVERIFY(row.Index == -1 || (row.Index >= 9 && row.Index <= 263));
        }
        // A sample across the roles (caption, header, hint, texthint, help) and across forms,
        // whose controls carry the form's name and a dot in front.
        for (const char* key :
             {"LabelSearchFor", "ProductList.Column2:header", "EditNo:hint", "EditID1:texthint", "TSettings",
              "TSettings.GroupBox_ShopLink", "TNewVersiondialog.Label5", "TDrillTempForm.ButtonOK",
              "TAdd2AdditionalSearchKeyForm.ButtonCancel", "F12", "ButtonsWithText10", "QRCopyProductCompare",
              "EDProductCompare", "CopyA9O", "BtnAccessories:help", "ProductList.Column14:hint", "LOGO:hint"})
            QVERIFY2(keys.contains(QLatin1String(key)), key);
        // Gaps are part of the table too: ButtonsWithText10 has to exist, ButtonsWithText6 must
        // not.
        QVERIFY(!keys.contains(QStringLiteral("ButtonsWithText6")));
        QVERIFY(!keys.contains(QStringLiteral("QRCopyAdd2Basket")));
        QVERIFY(keys.contains(QStringLiteral("ProductList.Column4:hint")));
    }

    // Uses index 10, an internal user, the online shop and no button texts. QCOMPARE leaves the
    // slot at the first mismatch, so one failure can hide others further down.
    void englishCaptions() {
        const MainCaptions c = Build(10, true);
        QCOMPARE(c.Text(QStringLiteral("LabelSearchFor")), QStringLiteral("Search"));
        // The ampersand belongs to the text: it marks the letter used as access key.
        QCOMPARE(c.Text(QStringLiteral("ButtonClose")), QStringLiteral("&Close"));
        // Composed from several table texts joined by " + ", in the order in which the control
        // lists them.
        QCOMPARE(c.Text(QStringLiteral("CB_TypePartNoDesignation")),
                 QStringLiteral("Type + Part no. + Designation"));
        QCOMPARE(c.Text(QStringLiteral("RET_PartNoTypeDesPU")),
                 QStringLiteral("Part no. + Type + Designation + Packaging Unit"));
        QCOMPARE(c.Text(QStringLiteral("CB_Photo")), QStringLiteral("Photo 🔲"));
        QCOMPARE(c.Text(QStringLiteral("RET_PDM")), QStringLiteral("Show CAD PartDATAManager"));
        QCOMPARE(c.Text(QStringLiteral("TSettings.CheckBoxMatchcode")),
                 QStringLiteral("Matchcode (ZB-1/8-6-I  ->  ZB186I)"));
        // The blanks at both ends are part of the caption, so a trimmed text would fail.
        QCOMPARE(c.Text(QStringLiteral("TSettings.GroupBoxMatchCode")),
                 QStringLiteral(" Additional Type Code Search "));
        QCOMPARE(c.Text(QStringLiteral("LanguageCB"), TextRole::Hint), QStringLiteral("Language Settings"));
        QCOMPARE(c.Text(QStringLiteral("MnuDeleteHistory")), QStringLiteral("History - Delete all items"));
        QCOMPARE(c.Text(QStringLiteral("F7")), QStringLiteral("Action on function key F7"));
        // The star is put in front of the text, and the same result serves as hint of
        // BtnFilterCoreRange below.
        QCOMPARE(c.Text(QStringLiteral("LabelStar3")), QStringLiteral("★ Core Product Range"));
        QCOMPARE(c.Text(QStringLiteral("BtnFilterCoreRange"), TextRole::Hint),
                 QStringLiteral("★ Core Product Range"));
        QCOMPARE(c.Text(QStringLiteral("BtnCADCompare"), TextRole::Hint),
                 QStringLiteral("CAD Compare products"));
        QCOMPARE(c.Text(QStringLiteral("BtnInsertBeforeInPartslistMulti")), QStringLiteral("Insert▲"));
        QCOMPARE(c.Text(QStringLiteral("BtnInsertAfterInPartslistMulti")), QStringLiteral("Insert▼"));
        QCOMPARE(c.Text(QStringLiteral("ButtonWhatsNew"), TextRole::Hint),
                 QStringLiteral("What's new in version 2026.12"));
        QCOMPARE(c.Text(QStringLiteral("CB_FullProductinformationTableLine")),
                 QStringLiteral("Complete information  [Table line]"));
        QCOMPARE(c.Text(QStringLiteral("RET_WordComplete")), QStringLiteral("Word [Table line]"));
        QCOMPARE(c.Text(QStringLiteral("OutlookCopyAll")),
                 QStringLiteral("Copy -> Outlook [Complete information]"));
        QCOMPARE(c.Text(QStringLiteral("IEDataSheet")), QStringLiteral("Data sheet -> Internet Explorer"));
        QCOMPARE(c.Text(QStringLiteral("QRCopyCAD")), QStringLiteral("QR CAD"));
        QCOMPARE(c.Text(QStringLiteral("CopySearch")), QStringLiteral("Search -> Copy"));
        // The data sheet entry stays a bare "Copy Link", while the photo entry names its subject
        // first, so the two do not follow one pattern.
        QCOMPARE(c.Text(QStringLiteral("CopyLinkDataSheet")), QStringLiteral("Copy Link"));
        QCOMPARE(c.Text(QStringLiteral("CopyLinkPhoto")), QStringLiteral("Photo -> Copy Link"));
        // Hints of controls with a context menu get a second line after CR LF. The same ending,
        // line break included, is kept in MoreHintSuffix, which is checked further down.
        QCOMPARE(c.Text(QStringLiteral("Image_SI0"), TextRole::Hint),
                 QStringLiteral("Click to Zoom\r\nRight-click for more options"));
        QCOMPARE(c.Text(QStringLiteral("BtnDocumentation"), TextRole::Hint),
                 QStringLiteral("Documentation\r\nRight-click for more options"));
        QCOMPARE(c.Text(QStringLiteral("ImageFilterTypeON"), TextRole::Hint),
                 QStringLiteral("✖ Filter by Type"));
        QCOMPARE(c.Text(QStringLiteral("LOGO"), TextRole::Hint),
                 QStringLiteral("https://www.kavlo.example/gb/en"));
        // Column 4 keeps its own hint; the sort hints name the column's header.
        QCOMPARE(c.Text(QStringLiteral("ProductList.Column4"), TextRole::Hint),
                 QStringLiteral("Packaging Unit"));
        // Header and hint of one column are separate texts: the short PU above the column, the
        // full wording in the hint.
        QCOMPARE(c.Text(QStringLiteral("ProductList.Column4"), TextRole::Header), QStringLiteral("PU"));
        // Put together from a fixed sentence and the header of the column; column 14 uses another
        // sentence, "sort over all by".
        QCOMPARE(c.Text(QStringLiteral("ProductList.Column3"), TextRole::Hint),
                 QStringLiteral("Click here to sort by Designation"));
        QCOMPARE(c.Text(QStringLiteral("ProductList.Column14"), TextRole::Hint),
                 QStringLiteral("Click here to sort over all by Type"));
        // Cached fields and carriers.
        QCOMPARE(c.DocumentationCaption, QStringLiteral("Documentation"));
        // The blanks in this and the next field are compared as well, so they must survive the
        // building of the captions.
        QCOMPARE(c.ConfigureCaption, QStringLiteral(" Configure"));
        QCOMPARE(c.StrokeCaption, QStringLiteral(" Stroke length "));
        QCOMPARE(c.MoreHintSuffix, QStringLiteral("\r\nRight-click for more options"));
        QCOMPARE(c.UpToDateText, QStringLiteral("You are already running the latest version"));
        // Whatever the field's name suggests, it carries the text for phased-out products.
        QCOMPARE(c.LnkLabelEPLAN, QStringLiteral("Phased-out products"));
        QCOMPARE(c.Label02, QStringLiteral("New Name"));
        // The help keyword is a third text on the same control, independent of its caption and its
        // hint.
        QCOMPARE(c.Text(QStringLiteral("BtnAdd2BasketMulti"), TextRole::HelpKeyword),
                 QStringLiteral("in parts list"));
    }

    void otherTextsFeedIn() {
        // Filled by hand because Build takes no further outside texts. IsInternalUser keeps its
        // default.
        CaptionContext context;
        context.LanguageIndex = 10;
        context.OtherTexts.insert(QStringLiteral("BtnAdditionalSearchDocumentation"),
                                  QStringLiteral("Customer docs"));
        // A key with a role suffix feeds that role. The sort hint of column 5 then reads "sort by
        // Stock", so the hint is made from the header supplied here.
        context.OtherTexts.insert(QStringLiteral("ProductList.Column5:header"), QStringLiteral("Stock"));
        const MainCaptions c = BuildMainCaptions([](int i) { return Shipped().Entry(10, i); }, context);
        QCOMPARE(c.Text(QStringLiteral("Copy_AdditionalSearchLink")),
                 QStringLiteral("Customer docs -> Copy"));
        QCOMPARE(c.Text(QStringLiteral("ProductList.Column5"), TextRole::Hint),
                 QStringLiteral("Click here to sort by Stock"));
    }

    // Internal users see the link-target title; everybody else the online-shop title of the
    // language just applied (not the one before the switch).
    void shopLinkGroupBox() {
        // Compared with the table entries and not with literal texts, so the test checks which
        // entry is chosen and survives a change of wording. For an external user the group box and
        // the RB_OLS button share entry 74.
        QCOMPARE(Build(4, true).Text(QStringLiteral("TSettings.GroupBox_ShopLink")), Shipped().Entry(4, 73));
        QCOMPARE(Build(4, false).Text(QStringLiteral("TSettings.GroupBox_ShopLink")), Shipped().Entry(4, 74));
        QCOMPARE(Build(4, false).Text(QStringLiteral("TSettings.RB_OLS")), Shipped().Entry(4, 74));
    }

    // Covers three outcomes: an internal user may get contact details over two lines, an external
    // user gets the name of the country's company, and for some languages an internal user gets no
    // hint at all. For the contact details only the shape is checked, a line break and an at sign.
    void feedbackHint() {
        const QString spanishSupport = Build(21, true).Text(QStringLiteral("ButtonFeedback"), TextRole::Hint);
        QVERIFY(spanishSupport.contains(QLatin1String("\r\n")));
        QVERIFY(spanishSupport.contains(QLatin1String("@")));
        QCOMPARE(Build(21, false).Text(QStringLiteral("ButtonFeedback"), TextRole::Hint),
                 QStringLiteral("Contactar con Kavlo Chile"));
        QCOMPARE(Build(10, false).Text(QStringLiteral("ButtonFeedback"), TextRole::Hint),
                 QStringLiteral("Contact Kavlo United Kingdom"));
        // Has tells a missing text from an empty one, which Text alone would not make clear.
        QVERIFY(!Build(10, true).Has(QStringLiteral("ButtonFeedback"), TextRole::Hint));
    }

    void basketCaptions_data() {
        QTest::addColumn<int>("shop");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("caption");
        // Only the online shop adds the line about the right-click to the hint. With OSP and CPQ,
        // hint and caption are the same text with the target in brackets.
        QTest::newRow("online shop") << int(ShopTarget::Ols)
                                     << QStringLiteral("Add to Online Basket\r\nRight-click for more options")
                                     << QStringLiteral("Add to Online Basket");
        QTest::newRow("OSP") << int(ShopTarget::Osp) << QStringLiteral("Add to Online Basket (OSP)")
                             << QStringLiteral("Add to Online Basket (OSP)");
        QTest::newRow("CPQ") << int(ShopTarget::Cpq) << QStringLiteral("Add to Online Basket (CPQ)")
                             << QStringLiteral("Add to Online Basket (CPQ)");
    }
    void basketCaptions() {
        QFETCH(int, shop);
        QFETCH(QString, hint);
        QFETCH(QString, caption);
        const MainCaptions c = Build(10, true, ShopTarget(shop));
        QCOMPARE(c.Text(QStringLiteral("BtnAdd2Basket"), TextRole::Hint), hint);
        QCOMPARE(c.Text(QStringLiteral("BtnAdd2BasketMulti")), caption);
        QCOMPARE(c.Text(QStringLiteral("BtnAdd2Basket")), caption);
        // The hint of the multi-selection button and the caption of DMAdd2Basket do not name the
        // target: both stay the same in all three rows.
        QCOMPARE(c.Text(QStringLiteral("BtnAdd2BasketMulti"), TextRole::Hint),
                 QStringLiteral("Add to Online Basket"));
        QCOMPARE(c.Text(QStringLiteral("DMAdd2Basket")), QStringLiteral("Add to Online Basket"));
    }

    void kelmoraCaptionWithButtonTexts() {
        // Without button texts the caption is left out altogether and not set to an empty text, so
        // a caller has to ask with Has.
        QVERIFY(!Build(10, true).Has(QStringLiteral("ButtonAdd2Kelmora")));
        QCOMPARE(Build(10, true, ShopTarget::Ols, true).Text(QStringLiteral("ButtonAdd2Kelmora")),
                 QStringLiteral("Kelmora"));
    }
};

// Supplies main() and runs the private slots; basketCaptions runs once for each row added by
// basketCaptions_data.
QTEST_MAIN(TestMainCaptions)
#include "tst_main_captions.moc"
