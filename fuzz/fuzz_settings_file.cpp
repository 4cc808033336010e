// Any bytes in the settings file must parse without a crash, and what parses must
// serialize and parse back to the same entries.
#include "core/settings/settings_store.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using zembrix::SettingsStore;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<SettingsStore::Entry> entries = SettingsStore::Parse(bytes);
    const QList<SettingsStore::Entry> again = SettingsStore::Parse(SettingsStore::Serialize(entries));
    if (again.size() != entries.size())
        std::abort();
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (again[i].name != entries[i].name || !(again[i].value == entries[i].value))
            std::abort();
    return 0;
}
