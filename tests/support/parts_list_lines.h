#pragma once
// Parts-list lines for tests: a line of one part number, and the part numbers of a list.
#include "core/partslist/parts_list_line.h"

#include <QStringList>

namespace zembrix::test {

inline PartsListLine LineOf(const QString& partNo) {
    PartsListLine line;
    line.caption = QStringLiteral("1");
    line.Column(PartsListColumns::ColPartNo) = partNo;
    return line;
}

inline QStringList PartNos(const PartsListContent& list) {
    QStringList partNos;
    for (const PartsListLine& line : list.lines)
        partNos << line.Column(PartsListColumns::ColPartNo);
    return partNos;
}

} // namespace zembrix::test
