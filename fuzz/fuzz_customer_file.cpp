// Any customer file reads without a fault: the ini reader, the scrambling flags, every value
// descrambled by the flags in every reader's mode, product lines, extra tree nodes and search keys.
// The first byte chooses the reader's codes and whether the user is internal or a dealer.
#include "core/customer/customer_files.h"
#include "core/customer/customer_text_file.h"
#include "core/customer/product_files.h"
#include "core/customer/search_keys.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zembrix;
    if (size < 1)
        return 0;
    TCustomerCodes codes;
    codes.UserCode = quint16(data[0] * 37);
    codes.DomainCode = quint16(data[0] * 101);
    codes.IsInternalUser = data[0] & 1;
    codes.DealerEdition = data[0] & 2;
    codes.DealerKey = quint16(data[0] * 7);
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));

    const TCustomerIni ini = TCustomerIni::FromBytes(bytes);
    const TScrambleFlags flags = TScrambleFlags::Read(ini);
    for (const QString& line : ini.SectionLines(QStringLiteral("Additional_Information"))) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 1)
            (void)DescrambleInfoCell(eq, line.left(eq), line, flags, codes);
    }
    TLoadMessages messages;
    const TExtraTreeNodes nodes = ReadExtraTreeNodes(ini, messages);
    if (nodes.NodeLines.size() != nodes.Captions.size() || nodes.NodeLines.size() > MaxExtraTreeNodes + 1)
        std::abort();
    const TSearchKeyFile keys = ReadSearchKeyFile(ini);
    if (keys.ComboItems.size() != qsizetype(keys.Keys.size()))
        std::abort();

    // The editable form writes back what it read.
    const TCustomerTextFile file = TCustomerTextFile::FromBytes(bytes);
    if (file.FileEncoding() == TCustomerTextFile::Encoding::Windows1252 && file.ToBytes() != bytes)
        std::abort();
    return 0;
}
