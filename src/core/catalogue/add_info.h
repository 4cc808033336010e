#pragma once
// The additional-information columns 1 to 9 and the additional messages that customer files
// add to the result list. The loaders of those files fill this table; the result list and the
// build read it through GetAddInfoValue.
#include <QHash>
#include <QString>
#include <array>

namespace zembrix {

// One additional-information entry.
struct TAddInfo {
    QString PartNo;
    QString Value;
    QString Link;
    QString Extra;
};

struct TAddInfoColumn {
    bool Shown = false;             // the column's file was loaded
    bool OnClipboard = false;       // its values may be copied
    QString Caption;                // header of result-list column n + 4
    QString EmptyValue;             // the value of a part number without entry
    quint32 Color = 0x00FFFFFF;     // highlight colour (0x00BBGGRR); white means none
    QHash<QString, TAddInfo> Items; // case-folded part number -> entry
    QString FileName;               // the file read (or searched for, for an embedded column)
    bool AllowEdit = false;         // values may be edited from the customer-search-key dialog
    bool AlignLeft = false;         // "ColumnAlignmentLeft": the column is aligned left, else right
    bool ShowFilter = false;        // the column's filter panel is shown
};

class TAddInfoTable {
public:
    std::array<TAddInfoColumn, 9> Columns;
    bool AlternativesInAddInfo4 = false; // column 4 holds alternative products
    bool HasAddMessages = false;
    QHash<QString, TAddInfo> AddMessageItems; // case-folded part number -> message
    QString AddMessageDefaultLink;

    // n = 1 to 9: empty when column n is not shown, else the part number's value or the
    // column's empty text. n = 0: the additional message of the part number (empty without
    // one); its link, or the default link, goes to `messageLink`.
    QString GetAddInfoValue(const QString& partNo, int n, QString* messageLink = nullptr) const {
        if (n == 0) {
            if (!HasAddMessages)
                return {};
            const auto it = AddMessageItems.constFind(partNo.toCaseFolded());
            if (it == AddMessageItems.constEnd())
                return {};
            if (messageLink)
                *messageLink = it->Link.isEmpty() ? AddMessageDefaultLink : it->Link;
            return it->Value;
        }
        if (n < 1 || n > 9)
            return {};
        const TAddInfoColumn& column = Columns[n - 1];
        if (!column.Shown)
            return {};
        const auto it = column.Items.constFind(partNo.toCaseFolded());
        return it == column.Items.constEnd() ? column.EmptyValue : it->Value;
    }

    bool AnyShown() const {
        for (const TAddInfoColumn& c : Columns)
            if (c.Shown)
                return true;
        return false;
    }
};

} // namespace zembrix
