#pragma once
// A customer search key: the customer's own key (his part or material number) for one of the
// maker's products, read from a line of the customer's search-key file. The search finds the
// product of a key; the key's panel, combo and dialog show and edit it.
#include <QString>

namespace zembrix {

struct TAddSearchKey {
    QString PartNo;                                 // the maker's part number (field 1)
    QString CustomerKey;                            // the text before "="
    QString Ident1;                                 // ident code 1 (field 2)
    QString Ident2;                                 // ident code 2 (field 3)
    QString DocLink;                                // documentation link (field 4)
    QString Picture;                                // field 5
    QString Symbol;                                 // field 6
    QString AddInfo1, AddInfo2, AddInfo3, AddInfo4; // fields 7 to 10
};

} // namespace zembrix
