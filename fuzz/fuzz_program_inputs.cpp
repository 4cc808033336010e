// What a server, a configurator page or an installed archive hands the program must be read
// without a crash: the version check's answer, the text a configurator page posts, the offline
// configurator's answer, the silent configuration check's and the product-key backend's answers,
// and the operating-instructions archive's two member lists. Failures may only surface as the
// program's own exceptions.
#include "core/catalogue/catalogue_column.h"
#include "core/details/operating_instructions.h"
#include "core/services/config_online.h"
#include "core/services/configurator_parameters.h"
#include "core/services/cpp_offline.h"
#include "core/services/product_key_lookup.h"
#include "core/services/version_check.h"
#include "fuzz_support.h"

#include <cstdint>

using namespace zembrix;
using zembrix::fuzz::CannedTransport;
using zembrix::fuzz::Guarded;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);

    Guarded([&] {
        const QString online = ParseOnlineVersion(text);
        IsNewerVersion(QStringLiteral("1.4.2.0"), online);
        IsNewerVersion(online, text);
    });
    Guarded([&] { ReadConfiguratorResult(text); });
    Guarded([&] { ParseConfiguratorResult(text); });
    Guarded([&] {
        CannedTransport transport(bytes);
        QString resultXml;
        CallConfigOnlineSilent(transport, QStringLiteral("http://127.0.0.1/check"), QStringLiteral("100003"),
                               QStringLiteral("VTUG-10-B"), QStringLiteral("AB-5"), QString(), resultXml);
    });
    Guarded([&] {
        CannedTransport transport(bytes);
        LookUpProductKey(transport, QStringLiteral("http://127.0.0.1/"), QStringLiteral("0F7K9M2P4QX"),
                         QStringLiteral("agent"));
    });
    Guarded([&] {
        // The same bytes as both lists: ids by part number, and the documents with their header.
        const TCatalogueColumn lines = TCatalogueColumn::FromBytes(bytes);
        for (qsizetype i = 0; i < std::min<qsizetype>(lines.Count(), 8); ++i) {
            const QString line = lines.Line(i);
            SplitCommaText(line);
            GetDelimitedField(line, int(i), QLatin1Char(';'));
            const QString partNo = GetDelimitedField(line, 0, QLatin1Char(';'));
            const QStringList ids = OpInstrDocIdsForPartNo(lines, partNo);
            const QStringList entries = OpInstrLanguageEntries(lines, ids);
            for (const QString& entry : entries)
                OpInstrDocuments(lines, ids, OpInstrLanguageCode(entry));
            OpInstrLanguageIndex(entries, GetDelimitedField(line, 2, QLatin1Char(';')));
        }
    });
    return 0;
}
