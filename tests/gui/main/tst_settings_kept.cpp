// The whole value table through the main window: a fresh profile's close writes every value the
// table says the close writes, and a profile holding a value other than the default in every
// row gets each back after a restart (a value the start did not read would be written back as
// its default or as the window's own state).
#include "core/customer/search_history.h"
#include "core/settings/token_protection.h"
#include "core/platform/user_identity.h"
#include "support/main_form_fixture.h"

#include <QGuiApplication>
#include <QSet>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;
using namespace Qt::StringLiterals;

namespace {

// Rows the close never writes, with the reason.
const QHash<QString, QString>& NotWrittenAtClose() {
    static const QHash<QString, QString> rows{
        // Written only while BtnOffline is visible, and the button is hidden by design.
        {QStringLiteral("UseOfflineConfigurator"), QStringLiteral("BtnOffline is hidden by design")},
        // Written while the parts list is integrated; this fixture floats it
        // (tst_main_window_first_use keeps the integrated height across a restart).
        {QStringLiteral("PanelPartsListHeight"), QStringLiteral("written while the parts list is integrated")},
    };
    return rows;
}

// The read-only rows of earlier versions' parts lists: never written.
QStringList LegacyNames() {
    QStringList names;
    for (const LegacyListInfo& info : LegacyListValueTable())
        names << LegacyListSettingName(info, 2, 0);
    return names;
}

bool WrittenAtClose(const SettingInfo& info) { return QString::fromLatin1(info.written).contains(u"close"); }

// The names a close writes for a row: every member of a family, the first history entry only
// (the session holds one).
QStringList NamesOf(const SettingInfo& info) {
    if (!info.IsFamily())
        return {SettingName(info)};
    const int last = QString::fromLatin1(info.name).startsWith(u"Hist") ? info.first : info.last;
    QStringList names;
    for (int n = info.first; n <= last; ++n)
        names << SettingName(info, n);
    return names;
}

QSet<QString> StoredNames(const QString& file) {
    QSet<QString> names;
    for (const SettingsStore::Entry& entry : SettingsStore::Parse(ReadFile(file)))
        names.insert(entry.name.toLower());
    return names;
}

// Nine additional-information columns, so that every column width is written, and customer keys,
// so that every export column is offered.
void WriteColumns(const QString& folder) {
    QVERIFY(WriteFile(folder + QStringLiteral("/AdditionalSearchkey.txt"),
                      "[Settings]\nAdditionalSearchDescription=Kept no.\n[Additional_SearchKey]\nK-1=100003\n"));
    for (int n = 1; n <= 9; ++n)
        QVERIFY(WriteFile(folder + QStringLiteral("/AdditionalInformation%1_Kept.txt").arg(n),
                          "[Settings]\nAdditionalInformationDescription=Column " + QByteArray::number(n) +
                              "\n[Additional_Information]\n100003=v" + QByteArray::number(n) + "\n"));
}

// The conditions of the rows written only sometimes: an internal user, the data-portal client
// installed (a token is then read and held), the columns shown.
struct KeptProfile {
    QTemporaryDir data;
    std::function<void(TMainForm&)> prepare;
    KeptProfile() {
        WriteColumns(data.path());
        prepare = [this](TMainForm& form) {
            auto& system = dynamic_cast<FakeSystemInfo&>(form.State().System);
            system.environment.insert(QStringLiteral("USERDOMAIN"), QLatin1String(MakerDomain));
            QVERIFY(WriteFile(system.programFolder + QStringLiteral("EplanDataPortal/EplanDataPortalAPI.exe"), "x"));
            QVERIFY(WriteFile(system.programFolder + QStringLiteral("AdditionalSettings.txt"),
                              "[Settings]\nFolderLocation=" + data.path().toUtf8() + "\n"));
        };
    }
};

// A value other than the table's default for each name (a radio group keeps one member at
// its default); names left out are said in `unseeded`.
struct Seed {
    QString name;
    SettingKind kind;
    QVariant value;
};

// Menu items that exclude each other: one member of each group is seeded checked (in `chosen`),
// these stay unchecked.
const QSet<QString>& OtherGroupMembers() {
    static const QSet<QString> members{
        // the ways to the front
        "mnu_bringtofront",
        // the clipboard copies after a clipboard hit (PR_Outlookfullinfo checked)
        "cb_partno", "cb_partnotype", "cb_partnotypedesignation", "cb_partnotypedesignationpu", "cb_type",
        "cb_typepartno", "cb_typepartnodesignation", "cb_designation", "cb_linedrawing", "cb_photo", "cb_symbol",
        "cb_fullproductinformation", "cb_fullproductinformationtableline", "pr_worddocument",
        "pr_outlookmailtableline",
        // the clipboard copies on Return (RET_OutlookTableline checked)
        "ret_partno", "ret_partnotype", "ret_partnotypedes", "ret_partnotypedespu", "ret_type", "ret_des",
        "ret_linedrawing", "ret_photo", "ret_symbol", "ret_complete", "ret_completetableline",
        "ret_wordcomplete", "ret_outlookcomplete"};
    return members;
}

QList<Seed> SeedsFor(const QStringList& names, const SettingsStore& fresh, QStringList& unseeded) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QHash<QString, QVariant> chosen{
        {"windowpositionleft", area.left() + 37},
        {"windowpositiontop", area.top() + 29},
        {"windowwidth", area.width() * 2 / 3 + 1},
        {"windowheight", area.height() * 2 / 3 + 1},
        {"treewidth", 211},
        {"panelsubtop", 201},
        {"zoomfactor", 14},
        {"window3dpreviewleft", area.left() + 333},
        {"window3dpreviewtop", area.top() + 22},
        {"window3dpreviewwidth", 401},
        {"window3dpreviewheight", 402},
        {"lastid1", "ALPH-10"},
        {"lastid2", "SECOND-2"},
        {"lastx", "25"},
        {"lastpartno", "100003"},
        {"maxhistoryitems", 12},
        {"histpartno_0", "100002"},
        {"histtype_0", "ID-ONE\u23F9ID-TWO"}, // ident 1 ⏹ ident 2, as the history makes it
        {"histid1_0", "ID-ONE"},
        {"histid2_0", "ID-TWO"},
        {"histtimestamp_0", "07:41"},
        {"editcustno", "4711001"},
        {"overwritelanguage2018_03", true},
        {"overwritelanguageindex", 8},
        {"productrange", 2},
        {"useols", false},
        {"useosp", true},
        {"pl_none", true},
        {"pl_integrated", false},
        {"maxphotowidth", 310},
        {"browser", 1},
        {"outdatedproducts", false},
        {"clpbrdleft", area.left() + 50},
        {"clpbrdtop", area.top() + 60},
        {"clpbrdwidth", 701}, // above the parts-list window's own minimum width
        {"clpbrdheight", 351},
        {"tabindex", 1},
        {"addlinklanguageitemindex1", 7},
        {"addlinklanguageitemindex2", 8},
        {"addlinklanguageitemindex3", 11},
        {"addlinklanguageitemindex4", 12},
        {"export_path", "/seeded/export"},
        {"guid", "0ABCDEF1"},
        {"mnu_bringtofrontnotfocused", true},
        {"pr_outlookfullinfo", true},
        {"ret_outlooktableline", true},
    };
    const QHash<QString, QString> skipped{
        {"exepath", "never read: the program folder, for outside readers"},
        {"eplanpat", "seeded as a protected token below"},
    };
    QList<Seed> seeds;
    for (const QString& name : names) {
        const QString key = name.toLower();
        const SettingInfo* info = FindSetting(name);
        if (skipped.contains(key)) {
            unseeded << name;
            continue;
        }
        // The lists as the fresh close wrote them (the lists' own round trip is the parts-list
        // working-state test's).
        if (key.startsWith(u"partsliststream")) {
            seeds.append({name, info->kind, fresh.ReadBinary(name)});
            continue;
        }
        // The seeded profile has none of the fresh profile's list files: its lists come from
        // the streams.
        if (key.startsWith(u"partslistinfile")) {
            seeds.append({name, info->kind, false});
            continue;
        }
        if (chosen.contains(key)) {
            seeds.append({name, info->kind, chosen.value(key)});
            continue;
        }
        // The other members of the radio groups stay unchecked.
        if (key.startsWith(u"pl_") || key == u"usecpq" || OtherGroupMembers().contains(key)) {
            seeds.append({name, info->kind, false});
            continue;
        }
        const int n = name.mid(QString::fromLatin1(info->name).indexOf(u'#')).toInt();
        if (key.startsWith(u"colpos") || key.startsWith(u"sortexp")) {
            // The order the fresh close wrote, with two neighbours swapped.
            const QString prefix = name.left(name.size() - QString::number(n).size());
            const int swapped = n == 2 ? 3 : n == 3 ? 2 : n;
            seeds.append({name, info->kind, fresh.ReadInteger(prefix + QString::number(swapped), n)});
            continue;
        }
        if (key.startsWith(u"partslist")) {
            seeds.append({name, info->kind, QStringLiteral("Seeded list %1").arg(n)});
            continue;
        }
        if (info->kind == SettingKind::B && info->defaultValue) {
            seeds.append({name, info->kind, QByteArray(info->defaultValue) != "1"});
            continue;
        }
        if (info->kind == SettingKind::I && QByteArray(info->name).startsWith("F#L")) {
            static const int tags[] = {1, 2, 11, 13};
            seeds.append({name, info->kind, tags[n % 4]});
            continue;
        }
        if (info->kind == SettingKind::I && info->defaultValue) {
            seeds.append({name, info->kind, QByteArray(info->defaultValue).toInt() + 1});
            continue;
        }
        unseeded << name;
    }
    return seeds;
}

void WriteSeed(SettingsStore& store, const Seed& seed) {
    switch (seed.kind) {
    case SettingKind::B:
        store.WriteBool(seed.name, seed.value.toBool());
        break;
    case SettingKind::I:
        store.WriteInteger(seed.name, seed.value.toInt());
        break;
    case SettingKind::BIN:
        store.WriteBinary(seed.name, seed.value.toByteArray());
        break;
    default:
        store.WriteString(seed.name, seed.value.toString());
        break;
    }
}

QVariant ReadBack(const SettingsStore& store, const Seed& seed) {
    switch (seed.kind) {
    case SettingKind::B:
        return store.ReadBool(seed.name, !seed.value.toBool());
    case SettingKind::I:
        return store.ReadInteger(seed.name, seed.value.toInt() - 1);
    case SettingKind::BIN:
        return store.ReadBinary(seed.name);
    default:
        return store.ReadString(seed.name, QStringLiteral("(missing)"));
    }
}

} // namespace

class TestSettingsKept : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholeValueTable() {
        // The fresh half.
        KeptProfile profile;
        QStringList expected;
        for (const SettingInfo& info : SettingsValueTable())
            if (WrittenAtClose(info) && !NotWrittenAtClose().contains(QString::fromLatin1(info.name)))
                expected << NamesOf(info);
        QString freshFile;
        {
            StartedMainForm started({}, profile.prepare);
            QVERIFY2(started.Start(), qPrintable(started.errors.join(u'\n')));
            // A token held and one history entry.
            started.State().EplanToken = QStringLiteral("session-token");
            started.State().Customer.HistoryList.AddHistoryItem(QStringLiteral("100001"), QStringLiteral("ALPH"),
                                                                QString(), QString(), QStringLiteral("09:00"));
            started.form->close();
            QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'\n')));
            freshFile = started.system.SettingsFilePath();
            const QSet<QString> stored = StoredNames(freshFile);
            QStringList missing;
            for (const QString& name : expected)
                if (!stored.contains(name.toLower()))
                    missing << name;
            QVERIFY2(missing.isEmpty(), qPrintable(u"not written at close: "_s + missing.join(u", ")));
            QStringList legacy;
            for (const QString& name : LegacyNames())
                if (stored.contains(name.toLower()))
                    legacy << name;
            QVERIFY2(legacy.isEmpty(), qPrintable(u"legacy rows written: "_s + legacy.join(u", ")));
            for (const QString& name : NotWrittenAtClose().keys())
                QVERIFY2(!stored.contains(name.toLower()), qPrintable(name + u" is written now: list it as written"_s));

            // The restart half, on the same conditions.
            const SettingsStore fresh(freshFile);
            QStringList unseeded;
            const QList<Seed> seeds = SeedsFor(expected, fresh, unseeded);
            // Not seeded: the program folder (never read) and the token (seeded protected below).
            unseeded.sort();
            QCOMPARE(unseeded, QStringList({"EPlanPAT", "ExePath"}));
            StartedMainForm seeded(
                [&seeds](SettingsStore& store) {
                    for (const Seed& seed : seeds)
                        WriteSeed(store, seed);
                    WriteStoredToken(store, QStringLiteral("seeded-token"));
                },
                profile.prepare);
            QVERIFY2(seeded.Start(), qPrintable(seeded.errors.join(u'\n')));
            QCOMPARE(seeded.State().EplanToken, QStringLiteral("seeded-token"));
            seeded.form->close();
            QVERIFY2(seeded.errors.isEmpty(), qPrintable(seeded.errors.join(u'\n')));
            const SettingsStore after(seeded.system.SettingsFilePath());
            QStringList offenders;
            for (const Seed& seed : seeds) {
                // The lists are seeded only so that the stored form is consistent (a close may move
                // them into their own files); their round trip is the parts-list working-state
                // test's.
                if (seed.kind == SettingKind::BIN || seed.name.startsWith(u"PartsListInFile"))
                    continue;
                // The last ident codes are read for the start's search; the start then shows the
                // focused row, whose codes the close writes.
                if (seed.name == u"LastID1" || seed.name == u"LastID2")
                    continue;
                const QVariant back = ReadBack(after, seed);
                if (back != seed.value)
                    offenders << seed.name + u'=' + back.toString() + u" (seeded "_s + seed.value.toString() + u')';
            }
            QVERIFY2(offenders.isEmpty(), qPrintable(u"not read back: "_s + offenders.join(u", ")));
            QCOMPARE(ReadStoredToken(after), QStringLiteral("seeded-token"));
        }
    }
};

QTEST_MAIN(TestSettingsKept)
#include "tst_settings_kept.moc"
