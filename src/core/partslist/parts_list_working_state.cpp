/*
 * Carries the parts lists between memory, their own files and the settings store. A restore takes
 * each list from one of three places (its own file, a stream in the settings, or one settings
 * value per field) and marks it in `state.restored`. A save touches the stored form of marked
 * lists only, so a restore has to come first. The save writes the own files that are not current,
 * then records in the settings where each list now is. `state.ownFileCurrent` links the two: set
 * by a clean read or a finished write, it spares the next save that file.
 */
#include "core/partslist/parts_list_working_state.h"

#include "core/base/program_error.h"
#include "core/partslist/colour_text.h"
#include "core/partslist/parts_list_file.h"
#include "core/platform/file_writing.h"
#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <array>
#include <numeric>

namespace zembrix {

using namespace PartsListColumns;

QString DefaultPartsListName(const QString& partsListLabel, int n) {
    return partsListLabel + u' ' + QString::number(n);
}

// The names are read before the lists because a damage entry begins with the list's name. Damage
// in one list is noted and the loop goes on with the next.
TPartsListsRestore RestorePartsLists(const SettingsStore& store, TPartsListsState& state,
                                     const QString& partsListLabel,
                                     const AddInfoValueLookup& getAddInfoValue) {
    TPartsListsRestore report;
    for (int n = 1; n <= PartsListCount; ++n)
        state.names[n - 1] =
            ReadSettingOr(store, Setting::PartsList, n, DefaultPartsListName(partsListLabel, n));
    // A stored index outside the tabs is brought to the nearest one: 12 gives 9, -1 gives 0.
    state.activeTab = qBound(0, ReadSetting(store, Setting::TabIndex), PartsListCount - 1);

    // One flag for the whole profile, while "in its own file" is kept for each list and is asked
    // first. Only a list without its own file gets as far as this flag.
    const bool streams = ReadSetting(store, Setting::NewStylePartsList);
    for (int n = 1; n <= PartsListCount; ++n) {
        PartsListContent& list = state.lists[n - 1];
        // Emptied first because the per-field reader appends and numbers its lines from those
        // already there; a second restore would otherwise double the list.
        list.lines.clear();
        state.ownFileCurrent[n - 1] = false;
        if (ReadSetting(store, Setting::PartsListInFile, n)) {
            const QString error =
                SalvagePartsListFile(PartsListOwnFile(store.FilePath(), n), list, n, store, getAddInfoValue);
            // A file read with an error is not current, so the next save stores the lines that
            // were kept instead of pointing the settings at the damaged file.
            state.ownFileCurrent[n - 1] = error.isEmpty();
            if (!error.isEmpty())
                report.damaged.append(state.names[n - 1] + QStringLiteral(": ") + error);
        } else if (streams) {
            // The buffer reads from this array without owning it, so the array has to live as long
            // as the buffer.
            QByteArray bytes = ReadSetting(store, Setting::PartsListStream, n);
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            const QString error = StreamSalvageListView(buffer, list, n, store, getAddInfoValue);
            if (!error.isEmpty())
                report.damaged.append(state.names[n - 1] + QStringLiteral(": ") + error);
        } else {
            ReadLegacyPartsList(store, n, list, getAddInfoValue);
        }
        // Set for a damaged list too: the lines kept are now the list. An exception before this
        // point leaves the flag as it was.
        state.restored[n - 1] = true;
    }
    return report;
}

int ReadLegacyPartsList(const SettingsStore& store, int listNumber, PartsListContent& list,
                        const AddInfoValueLookup& getAddInfoValue) {
    using L = LegacyListSetting;
    // The stored count is data from outside and is brought into range before memory is reserved:
    // -3 gives 0, 70000 gives 65536.
    const int count =
        qBound(0, ReadLegacyListSetting(store, L::NoOfLines, listNumber), LegacyPartsListMaxLines);
    // Lines are collected apart and appended at the end. So `list.lines.size()` stands still while
    // positions are worked out (3 lines held, the first one read gets 4), and an exception halfway
    // leaves `list` unchanged.
    QList<PartsListLine> read;
    read.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto value = [&](LegacyListKey<QString> key) {
            return ReadLegacyListSetting(store, key, listNumber, i);
        };
        PartsListLine line;
        line.caption = value(L::Quantity);
        line.Column(ColPartNo) = value(L::PartNo);
        line.Column(ColType) = value(L::Type);
        line.Column(ColDesignation) = value(L::Designation);
        line.Column(ColID1) = value(L::ID1);
        line.Column(ColID2) = value(L::ID2);
        line.Column(ColStroke) = value(L::Stroke);
        line.Column(ColRemarks) = value(L::Remarks);
        line.Column(ColCustPartNo) = value(L::CustPartNo);
        line.Column(ColPU) = value(L::PU);
        // Positions go on from the lines the list already holds.
        line.Column(ColLineNo) = QString::number(list.lines.size() + i + 1);
        // The stored value says the opposite of the field: an empty text makes the line custom,
        // and only a custom line has its link read.
        line.onlineLinks.IsCustom = value(L::NotCustom).isEmpty() ? 1 : 0;
        if (line.onlineLinks.IsCustom)
            line.onlineLinks.Link = value(L::Link);
        // One bad colour text must not end the reading of the whole list.
        try {
            line.onlineLinks.Colour = ColourFromText(value(L::Colour));
        } catch (const EConvertError&) {
            line.onlineLinks.Colour = 0x00FFFFFF;
        }
        read.append(std::move(line));
    }
    // Done on the new lines only, before they join the list, so lines it already held are not
    // filled again.
    FillAddInfoColumns(read, getAddInfoValue);
    list.lines.append(read);
    return count;
}

QRect ReadPartsListWindowGeometry(const SettingsStore& store, QPoint fallbackTopLeft) {
    // Each coordinate falls back by itself: a stored left with no stored top keeps the left and
    // takes the fallback's top.
    const int left = ReadSettingOr(store, Setting::ClpBrdLeft, fallbackTopLeft.x());
    const int top = ReadSettingOr(store, Setting::ClpBrdTop, fallbackTopLeft.y());
    return QRect(left, top, ReadSetting(store, Setting::ClpBrdWidth),
                 ReadSetting(store, Setting::ClpBrdHeight));
}

TQuickAddChoices ReadQuickAddChoices(const SettingsStore& store) {
    return {ReadSetting(store, Setting::FieldSeparatorTAB), ReadSetting(store, Setting::QuickAddRB1)};
}

// Twenty ids in range with none repeated must be each of 0 to 19 once, so no search for missing
// ids is needed. A position with no stored id reads as its own number. If only position 0 is
// stored, as 5, position 5 also reads 5, and the repeat brings back the default order.
std::array<int, 20> ReadExportColumnOrder(const SettingsStore& store) {
    std::array<int, 20> order{};
    std::array<bool, 20> seen{};
    bool permutation = true;
    for (int i = 0; i < int(order.size()); ++i) {
        const int id = ReadSettingOr(store, Setting::SortExp, i, i);
        if (id < 0 || id >= int(order.size()) || seen[id]) {
            permutation = false;
            break;
        }
        seen[id] = true;
        order[i] = id;
    }
    // `order` may be partly filled when the loop broke off, so all of it is written again.
    if (!permutation)
        std::iota(order.begin(), order.end(), 0);
    return order;
}

QString LongPartsListNote(const QString& name, int lineCount) {
    return QStringLiteral(
               "Parts list \"%1\" contains %2 items.\r\nThis will slow down the next application start.")
        .arg(name, QString::number(lineCount));
}

QString PartsListOwnFile(const QString& settingsFilePath, int listNumber) {
    // The number is put into the literal before the folder goes in front, so a "%1" in a folder's
    // name is left alone.
    return QFileInfo(settingsFilePath).absolutePath() + QStringLiteral("/PartsLists/PartsList%1.ZB+").arg(listNumber);
}

QString WritePartsListOwnFile(const QString& settingsFilePath, int listNumber, const PartsListContent& list,
                              const LineProgress& progress) {
    const QString path = PartsListOwnFile(settingsFilePath, listNumber);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("Cannot create the folder \"%1\".").arg(QDir::toNativeSeparators(folder));
    QString error;
    WriteFileReplacing(
        path,
        [&list, &progress](QIODevice& file) {
            // The list writer reports trouble by exceptions, this callback by text: a stop gives
            // its own message, another program error the device's. An empty text means the list
            // was written whole.
            try {
                WriteListStream(file, list, progress);
            } catch (const ELinesStopped& stopped) {
                // Half a list is no list: the old file stays.
                return stopped.Message();
            } catch (const EProgramError&) {
                return file.errorString();
            }
            return QString();
        },
        &error);
    return error;
}

QByteArray SettingsListStream(const PartsListContent& list, int listNumber, SettingsStore& store) {
    WriteSetting(store, Setting::ColW20, listNumber, list.columnWidths[ColLineNo]);
    return PartsListFileBytes(list);
}

void PointSettingsAtOwnFile(SettingsStore& store, int listNumber, const PartsListContent& list) {
    // A list without lines but with the widths, so its stream keeps them and replaces the long one
    // in the settings.
    PartsListContent empty;
    empty.columnWidths = list.columnWidths;
    WriteSetting(store, Setting::PartsListStream, listNumber, PartsListFileBytes(empty));
    WriteSetting(store, Setting::PartsListInFile, listNumber, true);
    WriteSetting(store, Setting::ColW20, listNumber, list.columnWidths[ColLineNo]);
}

QStringList SavePartsLists(SettingsStore& store, TPartsListsState& state, const QRect& geometry,
                           const TQuickAddChoices& quickAdd, const WriteRunner& runWrites) {
    WriteSetting(store, Setting::ClpBrdLeft, geometry.left());
    WriteSetting(store, Setting::ClpBrdTop, geometry.top());
    WriteSetting(store, Setting::ClpBrdWidth, geometry.width());
    WriteSetting(store, Setting::ClpBrdHeight, geometry.height());
    WriteSetting(store, Setting::TabIndex, state.activeTab);
    for (int n = 1; n <= PartsListCount; ++n)
        WriteSetting(store, Setting::PartsList, n, state.names[n - 1]);
    WriteSetting(store, Setting::FieldSeparatorTAB, quickAdd.FieldSeparatorTab);
    WriteSetting(store, Setting::QuickAddRB1, quickAdd.Layout1);

    // The own files not current are written first, all in one run of the runner. An empty list
    // is kept by its stream in the settings: it gets no file of its own, which every close of a
    // fresh profile would otherwise write and sync ten times.
    struct OwnFileWrite {
        int listNumber = 0;
        PartsListContent list; // a copy: the lines are shared until they change
        bool written = false;
        // The list's stream for the settings when its file could not be written.
        QByteArray stream;
    };
    QList<OwnFileWrite> writes;
    // An entry stays empty unless the list's own file failed; the loop over the settings below
    // tells the two cases apart by that.
    std::array<QByteArray, PartsListCount> streams;
    for (int n = 1; n <= PartsListCount; ++n)
        if (state.restored[n - 1] && !state.ownFileCurrent[n - 1] && !state.lists[n - 1].lines.isEmpty())
            writes.append({n, state.lists[n - 1], false, {}});
    if (!writes.isEmpty()) {
        // Fetched before the run, so the write job needs the path only and leaves the store alone.
        const QString settingsPath = store.FilePath();
        // The job works on local variables by reference and its results are read right after, so
        // the runner has to finish it before returning.
        RunWrites(runWrites, [&] {
            for (OwnFileWrite& write : writes) {
                write.written = WritePartsListOwnFile(settingsPath, write.listNumber, write.list).isEmpty();
                // Such a list goes into the settings: its stream (megabytes for a long list) is
                // made here as well, away from the windows.
                if (!write.written)
                    write.stream = PartsListFileBytes(write.list);
            }
        });
        for (const OwnFileWrite& write : std::as_const(writes)) {
            state.ownFileCurrent[write.listNumber - 1] = write.written;
            streams[write.listNumber - 1] = write.stream;
        }
    }

    QStringList notes;
    bool anyRestored = false;
    for (int n = 1; n <= PartsListCount; ++n) {
        const PartsListContent& list = state.lists[n - 1];
        // Asked before the `restored` test, so a long list gets its note even when it is not
        // saved. 2500 lines give none, 2501 give one.
        if (list.lines.size() > PartsListLinesWithoutNote)
            notes.append(LongPartsListNote(state.names[n - 1], int(list.lines.size())));
        if (!state.restored[n - 1])
            continue;
        anyRestored = true;
        // An empty list takes this path too when its file is still current.
        if (state.ownFileCurrent[n - 1]) {
            PointSettingsAtOwnFile(store, n, list);
            continue;
        }
        // An empty list, or an own file that could not be written: the list goes into the
        // settings as it used to.
        if (streams[n - 1].isEmpty()) {
            WriteSetting(store, Setting::PartsListStream, n, SettingsListStream(list, n, store));
        } else {
            // This stream was made inside the write job, without the store, so the width that
            // SettingsListStream would have set is written here.
            WriteSetting(store, Setting::PartsListStream, n, streams[n - 1]);
            WriteSetting(store, Setting::ColW20, n, list.columnWidths[ColLineNo]);
        }
        // Without this the next restore would go to the own file and pass over the stream just
        // written.
        WriteSetting(store, Setting::PartsListInFile, n, false);
    }
    // Streams are the stored form once a restore has read the lists.
    if (anyRestored)
        WriteSetting(store, Setting::NewStylePartsList, true);
    return notes;
}

} // namespace zembrix
