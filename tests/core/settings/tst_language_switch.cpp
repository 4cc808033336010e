/*
 * Tests the complete language change, from the chosen index to the calls on the view and the
 * hooks, and the naming of the Ctrl key in shortcut texts. A recording view and recording hooks
 * append to one shared string list, so a single comparison pins both what was called and in which
 * order. RunLanguageSwitch runs against the table loaded from the program's resource;
 * ComputeLanguageState is used where only the computed result matters. The shortcut test installs
 * a translator in the application object and has to take it out again, because that state outlives
 * the test slot.
 */
#include "core/platform/keyboard_names.h"
#include "core/settings/language_switch.h"
#include "core/settings/menu_shortcut_texts.h"
#include "core/settings/program_strings.h"
#include "core/settings/settings_store.h"
#include "support/test_support.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QTest>

using namespace zembrix;

namespace {

// Loaded on the first call and then shared by the tests here. The table is const, so no test can
// change the texts for another one.
const ProgramStringTable& Shipped() {
    static const ProgramStringTable table = ProgramStringTable::FromResource();
    return table;
}


// Turns each view call into one log line. The captions line carries only the text of
// LabelSearchFor, which is enough to tell whose captions arrived: Suchen for index 4, Search for
// index 35.
class RecordingView final : public LanguageView {
public:
    // Borrowed, not owned: the list must outlive the view. The tests hand the same list to
    // Recording, which is what interleaves view calls and hook calls.
    QStringList* log;
    explicit RecordingView(QStringList* l) : log(l) {}
    void LeaveMultiSelection() override { *log << QStringLiteral("leave multi-selection"); }
    void ShowCaptions(const MainCaptions& c) override {
        *log << QStringLiteral("captions ") + c.Text(QStringLiteral("LabelSearchFor"));
    }
    void SetWritingDirection(bool ltr) override {
        *log << QStringLiteral("direction %1").arg(ltr ? "ltr" : "rtl");
    }
    // Logs the image number, not the browser index from the settings: BrowserIndex 2 appears as
    // "browser 3".
    void ShowBrowserButton(int image) override { *log << QStringLiteral("browser %1").arg(image); }
};

// Supplies a Ctrl key name set by the test, so that the result does not depend on the keyboard
// layout of the machine running it.
class FixedKeyboard final : public KeyboardNames {
public:
    QString name;
    QString CtrlKeyName() const override { return name; }
};

} // namespace

class TestLanguageSwitch : public QObject {
    Q_OBJECT

    LanguageSwitchHooks Recording(QStringList& log) {
        // The lambdas hold the caller's list by reference, so the hooks must not be used after
        // that list is gone. Bool arguments are logged as 0 or 1.
        LanguageSwitchHooks hooks;
        hooks.ShowProductDetails = [&log](bool all) { log << QStringLiteral("details %1").arg(all); };
        hooks.SetFMenuCaptions = [&log] { log << QStringLiteral("F-key captions"); };
        hooks.RelabelResultRows = [&log](int column) { log << QStringLiteral("rows %1").arg(column); };
        // The text is filled in last, so a percent sign followed by a digit inside it is not taken
        // for a place marker.
        hooks.RelabelProductTree = [&log](int column, const QString& phasedOut) {
            log << QStringLiteral("tree %1 %2").arg(column).arg(phasedOut);
        };
        hooks.FocusResultList = [&log] { log << QStringLiteral("focus"); };
        hooks.RefreshPartsListCaptions = [&log] { log << QStringLiteral("parts-list tabs"); };
        hooks.ApplyLanguageToOtherForms = [&log] { log << QStringLiteral("other forms"); };
        hooks.SetPartsListDirection = [&log](bool ltr) {
            log << QStringLiteral("parts-list direction %1").arg(ltr);
        };
        // CurrentSettingsChoices and OtherCaptionTexts stay unset, so the choices placed in the
        // input are the ones that count.
        return hooks;
    }

private Q_SLOTS:
    // Pins the full order with every recording hook set. The product details are shown twice, once
    // before the rows are relabelled and once as the last step. Rows and tree receive different
    // columns, 4 and 3, so a mix-up of the two would show in the log.
    void sequenceAfterStartUp() {
        QStringList log;
        RecordingView view(&log);
        LanguageSwitchInput input;
        input.LanguageIndex = 4;
        input.Choices.BrowserIndex = 2;
        LanguageState state;
        RunLanguageSwitch(state, Shipped(), input, view, Recording(log));
        QCOMPARE(log, (QStringList{QStringLiteral("leave multi-selection"), QStringLiteral("captions Suchen"),
                                   QStringLiteral("F-key captions"), QStringLiteral("direction ltr"),
                                   QStringLiteral("details 0"), QStringLiteral("rows 4"),
                                   QStringLiteral("tree 3 Ausgelaufene Produkte"), QStringLiteral("focus"),
                                   QStringLiteral("parts-list tabs"), QStringLiteral("other forms"),
                                   QStringLiteral("parts-list direction 1"), QStringLiteral("browser 3"),
                                   QStringLiteral("details 0")}));
        // The same call also fills the state passed in, so the fields and captions can be read
        // from it afterwards.
        QCOMPARE(state.Fields.LanguageIndex, 4);
        QCOMPARE(state.Fields.RegionIndex, 3);
        QCOMPARE(state.Captions.DocumentationCaption, QStringLiteral("Dokumentation"));
    }

    // While the window is being created nothing outside the main window is relabelled.
    void startingUpSkipsTheRelabelling() {
        // The recording hooks are all set, so an entry that is absent was skipped by the switch
        // and not lost to an empty hook. Of the thirteen entries of the full run six remain, both
        // detail calls among them. Index 35 covers the right-to-left direction as well.
        QStringList log;
        RecordingView view(&log);
        LanguageSwitchInput input;
        input.LanguageIndex = 35;
        input.StartingUp = true;
        LanguageState state;
        RunLanguageSwitch(state, Shipped(), input, view, Recording(log));
        QCOMPARE(log, (QStringList{QStringLiteral("leave multi-selection"), QStringLiteral("captions Search"),
                                   QStringLiteral("direction rtl"), QStringLiteral("details 0"),
                                   QStringLiteral("browser 30"), QStringLiteral("details 0")}));
    }

    void emptyHooksAreSkipped() {
        QStringList log;
        RecordingView view(&log);
        LanguageSwitchInput input;
        input.LanguageIndex = 10;
        LanguageState state;
        // The empty braces pass a hooks object with no function set. The four entries left are the
        // view's own calls: multi-selection, captions, direction and browser button.
        RunLanguageSwitch(state, Shipped(), input, view, {});
        QCOMPARE(log.size(), 4);
    }

    void providersFeedTheCaptions() {
        QStringList log;
        RecordingView view(&log);
        LanguageSwitchHooks hooks;
        // The input's own choices are left alone here, so the basket target and its name can only
        // come from this provider. Quote ends up in the brackets of the caption in place of CPQ.
        hooks.CurrentSettingsChoices = [] {
            SettingsDialogChoices c;
            c.Shop = ShopTarget::Cpq;
            c.CpqCaption = QStringLiteral("Quote");
            return c;
        };
        hooks.OtherCaptionTexts = [] {
            // The key is the name of a control. Its text becomes the first half of another
            // control's caption, giving "Extra -> Copy".
            return QHash<QString, QString>{
                {QStringLiteral("BtnAdditionalSearchDocumentation"), QStringLiteral("Extra")}};
        };
        LanguageSwitchInput input;
        input.LanguageIndex = 10;
        input.IsInternalUser = true; // the user the basket target is chosen for
        LanguageState state;
        RunLanguageSwitch(state, Shipped(), input, view, hooks);
        QCOMPARE(state.Captions.Text(QStringLiteral("BtnAdd2BasketMulti")),
                 QStringLiteral("Add to Online Basket (Quote)"));
        QCOMPARE(state.Captions.Text(QStringLiteral("Copy_AdditionalSearchLink")),
                 QStringLiteral("Extra -> Copy"));
    }

    // The basket captions name the target the user's hand-overs go to: the chosen one for an
    // internal user; the public shop for any other user, whatever the profile holds.
    void basketTargetOfTheUser_data() {
        QTest::addColumn<bool>("internal");
        QTest::addColumn<int>("chosen");
        // The enum values travel through the data table as int and are cast back in the test.
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("caption");
        QTest::newRow("customer, CPQ")
            << false << int(ShopTarget::Cpq) << int(ShopTarget::Ols) << "Add to Online Basket";
        QTest::newRow("customer, OSP")
            << false << int(ShopTarget::Osp) << int(ShopTarget::Ols) << "Add to Online Basket";
        QTest::newRow("internal, CPQ")
            << true << int(ShopTarget::Cpq) << int(ShopTarget::Cpq) << "Add to Online Basket (CPQ)";
        QTest::newRow("internal, OSP")
            << true << int(ShopTarget::Osp) << int(ShopTarget::Osp) << "Add to Online Basket (OSP)";
    }
    void basketTargetOfTheUser() {
        QFETCH(bool, internal);
        QFETCH(int, chosen);
        QFETCH(int, target);
        QFETCH(QString, caption);
        LanguageSwitchInput input;
        input.LanguageIndex = 10;
        input.IsInternalUser = internal;
        input.Choices.Shop = ShopTarget(chosen);
        const LanguageState state = ComputeLanguageState(Shipped(), input);
        // The state holds the target in effect, not the one chosen: the row "customer, CPQ" goes
        // in with Cpq and comes out with Ols.
        QCOMPARE(int(state.Shop), target);
        QCOMPARE(state.Captions.Text(QStringLiteral("BtnAdd2BasketMulti")), caption);
    }

    void settingsChoicesFromTheStore() {
        test::FakeSystemInfo system;
        SettingsStore store(system.settingsFilePath);
        // Nothing has been written yet, so this is the default for a fresh profile.
        QCOMPARE(ReadSettingsDialogChoices(store).Shop, ShopTarget::Ols);
        store.WriteBool(QStringLiteral("UseOSP"), true);
        store.WriteBool(QStringLiteral("ButtonsWithText"), true);
        store.WriteInteger(QStringLiteral("Browser"), 4);
        const SettingsDialogChoices c = ReadSettingsDialogChoices(store);
        QCOMPARE(c.Shop, ShopTarget::Osp);
        QVERIFY(c.ButtonsWithText);
        // The image number is looked up, not counted on from the index: 4 gives 7 here, while 2
        // gives 3 in the sequence test.
        QCOMPARE(BrowserButtonImage(c.BrowserIndex), 7);
    }

    // Menu shortcut texts name the Ctrl key as the keyboard does; only the Ctrl part changes.
    void shortcutTexts() {
        QCOMPARE(LocalizedShortCutText(QStringLiteral("Ctrl+Shift+F1"), QStringLiteral("Strg")),
                 QStringLiteral("Strg+Shift+F1"));
        QCOMPARE(LocalizedShortCutText(QStringLiteral("Shift+F1"), QStringLiteral("Strg")),
                 QStringLiteral("Shift+F1"));
        // An empty key name leaves the text as it is instead of producing "+C".
        QCOMPARE(LocalizedShortCutText(QStringLiteral("Ctrl+C"), QString()), QStringLiteral("Ctrl+C"));
        QCOMPARE(CtrlKeyNameForLanguage(QStringLiteral("de")), QStringLiteral("Strg"));
        QCOMPARE(CtrlKeyNameForLanguage(QStringLiteral("en")), QStringLiteral("Ctrl"));

        // Built once and reused below: toString forms the text at each call, so the same object
        // shows whichever translator is installed at that moment.
        const QKeySequence sequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1);
        FixedKeyboard keyboard;
        keyboard.name = QStringLiteral("Ctrl");
        // When the keyboard already calls the key Ctrl, no translator is installed and the result
        // is null, so callers have to expect a null pointer.
        QVERIFY(!InstallShortcutKeyNames(*QCoreApplication::instance(), keyboard)); // nothing to change
        QCOMPARE(sequence.toString(QKeySequence::NativeText), QStringLiteral("Ctrl+Shift+F1"));
        keyboard.name = QStringLiteral("Strg");
        ShortcutKeyNameTranslator* translator =
            InstallShortcutKeyNames(*QCoreApplication::instance(), keyboard);
        QVERIFY(translator);
        QCOMPARE(sequence.toString(QKeySequence::NativeText), QStringLiteral("Strg+Shift+F1"));
        // A sequence without Ctrl shows that the translator leaves the other modifier names alone.
        QCOMPARE(QKeySequence(Qt::ALT | Qt::Key_S).toString(QKeySequence::NativeText),
                 QStringLiteral("Alt+S"));
        QCOMPARE(sequence.toString(QKeySequence::PortableText),
                 QStringLiteral("Ctrl+Shift+F1")); // stored texts stay English
        // The translator stays in effect for the whole application until it is removed. It is
        // taken out and deleted here, and the last check shows that the native text goes back to
        // Ctrl at once.
        QCoreApplication::removeTranslator(translator);
        delete translator;
        QCOMPARE(sequence.toString(QKeySequence::NativeText), QStringLiteral("Ctrl+Shift+F1"));
    }
};

// Supplies main() with the application object that QCoreApplication::instance() returns in the
// shortcut test. The moc file is included below because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(TestLanguageSwitch)
#include "tst_language_switch.moc"
