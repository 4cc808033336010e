/*
 * Runs the settings dialog's value logic without opening a dialog: visibility rules, range
 * correction on reading, and the round trip through a settings file. Most cases write settings
 * into a store at one shared path, let ReadSettingsValues turn them into a TSettingsValues, and
 * compare fields with what the data row or the test body expects. Context supplies the
 * language-dependent fallbacks that the store cannot know. The file at that path is removed before
 * each case, so a test has to build the state it reads.
 */
#include "core/settings/settings_dialog_values.h"
#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;

class TestSettingsDialogValues : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString StorePath() const { return dir.filePath(QStringLiteral("settings.ini")); }
    // The language count of 67 makes 66 the highest valid index, and 4 is what an invalid index
    // falls back to. The user kind is not set here, so a test that needs an internal user sets it
    // on its own copy.
    static TSettingsContext Context() {
        TSettingsContext c;
        c.DefaultProductRange = 3;
        c.LanguageIndex = 4;
        c.LanguageCount = 67;
        return c;
    }

private Q_SLOTS:
    // Qt Test calls this before each data row as well as before each plain test. A missing file is
    // no failure, because the result of the removal is ignored.
    void init() { QFile::remove(StorePath()); }

    void layout_data() {
        QTest::addColumn<bool>("internal");
        QTest::addColumn<bool>("basket");
        QTest::addColumn<bool>("shop");
        QTest::addColumn<bool>("vrq");
        QTest::newRow("external") << false << true << false << false;
        QTest::newRow("external, no basket") << false << false << false << false;
        // The shop link needs both an internal user and a basket, while the VRQ copy option
        // follows the internal user alone. That is why the next row loses the first and keeps the
        // second.
        QTest::newRow("internal") << true << true << true << true;
        QTest::newRow("internal, no basket") << true << false << false << true;
    }
    void layout() {
        QFETCH(bool, internal);
        QFETCH(bool, basket);
        const TSettingsLayout l = ComputeSettingsLayout(internal, basket);
        QTEST(l.ShopLinkVisible, "shop");
        QTEST(l.VrqCopyVisible, "vrq");
    }

    // What a damaged or hand-edited file holds is brought into the controls' ranges.
    void readBringsValuesIntoRange_data() {
        QTest::addColumn<int>("history");
        QTest::addColumn<int>("photo");
        QTest::addColumn<int>("browser");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("wantHistory");
        QTest::addColumn<int>("wantPhoto");
        QTest::addColumn<int>("wantBrowser");
        QTest::addColumn<int>("wantLanguage");
        QTest::newRow("in range") << 99 << 750 << 4 << 66 << 99 << 750 << 4 << 66;
        // History and photo width are clamped to the nearest limit, 500 to 99 and 9999 to 750.
        // Browser and language are choices from a list, so one past the end is not clamped to the
        // last entry: browser 5 becomes 0 and language 67 becomes the context's 4.
        QTest::newRow("too high") << 500 << 9999 << 5 << 67 << 99 << 750 << 0 << 4;
        QTest::newRow("too low") << -3 << 5 << -1 << -1 << 0 << 100 << 0 << 4;
        // A width between two steps goes down: 337 gives 330, where rounding to the nearest ten
        // would give 340.
        QTest::newRow("off the step") << 7 << 337 << 1 << 0 << 7 << 330 << 1 << 0;
    }
    void readBringsValuesIntoRange() {
        SettingsStore store(StorePath());
        QFETCH(int, history);
        QFETCH(int, photo);
        QFETCH(int, browser);
        QFETCH(int, language);
        WriteSetting(store, Setting::MaxHistoryItems, history);
        WriteSetting(store, Setting::MaxPhotoWidth, photo);
        WriteSetting(store, Setting::Browser, browser);
        WriteSetting(store, Setting::OverwriteLanguage2018_03, true);
        WriteSetting(store, Setting::OverwriteLanguageIndex, language);
        // Nothing is saved before this read, so the values come from what the store holds in
        // memory.
        const TSettingsValues v = ReadSettingsValues(store, Context());
        QTEST(v.MaxHistoryItems, "wantHistory");
        QTEST(v.MaxPhotoWidth, "wantPhoto");
        QTEST(v.Browser, "wantBrowser");
        QTEST(v.OverwriteLanguageIndex, "wantLanguage");
    }

    // The placement is kept as six separate flags, so a file can hold none or several of them.
    // With none set the result is Integrated, and with both NONE and LEFT set, LEFT wins.
    void placementOfDamagedFile() {
        SettingsStore store(StorePath());
        // The flags are stored as false instead of being left out, so that no default for a
        // missing flag can decide the result.
        for (SettingKey<bool> key : {Setting::PL_TOP, Setting::PL_BOTTOM, Setting::PL_LEFT, Setting::PL_RIGHT,
                                     Setting::PL_NONE, Setting::PL_INTEGRATED})
            WriteSetting(store, key, false);
        QCOMPARE(ReadSettingsValues(store, Context()).Placement, PartsListPlacement::Integrated);
        WriteSetting(store, Setting::PL_NONE, true);
        WriteSetting(store, Setting::PL_LEFT, true);
        QCOMPARE(ReadSettingsValues(store, Context()).Placement, PartsListPlacement::Left);
    }

    void defaultsOfAFreshStore() {
        SettingsStore store(StorePath());
        TSettingsContext c = Context();
        c.IsInternalUser = true;
        const TSettingsValues v = ReadSettingsValues(store, c);
        QCOMPARE(v.ProductRange, 3); // the language's range
        QCOMPARE(v.OverwriteLanguageIndex, 4);
        QVERIFY(v.OutdatedProducts);
        QVERIFY(v.LiveIdSearch);
        QCOMPARE(v.Placement, PartsListPlacement::Integrated);
        QCOMPARE(v.Shop, ShopTarget::Ols);
    }

    // Every option survives the file: one placement and one basket target are set.
    void writtenValuesSurviveTheFile() {
        TSettingsValues v;
        v.MatchCode = true;
        v.LiveIdSearch = false;
        v.ProductRange = 8;
        v.OverwriteLanguage = true;
        v.OverwriteLanguageIndex = 12;
        v.Shop = ShopTarget::Cpq;
        v.Placement = PartsListPlacement::Right;
        v.OutdatedProducts = true;
        v.StayOnTop = true;
        v.ButtonsWithText = true;
        v.VRQ_Copy = true;
        v.MaxHistoryItems = 42;
        v.MaxPhotoWidth = 480;
        v.Browser = 3;
        {
            SettingsStore store(StorePath());
            // Seeds a placement and a basket target that differ from those in v.
            // WriteSettingsValues has to clear them; otherwise the file would hold two placements
            // and two targets at once.
            WriteSetting(store, Setting::PL_INTEGRATED, true);
            WriteSetting(store, Setting::UseOLS, true);
            WriteSettingsValues(store, v);
            QVERIFY(store.Save());
        }
        // The writing store is gone by now, so this one can get its values only from the file.
        const SettingsStore store(StorePath());
        TSettingsContext internal = Context();
        internal.IsInternalUser = true; // the user the basket target is chosen for
        QCOMPARE(ReadSettingsValues(store, internal), v);
        // Any other user's dialog shows the public shop, where that user's hand-overs go.
        QCOMPARE(ReadSettingsValues(store, Context()).Shop, ShopTarget::Ols);
        QVERIFY(!ReadSetting(store, Setting::PL_INTEGRATED));
        QVERIFY(!ReadSetting(store, Setting::UseOLS));
        // The fallback 0 differs from the expected 8, which shows that the range was really
        // stored.
        QCOMPARE(ReadSettingOr(store, Setting::ProductRange, 0), 8);
    }

    // With the override off the current language 4 stays, whatever index is chosen. With it on, 12
    // is taken, but a negative index counts as no choice and keeps 4.
    void languageAfterTheDialog() {
        QCOMPARE(LanguageAfterSettings(false, 12, 4), 4);
        QCOMPARE(LanguageAfterSettings(true, 12, 4), 12);
        QCOMPARE(LanguageAfterSettings(true, -1, 4), 4);
    }
};

QTEST_GUILESS_MAIN(TestSettingsDialogValues)
#include "tst_settings_dialog_values.moc"
