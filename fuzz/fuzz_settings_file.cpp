// Any bytes in the settings file must parse without a crash; what parses must serialize and
// parse back to the same entries; and a save merged into the file keeps every line it does not
// change byte for byte, in order, with the changed value read back.
#include "core/settings/settings_store.h"

#include <cstdint>
#include <cstdlib>

namespace {

using zembrix::SettingsStore;

QList<QByteArray> Lines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<SettingsStore::Entry> entries = SettingsStore::Parse(bytes);
    const QList<SettingsStore::Entry> again = SettingsStore::Parse(SettingsStore::Serialize(entries));
    if (again.size() != entries.size())
        std::abort();
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (again[i].name != entries[i].name || !(again[i].value == entries[i].value))
            std::abort();

    // A save with nothing to change keeps the file's lines as they are.
    const QList<QByteArray> before = Lines(bytes);
    if (!before.isEmpty() && Lines(SettingsStore::Merge(bytes, {})) != before)
        std::abort();

    // A change of a name the file holds (or a new one) replaces at most one line; every other
    // line stays, in order, and the change reads back.
    SettingsStore::Entry change{
        entries.isEmpty() ? QStringLiteral("WindowWidth") : entries.first().name.toUpper(), {}};
    change.value.kind = SettingsStore::StoredKind::Text;
    change.value.text = QStringLiteral("changed \u00e4\n=");
    const QByteArray merged = SettingsStore::Merge(bytes, {change});
    const QList<QByteArray> after = Lines(merged);
    if (!before.isEmpty()) {
        if (after.size() != before.size() && after.size() != before.size() + 1)
            std::abort();
        qsizetype differing = 0;
        for (qsizetype i = 0; i < before.size(); ++i)
            differing += after[i] != before[i];
        if (differing + (after.size() - before.size()) > 1)
            std::abort();
    }
    const QList<SettingsStore::Entry> read = SettingsStore::Parse(merged);
    const QString key = change.name.toCaseFolded();
    const SettingsStore::Entry* last = nullptr;
    for (const SettingsStore::Entry& e : read)
        if (e.name.toCaseFolded() == key)
            last = &e;
    if (!last || !(last->value == change.value))
        std::abort();
    return 0;
}
