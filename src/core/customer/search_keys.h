#pragma once
// The customer search keys ("AdditionalSearchkey*.txt"): the reader, what the keys tell the
// result list, and the write-back of the search-key dialog (key line, filter membership and
// editable additional information).
#include "core/catalogue/add_search_key.h"
#include "core/catalogue/product_list.h"
#include "core/customer/additional_information.h"
#include "core/customer/customer_text_file.h"

namespace zembrix {

// One key line: the key before "=", then ten ";"-separated fields (a missing final ";" makes no
// difference; in field 10 "|" stands for ";").
TAddSearchKey ParseSearchKeyLine(const QString& line);
// The combo item of a key: key | ident 1 | ident 2, as far as they are set.
QString SearchKeyComboItem(const TAddSearchKey& key);

struct TSearchKeyFile {
    bool Loaded = false;
    QString FileName;
    QString Legend; // "AdditionalSearchDescription"
    bool FastTypeMode = false;
    bool ShowInTree = true;
    QString Documentation; // caption of the documentation button
    quint32 Colour = 0x0000FFFF;
    quint32 BackColour = 0x00CEFFFF;
    int ColumnWidth1 = 150;
    int ColumnWidth2 = 250;
    std::vector<TAddSearchKey> Keys; // the section's lines sorted as texts
    QStringList ComboItems;          // aligned with Keys
    QStringList TwoLinePartNos;      // fast-type mode: part numbers of keys with an ident code 2
    QString FilterHint() const { return QStringLiteral("Filter by >") + Legend + u'<'; }
};
TSearchKeyFile ReadSearchKeyFile(const TCustomerIni& ini);
// The first "AdditionalSearchkey*.txt" of the data folder.
TSearchKeyFile LoadSearchKeys(const TCustomerSources& sources, TLoadMessages& messages);

// The keys as the result list and the search ask for them.
class TCustomerKeys final : public TCustomerKeyLookup {
public:
    TCustomerKeys(const TAddSearchKeyList& keys, bool fastTypeMode, bool panelShown)
        : keys_(keys), fastType_(fastTypeMode), panelShown_(panelShown) {}
    bool FastTypeMode() const override { return fastType_; }
    QString CustomerKeyForRow(const TProductNodeData& row) const override;
    QString PartNoForCustomerKey(const QString& key) const override;
    bool RowMarkedByKey(const TProductNodeData& row) const override {
        return panelShown_ && keys_.MarksRow(row);
    }

private:
    const TAddSearchKeyList& keys_;
    bool fastType_;
    bool panelShown_;
};

// The key rows that follow a configurable or stroke article: one per key of its part number with
// an ident code 1 (list order). Only the keys of the article's part number are looked at, so that
// a file of many thousand keys does not hold every row of the build.
void AppendCustomerKeyRows(const TProductNodeData& article, const TAddSearchKeyList& keys, bool fastTypeMode,
                           std::vector<TProductNodeData>& keyRows);

// --- Write-back ---------------------------------------------------------------------------

struct TWriteResult {
    bool Ok = false;
    QString Error; // names the file
};

// The edit of one key line. `Fields` are the ten fields in order (part number, ident 1, ident 2,
// documentation link, picture, symbol, additional information 1 to 4).
struct TSearchKeyEdit {
    QString Key;
    std::array<QString, 10> Fields;
    // The captions the user sees beside the key and the fields (in the language in use): a
    // refusal names the field by its caption, or as "the key" and by its number where it has none.
    QString KeyCaption;
    std::array<QString, 10> Captions;
};
// The key that the line written for `edit` holds.
TAddSearchKey SearchKeyOfEdit(const TSearchKeyEdit& edit);
// The key line written for `edit`; nothing, with `why` saying what cannot be written, for the
// refusals below (all but the file's encoding).
std::optional<QString> SearchKeyLine(const TSearchKeyEdit& edit, QString* why);
// Writes the key line into the "Additional_SearchKey" section (made when missing) of the file
// read: replaces the line of `selectedKey` (exact key before "="), or adds the line when none is
// selected or its line is missing. Refuses a key that is empty, holds "=", or begins with "[" or
// ";"; a ";" in fields 1 to 9; what the file's encoding cannot hold; and a line longer than the
// readers take (MaxCustomerLineLength). Field 10's ";" are
// written as "|".
TWriteResult WriteSearchKeyLine(const QString& path, const TSearchKeyEdit& edit, const QString& selectedKey,
                                const TFileWriter& writer = WriteFileAtomically);
// Adds the part number to (or removes every line equal to it from) the filter file's
// "PartNumbers" section (made when missing).
TWriteResult WriteFilterMembership(const QString& path, const QString& partNo, bool member,
                                   const TFileWriter& writer = WriteFileAtomically);
// Sets the value of the part number in the additional-information file: every data line whose
// name is the part number, or a new line when there is none; scrambled as the file's lines are
// read by this user (refused when this user has no key for the file's mode, and for a line longer
// than the readers take).
TWriteResult WriteAddInfoValue(const QString& path, const QString& partNo, const QString& value,
                               const TCustomerCodes& codes, const TFileWriter& writer = WriteFileAtomically);

} // namespace zembrix
