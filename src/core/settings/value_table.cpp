/*
 * Turns the compile-time table of settings into names, defaults and typed reads and writes on a
 * SettingsStore. A key gives its table row, SettingName turns the row and an optional family
 * number into the stored name, and the ByKind templates pick the store call from the key's C++
 * type. FindSetting goes the other way, from a stored name back to its row. The line-by-line parts
 * lists have their own table and name builder but share the same parsing and read dispatch. The
 * functions at the end add rules that a fixed default cannot express, such as remapped numbers or
 * a generated id. Nothing here keeps state; it all lives in the store passed in.
 */
#include "core/settings/value_table.h"

#include "core/settings/settings_store.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <type_traits>

namespace zembrix {

namespace {

bool MatchesFamily(const SettingInfo& info, QStringView name) {
    const QString pattern = QString::fromLatin1(info.name);
    const qsizetype hash = pattern.indexOf(u'#');
    if (hash < 0)
        return name.compare(pattern, Qt::CaseInsensitive) == 0;
    const QStringView prefix = QStringView(pattern).left(hash);
    const QStringView suffix = QStringView(pattern).mid(hash + 1);
    // The name must be longer than prefix and suffix together, so at least one character is left
    // for the number and the two cannot overlap. For "F#L", "F12L" leaves "12" while "FL" is
    // refused.
    if (name.size() <= prefix.size() + suffix.size() || !name.startsWith(prefix, Qt::CaseInsensitive) ||
        !name.endsWith(suffix, Qt::CaseInsensitive))
        return false;
    const QStringView digits = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
    bool ok = false;
    const int n = digits.toInt(&ok);
    // Comparing with the number printed again admits only its plain form: "ColPos5" matches,
    // "ColPos05" and "ColPos+5" do not. So each member has one spelling, apart from letter case.
    return ok && digits == QString::number(n) && n >= info.first && n <= info.last;
}

} // namespace

std::span<const SettingInfo> SettingsValueTable() {
    return SettingsTable;
}

// The first matching row wins, so rows that share a pattern must keep their ranges apart.
// "MulitSelect7" fails the row for 1 to 5 and is found in the one for 6 to 16. The pointer refers
// to the static table and stays valid.
const SettingInfo* FindSetting(QStringView name) {
    for (const SettingInfo& info : SettingsTable)
        if (MatchesFamily(info, name))
            return &info;
    return nullptr;
}

QString SettingName(const SettingInfo& info, int n) {
    QString name = QString::fromLatin1(info.name);
    if (info.IsFamily()) {
        // The declared default of -1 lies outside every family's range, so leaving out the number
        // of a family trips this assertion. For a single value the number is ignored.
        Q_ASSERT(n >= info.first && n <= info.last);
        name.replace(u'#', QString::number(n));
    }
    return name;
}

namespace {

// A bool default is parsed as a number, so the table must write "1" or "0"; a word such as "true"
// would parse as 0 and give false. Empty text gives 0 for the numeric kinds.
template <typename T> T ParseDefault(const char* text) {
    const QString value = QString::fromUtf8(text);
    if constexpr (std::is_same_v<T, bool>)
        return value.toInt() != 0;
    else if constexpr (std::is_same_v<T, int>)
        return value.toInt();
    else if constexpr (std::is_same_v<T, double>)
        return value.toDouble();
    else if constexpr (std::is_same_v<T, QByteArray>)
        return value.toUtf8();
    else
        return value;
}

// The type double stands for the date kind and goes through ReadDate. ReadBinary takes no default,
// so presence is checked first and the default is used only when the name is absent.
template <typename T> T ReadByKind(const SettingsStore& store, const QString& name, const T& defaultValue) {
    if constexpr (std::is_same_v<T, bool>)
        return store.ReadBool(name, defaultValue);
    else if constexpr (std::is_same_v<T, int>)
        return store.ReadInteger(name, defaultValue);
    else if constexpr (std::is_same_v<T, double>)
        return store.ReadDate(name, defaultValue);
    else if constexpr (std::is_same_v<T, QByteArray>)
        return store.Contains(name) ? store.ReadBinary(name) : defaultValue;
    else
        return store.ReadString(name, defaultValue);
}

template <typename T> void WriteByKind(SettingsStore& store, const QString& name, const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        store.WriteBool(name, value);
    else if constexpr (std::is_same_v<T, int>)
        store.WriteInteger(name, value);
    else if constexpr (std::is_same_v<T, double>)
        store.WriteDate(name, value);
    else if constexpr (std::is_same_v<T, QByteArray>)
        store.WriteBinary(name, value);
    else
        store.WriteString(name, value);
}

template <typename T>
bool WriteNowByKind(SettingsStore& store, const QString& name, const T& value, QString* error) {
    if constexpr (std::is_same_v<T, int>)
        return store.WriteIntegerNow(name, value, error);
    else if constexpr (std::is_same_v<T, double>)
        return store.WriteDateNow(name, value, error);
    else if constexpr (std::is_same_v<T, QString>)
        return store.WriteStringNow(name, value, error);
    else if constexpr (std::is_same_v<T, bool>)
        return store.WriteBoolNow(name, value, error);
    else
        return store.WriteBinaryNow(name, value, error);
}

} // namespace

template <typename T> T SettingDefault(SettingKey<T> key) {
    Q_ASSERT(key.Info().defaultValue);
    // With assertions compiled out, a row without a default falls back to empty text, which gives
    // false, 0 or an empty value instead of passing a null pointer on.
    return ParseDefault<T>(key.Info().defaultValue ? key.Info().defaultValue : "");
}

template <typename T> T ReadSetting(const SettingsStore& store, SettingKey<T> key) {
    Q_ASSERT(!key.Info().IsFamily());
    // The default is worked out before the store is asked, so a key whose table default is nullptr
    // trips the assertion in SettingDefault even when a value is stored. Such keys need
    // ReadSettingOr.
    return ReadByKind<T>(store, SettingName(key.Info()), SettingDefault(key));
}

template <typename T> T ReadSetting(const SettingsStore& store, SettingKey<T> key, int n) {
    return ReadByKind<T>(store, SettingName(key.Info(), n), SettingDefault(key));
}

template <typename T> T ReadSettingOr(const SettingsStore& store, SettingKey<T> key, const T& defaultValue) {
    return ReadByKind<T>(store, SettingName(key.Info()), defaultValue);
}

template <typename T>
T ReadSettingOr(const SettingsStore& store, SettingKey<T> key, int n, const T& defaultValue) {
    return ReadByKind<T>(store, SettingName(key.Info(), n), defaultValue);
}

template <typename T> void WriteSetting(SettingsStore& store, SettingKey<T> key, const T& value) {
    WriteByKind<T>(store, SettingName(key.Info()), value);
}

template <typename T> void WriteSetting(SettingsStore& store, SettingKey<T> key, int n, const T& value) {
    WriteByKind<T>(store, SettingName(key.Info(), n), value);
}

template <typename T>
bool WriteSettingNow(SettingsStore& store, SettingKey<T> key, const T& value, QString* error) {
    return WriteNowByKind<T>(store, SettingName(key.Info()), value, error);
}

template <typename T>
bool WriteSettingNow(SettingsStore& store, SettingKey<T> key, int n, const T& value, QString* error) {
    return WriteNowByKind<T>(store, SettingName(key.Info(), n), value, error);
}

// The template bodies are visible only in this source file, so other files can link only against
// the types instantiated here. A new kind with a new C++ type needs its own line below as well as
// branches in the ByKind helpers.
#define ZEMBRIX_SETTING_INSTANCES(T)                                                                         \
    template T SettingDefault(SettingKey<T>);                                                                \
    template T ReadSetting(const SettingsStore&, SettingKey<T>);                                             \
    template T ReadSetting(const SettingsStore&, SettingKey<T>, int);                                        \
    template T ReadSettingOr(const SettingsStore&, SettingKey<T>, const T&);                                 \
    template T ReadSettingOr(const SettingsStore&, SettingKey<T>, int, const T&);                            \
    template void WriteSetting(SettingsStore&, SettingKey<T>, const T&);                                     \
    template void WriteSetting(SettingsStore&, SettingKey<T>, int, const T&);                                \
    template bool WriteSettingNow(SettingsStore&, SettingKey<T>, const T&, QString*);                        \
    template bool WriteSettingNow(SettingsStore&, SettingKey<T>, int, const T&, QString*);
ZEMBRIX_SETTING_INSTANCES(bool)
ZEMBRIX_SETTING_INSTANCES(int)
ZEMBRIX_SETTING_INSTANCES(QString)
ZEMBRIX_SETTING_INSTANCES(double)
ZEMBRIX_SETTING_INSTANCES(QByteArray)
#undef ZEMBRIX_SETTING_INSTANCES

std::span<const LegacyListInfo> LegacyListValueTable() {
    return LegacyListTable;
}

QString LegacyListSettingName(const LegacyListInfo& info, int listNumber, int line) {
    Q_ASSERT(listNumber >= 1 && listNumber <= 10 && line >= 0);
    QString name = QString::fromLatin1(info.name);
    name.replace(QStringLiteral("%1"), listNumber == 1 ? QString() : QString::number(listNumber));
    name.replace(QStringLiteral("%2"), QString::number(line));
    return name;
}

template <typename T>
T ReadLegacyListSetting(const SettingsStore& store, LegacyListKey<T> key, int listNumber, int line) {
    return ReadByKind<T>(store, LegacyListSettingName(key.Info(), listNumber, line),
                         ParseDefault<T>(key.Info().defaultValue));
}

template int ReadLegacyListSetting(const SettingsStore&, LegacyListKey<int>, int, int);
template QString ReadLegacyListSetting(const SettingsStore&, LegacyListKey<QString>, int, int);

int ReadProductRange(const SettingsStore& store, int languageDefault) {
    // Passing 0 as the default makes a missing value and a stored 0 take the same path.
    const int stored = ReadSettingOr(store, Setting::ProductRange, 0);
    if (stored == 0)
        return languageDefault;
    if (stored == 1)
        return 7;
    if (stored >= 2 && stored <= 10)
        return stored;
    return 2;
}

// 0 is what ReadProductRange takes as "use the language's default", so a button outside the range
// comes back as that default at the next read. 1 is never written, though it is still understood
// when read.
int ProductRangeToStored(int button) {
    return button >= 2 && button <= 10 ? button : 0;
}

QString NewInstallationId(QRandomGenerator& random) {
    // The upper bound is exclusive, so the largest id is "0FFFFFFE". Padding to eight digits keeps
    // the length fixed: 0xABC gives "00000ABC". No id can therefore equal the "X" that marks a
    // missing one.
    const quint32 n = random.bounded(quint32(0xFFFFFFF));
    return QStringLiteral("%1").arg(n, 8, 16, QLatin1Char('0')).toUpper();
}

QString EnsureInstallationId(SettingsStore& store, QRandomGenerator& random, QString* error) {
    const QString stored = ReadSetting(store, Setting::GUID);
    if (stored != QLatin1String("X"))
        return stored;
    const QString id = NewInstallationId(random);
    // The returned bool is dropped on purpose of the contract: the id is returned either way, and
    // a caller learns of a failed write only through `error`.
    WriteSettingNow(store, Setting::GUID, id, error);
    return id;
}

// `count` may be at most 15, because ColPos# ends at 14 and SettingName asserts the range. A count
// of 0 gives an empty list.
QList<int> ReadColumnOrder(const SettingsStore& store, int count) {
    // Each column goes where its stored position puts it, so the order written at the close
    // comes back whole. Moving the columns one after the other to their positions would shift
    // the columns moved before and scramble any order but a single move. Positions stored twice
    // or missing put a column that was moved there before one that stands at its own index, and
    // keep the columns in index order otherwise.
    QList<int> order;
    for (int i = 0; i < count; ++i)
        order.append(i);
    QList<int> positions;
    // Without a stored position a column defaults to its own index. Clamping puts a position past
    // the last column at the end, for example 9 becomes 4 when there are five columns.
    for (int i = 0; i < count; ++i)
        positions.append(qBound(0, ReadSettingOr(store, Setting::ColPos, i, i), count - 1));
    // Positions 2, 0, 1 for columns 0, 1, 2 give the order 1, 2, 0. With positions 0, 0, 2,
    // columns 0 and 1 tie; column 1 was moved there and goes first, giving 1, 0, 2. The stable
    // sort keeps index order for ties this comparison leaves open.
    std::stable_sort(order.begin(), order.end(), [&positions](int a, int b) {
        if (positions[a] != positions[b])
            return positions[a] < positions[b];
        return (positions[a] != a) > (positions[b] != b);
    });
    if (count > 14) {
        // Column 14 is taken out before it is inserted, so it appears once and index 1 counts
        // among the other columns. An untouched order becomes 0, 14, 1, 2 and so on, whatever
        // position was stored for column 14.
        order.removeOne(14);
        order.insert(1, 14);
    }
    return order;
}

// Both arguments only shape the default; a stored index is returned whether the override is on or
// off.
int ReadOverwriteLanguageIndex(const SettingsStore& store, bool overrideOn, int currentIndex) {
    return ReadSettingOr(store, Setting::OverwriteLanguageIndex, overrideOn ? 6 : currentIndex);
}

bool ReadOutdatedProducts(const SettingsStore& store, bool isInternalUser) {
    return ReadSettingOr(store, Setting::OutDatedProducts, isInternalUser);
}

// The minimum serves twice, as default and as floor: with a minimum of 120, a stored 80 gives 120
// and a stored 300 stays 300.
int ReadPanelSubTop(const SettingsStore& store, int splitterMinimum) {
    return qMax(ReadSettingOr(store, Setting::PanelSubTop, splitterMinimum), splitterMinimum);
}

QString ReadExportPath(const SettingsStore& store, const QString& downloadsFolder) {
    return ReadSettingOr(store, Setting::Export_Path, downloadsFolder);
}

} // namespace zembrix
