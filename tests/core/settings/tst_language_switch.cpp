#include "core/platform/keyboard_names.h"
#include "core/settings/language_switch.h"
#include "core/settings/menu_shortcut_texts.h"
#include "core/settings/product_designations.h"
#include "core/settings/program_strings.h"
#include "core/settings/settings_store.h"
#include "support/test_support.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QTest>

using namespace zembrix;

namespace {

const ProgramStringTable& Shipped() {
    static const ProgramStringTable table = ProgramStringTable::FromResource();
    return table;
}

// Designations of three product groups in 31 columns: "g<row>-c<column>", English (column 6)
// "English <row>"; group 3 is unknown.
ProductDesignations Designations() {
    const QStringList ids = {QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("A7X")};
    QStringList strings;
    for (int column = 1; column <= 31; ++column)
        for (int row = 0; row < ids.size(); ++row)
            strings << (column == 6 ? QStringLiteral("English %1").arg(row)
                                    : QStringLiteral("g%1-c%2").arg(row).arg(column));
    return ProductDesignations(ids, strings);
}

struct Row {
    QString Kind, Status, GroupId, Designation, English;
};

class RecordingView final : public LanguageView {
public:
    QStringList* log;
    explicit RecordingView(QStringList* l) : log(l) {}
    void LeaveMultiSelection() override { *log << QStringLiteral("leave multi-selection"); }
    void ShowCaptions(const MainCaptions& c) override {
        *log << QStringLiteral("captions ") + c.Text(QStringLiteral("LabelSearchFor"));
    }
    void SetWritingDirection(bool ltr) override {
        *log << QStringLiteral("direction %1").arg(ltr ? "ltr" : "rtl");
    }
    void ShowBrowserButton(int image) override { *log << QStringLiteral("browser %1").arg(image); }
};

class FixedKeyboard final : public KeyboardNames {
public:
    QString name;
    QString CtrlKeyName() const override { return name; }
};

} // namespace

class TestLanguageSwitch : public QObject {
    Q_OBJECT

    LanguageSwitchHooks Recording(QStringList& log) {
        LanguageSwitchHooks hooks;
        hooks.ShowProductDetails = [&log](bool all) { log << QStringLiteral("details %1").arg(all); };
        hooks.SetFMenuCaptions = [&log] { log << QStringLiteral("F-key captions"); };
        hooks.RelabelResultRows = [&log](int column) { log << QStringLiteral("rows %1").arg(column); };
        hooks.RelabelProductTree = [&log](int column, const QString& phasedOut) {
            log << QStringLiteral("tree %1 %2").arg(column).arg(phasedOut);
        };
        hooks.FocusResultList = [&log] { log << QStringLiteral("focus"); };
        hooks.RefreshPartsListCaptions = [&log] { log << QStringLiteral("parts-list tabs"); };
        hooks.ApplyLanguageToOtherForms = [&log] { log << QStringLiteral("other forms"); };
        hooks.SetPartsListDirection = [&log](bool ltr) {
            log << QStringLiteral("parts-list direction %1").arg(ltr);
        };
        return hooks;
    }

private Q_SLOTS:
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
        QCOMPARE(state.Fields.LanguageIndex, 4);
        QCOMPARE(state.Fields.RegionIndex, 3);
        QCOMPARE(state.Captions.DocumentationCaption, QStringLiteral("Dokumentation"));
    }

    // While the window is being created nothing outside the main window is relabelled.
    void startingUpSkipsTheRelabelling() {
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
        RunLanguageSwitch(state, Shipped(), input, view, {});
        QCOMPARE(log.size(), 4);
    }

    void providersFeedTheCaptions() {
        QStringList log;
        RecordingView view(&log);
        LanguageSwitchHooks hooks;
        hooks.CurrentSettingsChoices = [] {
            SettingsDialogChoices c;
            c.Shop = ShopTarget::Cpq;
            c.CpqCaption = QStringLiteral("Quote");
            return c;
        };
        hooks.OtherCaptionTexts = [] {
            return QHash<QString, QString>{
                {QStringLiteral("BtnAdditionalSearchDocumentation"), QStringLiteral("Extra")}};
        };
        LanguageSwitchInput input;
        input.LanguageIndex = 10;
        LanguageState state;
        RunLanguageSwitch(state, Shipped(), input, view, hooks);
        QCOMPARE(state.Captions.Text(QStringLiteral("BtnAdd2BasketMulti")),
                 QStringLiteral("Add to Online Basket (Quote)"));
        QCOMPARE(state.Captions.Text(QStringLiteral("Copy_AdditionalSearchLink")),
                 QStringLiteral("Extra -> Copy"));
    }

    void settingsChoicesFromTheStore() {
        test::FakeSystemInfo system;
        SettingsStore store(system.settingsFilePath);
        QCOMPARE(ReadSettingsDialogChoices(store).Shop, ShopTarget::Ols);
        store.WriteBool(QStringLiteral("UseOSP"), true);
        store.WriteBool(QStringLiteral("ButtonsWithText"), true);
        store.WriteInteger(QStringLiteral("Browser"), 4);
        const SettingsDialogChoices c = ReadSettingsDialogChoices(store);
        QCOMPARE(c.Shop, ShopTarget::Osp);
        QVERIFY(c.ButtonsWithText);
        QCOMPARE(BrowserButtonImage(c.BrowserIndex), 7);
    }

    void designationLookup() {
        const ProductDesignations d = Designations();
        QCOMPARE(d.BlockLength(), 3);
        QCOMPARE(d.ForGroup(u"1002", 4), QStringLiteral("g1-c4"));
        QCOMPARE(d.ForGroup(u"a7x", 31), QStringLiteral("g2-c31")); // ids compare without regard to case
        QCOMPARE(d.ForGroup(u"9999", 4), QStringLiteral("XXX"));
        QCOMPARE(d.ForGroup(u"1001", 32), QStringLiteral("XXX"));
        QCOMPARE(d.TranslateEnglish(QStringLiteral("English 1"), 12), QStringLiteral("g1-c12"));
        QCOMPARE(d.TranslateEnglish(QStringLiteral("Not in the block"), 12),
                 QStringLiteral("Not in the block"));
        QCOMPARE(ProductDesignations().ForGroup(u"1001", 1), QStringLiteral("XXX"));
    }

    // A repeated English text translates by its first row.
    void firstEnglishMatchWins() {
        QStringList strings;
        for (int column = 1; column <= 31; ++column)
            strings << (column == 6 ? QStringLiteral("Same") : QStringLiteral("first-%1").arg(column))
                    << (column == 6 ? QStringLiteral("Same") : QStringLiteral("second-%1").arg(column));
        const ProductDesignations d({QStringLiteral("1"), QStringLiteral("2")}, strings);
        QCOMPARE(d.TranslateEnglish(QStringLiteral("Same"), 4), QStringLiteral("first-4"));
    }

    // Catalogue rows take their group's designation; phased-out rows translate their English
    // text at every switch; additional products keep their own designation, although their
    // group-id field holds accessory ids.
    void relabelRows() {
        std::vector<Row> rows = {
            {QString(), QStringLiteral("W"), QStringLiteral("1001"), QStringLiteral("old"), {}},
            {QStringLiteral("F"), QStringLiteral("A"), QStringLiteral("1002"), QStringLiteral("old"), {}},
            {QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("A7X"), QStringLiteral("old"), {}},
            {QString(), QStringLiteral("W"), QStringLiteral("4711"), QStringLiteral("old"), {}},
            {QString(), QStringLiteral("W"), QString(), QStringLiteral("kept"), {}},
            {QStringLiteral("O"), QStringLiteral("Y"), QString(), QStringLiteral("g0-c6"),
             QStringLiteral("English 0")},
            {QStringLiteral("O"), QStringLiteral("Y"), QString(), QStringLiteral("Valve, old"),
             QStringLiteral("Valve, old")},
            {QStringLiteral("A"),
             QStringLiteral("C"),
             QStringLiteral("1001,1002"),
             QStringLiteral("Customer valve"),
             {}},
            {QStringLiteral("A"),
             QStringLiteral("Z"),
             QStringLiteral("1001"),
             QStringLiteral("Customer cylinder"),
             {}},
        };
        const ProductDesignations d = Designations();
        for (int column : {4, 9, 4}) {
            RelabelDesignations(rows, d, column, [](const Row& r) { return r.English; });
            const QString c = QString::number(column);
            QCOMPARE(rows[0].Designation, QStringLiteral("g0-c") + c);
            QCOMPARE(rows[1].Designation, QStringLiteral("g1-c") + c);
            QCOMPARE(rows[2].Designation, QStringLiteral("g2-c") + c);
            QCOMPARE(rows[3].Designation, QStringLiteral("XXX"));
            QCOMPARE(rows[4].Designation, QStringLiteral("kept"));
            QCOMPARE(rows[5].Designation, QStringLiteral("g0-c") + c);
            QCOMPARE(rows[6].Designation, QStringLiteral("Valve, old"));
            QCOMPARE(rows[7].Designation, QStringLiteral("Customer valve"));
            QCOMPARE(rows[8].Designation, QStringLiteral("Customer cylinder"));
        }
        QCOMPARE(RelabelledDesignation(d, 6, u"O", u"Y", u"", QStringLiteral("English 2")),
                 std::optional<QString>(QStringLiteral("English 2")));
        QCOMPARE(RelabelledDesignation(d, 6, u"A", u"Z", u"1001", QStringLiteral("x")), std::nullopt);
    }

    // Menu shortcut texts name the Ctrl key as the keyboard does; only the Ctrl part changes.
    void shortcutTexts() {
        QCOMPARE(LocalizedShortCutText(QStringLiteral("Ctrl+Shift+F1"), QStringLiteral("Strg")),
                 QStringLiteral("Strg+Shift+F1"));
        QCOMPARE(LocalizedShortCutText(QStringLiteral("Shift+F1"), QStringLiteral("Strg")),
                 QStringLiteral("Shift+F1"));
        QCOMPARE(LocalizedShortCutText(QStringLiteral("Ctrl+C"), QString()), QStringLiteral("Ctrl+C"));
        QCOMPARE(CtrlKeyNameForLanguage(QStringLiteral("de")), QStringLiteral("Strg"));
        QCOMPARE(CtrlKeyNameForLanguage(QStringLiteral("en")), QStringLiteral("Ctrl"));

        const QKeySequence sequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1);
        FixedKeyboard keyboard;
        keyboard.name = QStringLiteral("Ctrl");
        QVERIFY(!InstallShortcutKeyNames(*QCoreApplication::instance(), keyboard)); // nothing to change
        QCOMPARE(sequence.toString(QKeySequence::NativeText), QStringLiteral("Ctrl+Shift+F1"));
        keyboard.name = QStringLiteral("Strg");
        ShortcutKeyNameTranslator* translator =
            InstallShortcutKeyNames(*QCoreApplication::instance(), keyboard);
        QVERIFY(translator);
        QCOMPARE(sequence.toString(QKeySequence::NativeText), QStringLiteral("Strg+Shift+F1"));
        QCOMPARE(QKeySequence(Qt::ALT | Qt::Key_S).toString(QKeySequence::NativeText),
                 QStringLiteral("Alt+S"));
        QCOMPARE(sequence.toString(QKeySequence::PortableText),
                 QStringLiteral("Ctrl+Shift+F1")); // stored texts stay English
        QCoreApplication::removeTranslator(translator);
        delete translator;
        QCOMPARE(sequence.toString(QKeySequence::NativeText), QStringLiteral("Ctrl+Shift+F1"));
    }
};

QTEST_MAIN(TestLanguageSwitch)
#include "tst_language_switch.moc"
