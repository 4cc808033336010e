#pragma once
// The fetches of one workbook export, made on a worker through the run's gate while the window
// shows the run's progress: the pictures of its lines and their datasheet values.
#include "core/details/product_pictures.h"
#include "core/details/quick_datasheet.h"
#include "core/services/fetch_gate.h"

#include <QHash>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>

namespace zembrix {

struct TProductNodeData;

// Where an export line's pictures are, and the read of a local one (a file or the picture
// archive). The GUI thread answers both; web addresses are fetched by the export's worker.
struct TExportPictureSources {
    std::function<PictureChoice(ProductPicture picture, const TProductNodeData& row, const QString& custPartNo)>
        Choose;
    std::function<PictureBytes(const PictureChoice& choice)> ReadLocal;
};

// The pictures one export has fetched, by where they come from: lines that share a picture (the
// products of one series, a product listed twice) ask its source once, and a source that gave
// none is not asked again. Kept while they take at most `LimitBytes` together; used by the
// export's worker alone.
class TExportPictureMemo {
public:
    static constexpr qsizetype LimitBytes = 64 * 1024 * 1024;
    // The bytes of `choice`, fetched by `fetch` the first time.
    QByteArray Picture(const PictureChoice& choice, const std::function<QByteArray()>& fetch);

private:
    QHash<QString, QByteArray> pictures_;
    qsizetype bytes_ = 0;
};

// The datasheet values of an export's lines: how the worker asks the service (the GUI thread
// answers), and the rows of the last line asked, left shown in the main window at the end.
struct TExportDatasheetSource {
    std::function<TQuickDatasheetAsk()> Ask;
    std::function<void(const QList<TQuickDatasheetRow>& rows)> Show;
};

// The datasheet values of an export's lines, asked by its worker through the run's gate: a
// service that does not answer ends the export at its first line, and a cancel ends the
// exchange under way. Made on the GUI thread (which answers `Ask`); `RowsOf` on the worker.
class TExportDatasheets {
public:
    TExportDatasheets(const TExportDatasheetSource& source, TExportFetchGate& gate, bool wanted);
    // The rows of one line, for the worker; `Asked()` counts the lines. A part number the
    // service cannot know asks nothing, and one such line does not stop the export.
    QList<TQuickDatasheetRow> RowsOf(const QString& partNo);
    std::function<QList<TQuickDatasheetRow>(const QString&)> Hook() {
        return [this](const QString& partNo) { return RowsOf(partNo); };
    }
    const std::atomic_int& Asked() const { return asked_; }
    // Shows the rows of the last line asked (none when it failed), on the GUI thread at the end.
    void ShowLast() const;

private:
    TExportDatasheetSource source_;
    TExportFetchGate& gate_;
    HttpClient client_{kServiceTimeouts};
    TGatedTransport web_{client_, gate_};
    std::optional<TQuickDatasheetAsk> ask_;
    std::optional<QList<TQuickDatasheetRow>> last_;
    std::atomic_int asked_{0};
};

} // namespace zembrix
