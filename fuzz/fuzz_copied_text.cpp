// Whatever the user copies anywhere reaches these readers: the clipboard's cleaning for a look-up,
// the search field's own cleaning, a copied catalogue-exchange basket, the quick-add lines and
// the natural sort of what the lists show. None may crash on any text; failures may only be the
// program's own exceptions.
#include "core/partslist/exchange_text.h"
#include "core/partslist/quick_add.h"
#include "core/text/clipboard_text.h"
#include "core/text/string_routines.h"
#include "core/text/user_text.h"
#include "fuzz_support.h"

#include <cstdint>

using namespace zembrix;
using zembrix::fuzz::Guarded;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // The first line doubles as a delimiter, a separator or a second text to compare with.
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const QString first = lineEnd < 0 ? text : text.left(lineEnd);
    const QString rest = lineEnd < 0 ? QString() : text.mid(lineEnd + 1);

    Guarded([&] {
        ClipboardTextToRead(text);
        CleanClipboardText(text);
        ClipboardSearchText(text);
        SearchFieldText(text);
        FoldFullWidthForms(text);
        IsolateUserText(text);
        VisibleControlCharacters(text);
        OneLineTitle(text);
        LiteralAmpersands(text);
    });
    Guarded([&] { ReadExchangeText(text); });
    Guarded([&] {
        TQuickAddColumns columns;
        if (!first.isEmpty())
            columns.Separator = first.left(2);
        for (const TQuickAddLayout layout :
             {TQuickAddLayout::QuantityPartNoType, TQuickAddLayout::PartNoQuantityType,
              TQuickAddLayout::CustomerKey}) {
            columns.Layout = layout;
            QuickAddFirstLineRule(first, columns.Separator);
            for (const QString& line : rest.split(QLatin1Char('\n')))
                QuickAddReadLine(line, columns, nullptr);
        }
        QuickAddReadQuantity(first);
        QuickAddReadPartNo(first);
    });
    Guarded([&] {
        RemoveWhiteSpace(text);
        if (!first.isEmpty()) {
            TokenCount(rest, first);
            GetToken(rest, first, 2);
            QString split = rest;
            SplitOffToken(split, first);
        }
        NaturalSortKey(text);
        FileNameWithoutExt(text);
        FileNameFromPath(text);
    });
    return 0;
}
