// Any bytes given to the parts-list reader either read as a list or fail with an exception of
// the program's own, and a failed read leaves the caller's list untouched.
#include "core/partslist/parts_list_stream.h"
#include "core/settings/settings_store.h"

#include <QBuffer>
#include <QDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zembrix;
    using namespace zembrix::PartsListColumns;
    // Reading only asks the store for "nColW20"; nothing is written.
    static const SettingsStore settings(
        QDir::temp().filePath(QStringLiteral("zembrix-fuzz-none/Zembrix.ini")));

    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), qsizetype(size));
    buffer.open(QIODevice::ReadOnly);

    PartsListContent list;
    list.lines.append(PartsListLine{});
    list.columnWidths.fill(7);
    const PartsListContent before = list;
    try {
        StreamReadListView(buffer, list, 4, settings, [](const QString& partNo, int column) {
            return column == 9 ? partNo : QString();
        });
    } catch (const EProgramError&) {
        if (!(list == before))
            std::abort();
        return 0;
    }
    // Every line record takes at least 53 bytes; the line numbers run from 1.
    if (qint64(list.lines.size()) * 53 > qint64(size))
        std::abort();
    for (qsizetype i = 0; i < list.lines.size(); ++i)
        if (list.lines[i].Column(ColLineNo) != QString::number(i + 1) ||
            list.lines[i].Column(ColAddInfo9) != list.lines[i].Column(ColPartNo))
            std::abort();
    return 0;
}
