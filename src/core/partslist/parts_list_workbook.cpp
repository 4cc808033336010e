/*
 * Turns parts lists into an .xlsx workbook through libxlsxwriter, with one sheet per list or one
 * sheet for all. ExportWorkbook first refuses lists that overflow a sheet, then creates a
 * temporary file and hands the lists in turn to one Writer. For a list the order is CollectQuick,
 * StartSheet when a new sheet begins, WriteList, and Finish once the sheet has its last line.
 * Writer carries the format cache, the link count and the used range between these calls, while
 * the caller's startRow carries the next free row from list to list. A cancelled or failed close
 * removes the temporary file.
 */
#include "core/partslist/parts_list_workbook.h"

#include "core/catalogue/add_info.h"
#include "core/details/archive_documents.h"
#include "core/partslist/export_colours.h"
#include "core/platform/file_reading.h"
#include "core/qr/qr_generator.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>

namespace zembrix {

using namespace PartsListColumns;

namespace {

// Makes a text fit for a cell: line breaks become a plain "\n" and the length stays within
// WorkbookMaxCellText UTF-16 units.
QString CutCellText(const QString& text) {
    QString t = text;
    // The pair has to go first. "a\r\nb" becomes "a\nb"; replacing the lone "\r" first would turn
    // it into "a\n\nb".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    if (t.size() > WorkbookMaxCellText) {
        int n = WorkbookMaxCellText;
        // A cut between the halves of a surrogate pair would leave half a character, which UTF-8
        // cannot carry, so the cut moves one unit back.
        if (t[n - 1].isHighSurrogate())
            --n;
        t.truncate(n);
    }
    return t;
}

// Control characters and DEL in a link as "%" and two hexadecimal digits: the writer keeps
// them as they stand otherwise, and a reader finds the file damaged.
QString EscapeLinkControls(const QString& link) {
    QString out;
    out.reserve(link.size());
    for (QChar ch : link) {
        // A tab (0x09) becomes "%09" and DEL (0x7F) "%7F". A "%" already in the link stays as it
        // is, so existing escapes are not escaped twice.
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            out += QStringLiteral("%%1").arg(ch.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += ch;
    }
    return out;
}

// Counts UTF-16 units of the longest line, as a column is as wide as its widest line: "ab\ncdef"
// gives 4, an empty text 0.
int LongestLine(const QString& text) {
    int longest = 0;
    for (QStringView line : QStringView(text).split(u'\n'))
        longest = std::max(longest, int(line.size()));
    return longest;
}

// Guards names built from a part number: one with a separator, such as "47/11", or "..", would
// point to another folder than the one searched.
bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(QChar(0));
}

// The picture as PNG bytes marked 96 dots per inch, the resolution the workbook sizes it by.
QByteArray PngAt96Dpi(QImage image) {
    // 3780 dots per metre times 0.0254 metres per inch is 96.01, which rounds to 96.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Picture bytes the workbook takes: PNG, JPEG and GIF as they are, other formats as PNG; empty
// when the bytes are no picture.
QByteArray WorkbookPicture(const QByteArray& bytes, QSize* size, int* dpiY) {
    // The out parameters are set only when the bytes decode as a picture; on an empty result the
    // caller's values stand.
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return {};
    *size = image.size();
    // The leading bytes decide about the format, not a file name. These formats pass through
    // unconverted, so the stored resolution of the picture stays in force.
    const bool kept = bytes.startsWith("\x89PNG") || bytes.startsWith("\xFF\xD8") || bytes.startsWith("GIF8");
    *dpiY = 96;
    // The writer sizes a picture by its own resolution, so the caller needs it for scaling: 11811
    // dots per metre give 300. Without a stored value 96 is assumed.
    if (kept && image.dotsPerMeterY() > 0)
        *dpiY = qRound(image.dotsPerMeterY() * 0.0254);
    if (kept)
        return bytes;
    return PngAt96Dpi(image);
}

// The look of a cell, used as the key of the format cache. The default is a plain cell: no fill,
// no border, the standard font.
struct FormatKey {
    qint64 fill = -1; // 0xRRGGBB, -1 none
    bool border = false;
    bool wrap = false;
    bool link = false;
    qint64 font = -1;
    int size = 0;
    // Adding 1 turns "none" (-1) into 0 and keeps it apart from black, which becomes 1. Format
    // looks a format up by this value alone, so a field added to the struct must be mixed in here
    // as well.
    quint64 Hash() const {
        return (quint64(fill + 1) << 32) ^ (quint64(font + 1) << 8) ^ (quint64(size) << 56) ^ (border ? 1 : 0) ^
               (wrap ? 2 : 0) ^ (link ? 4 : 0);
    }
};

// Thrown when `BeforeLine` says stop.
struct WorkbookCancelled {};

// Writes the cells of one workbook. The options and the context are held by reference and must
// outlive the object; `workbook` has to be set before the first cell is written.
class Writer {
public:
    Writer(const TExportOptions& o, const TWorkbookContext& c) : o_(o), c_(c), lc_(c.Export.Links) {}

    lxw_workbook* workbook = nullptr;
    QStringList notes;
    // Belongs to the workbook, not the sheet, so the note about links appears once however many
    // sheets run into the limit.
    bool linkNoteGiven = false;

    // The link limit and the filter range count per worksheet, so both start again here. The
    // formats stay, because they belong to the workbook and serve its later sheets too.
    void StartSheet(lxw_worksheet* sheet) {
        sheet_ = sheet;
        urls_ = 0;
        lastCol_ = 0;
        lastRow_ = 0;
    }
    // The datasheet values of a list, collected before its sheet is touched.
    void CollectQuick(const PartsListContent& list) {
        // Cleared even with the option off, so that values of the list before cannot show up in
        // this one.
        quick_.Clear();
        if (o_.QuickData)
            CollectQuickData(list, {}, c_.Export.QuickDatasheet, quick_);
    }
    // `startRow` is the row of the first line, counted from 0. It moves past the heading row of a
    // list and, with one sheet for all, past the lines, so that the next list follows on.
    void WriteList(const TWorkbookList& list, int& startRow, bool oneSheet);
    // Runs on over all lists of the export, so BeforeLine sees one rising count that starts at 0.
    int linesDone = 0;
    // Sets the filter from the header row to the last cell touched, so it has to come after the
    // last line of the sheet. Without a started sheet it does nothing.
    void Finish() {
        if (sheet_)
            worksheet_autofilter(sheet_, 0, 0, lxw_row_t(lastRow_), lxw_col_t(lastCol_));
    }

private:
    lxw_format* Format(const FormatKey& key);
    void Touch(int row, int col) {
        lastRow_ = std::max(lastRow_, row);
        lastCol_ = std::max(lastCol_, col);
    }
    // Remembers the longest line seen in a column, from which WriteList works out the automatic
    // widths.
    void Fit(int col, const QString& text) { longest_[col] = std::max(longest_.value(col), LongestLine(text)); }
    void Text(int row, int col, const QString& text, FormatKey key = {});
    void Number(int row, int col, double value, FormatKey key = {});
    void Value(int row, int col, const QString& text, bool numeric, FormatKey key = {});
    void Link(int row, int col, const QString& link, const QString& display, FormatKey key = {});
    void InsertPictureAtCell(int row, int col, const QByteArray& bytes, bool fortyPoints);
    void QrCell(int row, int col, const QString& text, int& rowHeight);
    QString AdditionalPicture(const QString& partNo, const QString& suffix) const;

    const TExportOptions& o_;
    const TWorkbookContext& c_;
    const TLinkContext& lc_;
    lxw_worksheet* sheet_ = nullptr;
    QHash<quint64, lxw_format*> formats_;
    QHash<int, int> longest_;
    // Links the current sheet has accepted; those written as text instead do not count.
    int urls_ = 0;
    int lastRow_ = 0, lastCol_ = 0;
    QrGenerator qr_;
    TQuickDataTable quick_;
};

// Returns one shared format for each look, so that thousands of cells do not add thousands of
// styles to the file. The workbook owns the formats and frees them when it is closed.
lxw_format* Writer::Format(const FormatKey& key) {
    const quint64 hash = key.Hash();
    if (lxw_format* f = formats_.value(hash))
        return f;
    lxw_format* f = workbook_add_format(workbook);
    format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    if (key.fill >= 0) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, lxw_color_t(key.fill));
    }
    if (key.border)
        format_set_border(f, LXW_BORDER_HAIR);
    if (key.wrap)
        format_set_text_wrap(f);
    if (key.link) {
        format_set_underline(f, LXW_UNDERLINE_SINGLE);
        format_set_font_color(f, LXW_COLOR_BLUE);
    }
    // Comes after the link's blue, so a font colour given in the key wins over it.
    if (key.font >= 0)
        format_set_font_color(f, lxw_color_t(key.font));
    if (key.size > 0)
        format_set_font_size(f, key.size);
    formats_.insert(hash, f);
    return f;
}

void Writer::Text(int row, int col, const QString& text, FormatKey key) {
    const QString cell = CutCellText(text);
    // Excel shows a line break inside a cell only when wrapping is on.
    if (cell.contains(u'\n'))
        key.wrap = true;
    // An empty cell that has neither fill nor border is left out altogether, and as this comes
    // before Touch it does not widen the filter range. With a fill or border it is written as a
    // blank so that the look appears.
    if (cell.isEmpty() && key.fill < 0 && !key.border)
        return;
    Touch(row, col);
    if (cell.isEmpty())
        worksheet_write_blank(sheet_, lxw_row_t(row), lxw_col_t(col), Format(key));
    else
        worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(col), cell.toUtf8().constData(), Format(key));
}

void Writer::Number(int row, int col, double value, FormatKey key) {
    Touch(row, col);
    worksheet_write_number(sheet_, lxw_row_t(row), lxw_col_t(col), value, Format(key));
}

// A whole number (as its text stands: no leading zero, no sign) is a number, anything else text.
void Writer::Value(int row, int col, const QString& text, bool numeric, FormatKey key) {
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    // Converting back must give the same text: "12" becomes the number 12, while "012" and "+5"
    // would come back as "12" and "5" and stay text.
    if (numeric && ok && QString::number(n) == text)
        Number(row, col, double(n), key);
    else
        Text(row, col, text, key);
}

void Writer::Link(int row, int col, const QString& link, const QString& display, FormatKey key) {
    const QString address = EscapeLinkControls(link);
    // Starts as the error of a full sheet, so that a link skipped for the limit takes the same way
    // to plain text as one the library refuses.
    lxw_error error = LXW_ERROR_WORKSHEET_MAX_NUMBER_URLS_EXCEEDED;
    key.link = true;
    if (urls_ < LXW_MAX_NUMBER_URLS) {
        const QByteArray url = address.toUtf8();
        // With an empty display text the library gets a null pointer and the cell shows the
        // address itself.
        const QByteArray text = CutCellText(display.isEmpty() ? link : display).toUtf8();
        error = worksheet_write_url_opt(sheet_, lxw_row_t(row), lxw_col_t(col), url.constData(), Format(key),
                                        display.isEmpty() ? nullptr : text.constData(), nullptr);
    }
    Touch(row, col);
    if (error == LXW_NO_ERROR) {
        ++urls_;
        return;
    }
    // A link the file cannot hold goes in as its text.
    key.link = false;
    // Uses the link as given, not the escaped address, and puts the display text in front, so that
    // neither is lost. Text then cuts the whole to the length a cell holds.
    Text(row, col, display.isEmpty() ? link : display + u' ' + link, key);
    if (!linkNoteGiven) {
        linkNoteGiven = true;
        notes << QStringLiteral("Some links are too long or too many for a sheet; they are written as text.");
    }
}

// Places a picture in a cell, either 40 points high or at its own size. Bytes that are empty or no
// picture leave the cell empty and untouched.
void Writer::InsertPictureAtCell(int row, int col, const QByteArray& bytes, bool fortyPoints) {
    if (bytes.isEmpty())
        return;
    QSize size;
    int dpi = 96;
    const QByteArray picture = WorkbookPicture(bytes, &size, &dpi);
    // The height is a divisor in the scale below, so zero has to be ruled out here.
    if (picture.isEmpty() || size.height() <= 0)
        return;
    lxw_image_options options{};
    // One pixel of distance keeps the picture off the cell's border lines.
    options.x_offset = 1;
    options.y_offset = 1;
    options.x_scale = options.y_scale = 1.0;
    if (fortyPoints) {
        // 40 points are 160/3 pixels; the file scales the picture by 96 / its dpi.
        const double scale = (40.0 * 96.0 / 72.0) * dpi / (96.0 * size.height());
        // A picture 100 pixels high at 300 dots per inch would show 32 pixels high. The scale is
        // 53.33 * 300 / (96 * 100) = 1.667, which makes it 53.3 pixels, that is 40 points. One
        // factor for both directions keeps the proportions.
        options.x_scale = options.y_scale = scale;
    }
    // Errors are ignored: the cell stays empty.
    worksheet_insert_image_buffer_opt(sheet_, lxw_row_t(row), lxw_col_t(col),
                                      reinterpret_cast<const unsigned char*>(picture.constData()),
                                      size_t(picture.size()), &options);
    Touch(row, col);
}

// Writes `text` as a QR picture and raises `rowHeight` if the symbol needs more. The height is not
// set on the row here: WriteList gives the final value to its rows at the end.
void Writer::QrCell(int row, int col, const QString& text, int& rowHeight) {
    if (text.isEmpty())
        return;
    qr_.SetText(text);
    if (!qr_.Generate()) {
        // Too long for a symbol: the cell gets the link.
        Link(row, col, text, {});
        return;
    }
    const QImage bitmap = qr_.SquareBitmap();
    const QByteArray png = PngAt96Dpi(bitmap);
    // At 96 dots per inch a pixel is 3/4 of a point, and 2 points are added as a margin: a bitmap
    // 100 pixels wide asks for 100 * 3 / 4 + 2 = 77 points.
    const int h = bitmap.width() * 3 / 4 + 2;
    if (h > rowHeight)
        rowHeight = h;
    lxw_image_options options{};
    options.x_offset = 1;
    options.y_offset = 1;
    options.x_scale = options.y_scale = 1.0;
    worksheet_insert_image_buffer_opt(sheet_, lxw_row_t(row), lxw_col_t(col),
                                      reinterpret_cast<const unsigned char*>(png.constData()), size_t(png.size()),
                                      &options);
    Touch(row, col);
}

// Finds the customer's own picture for a part number, for example "4711.png" or, with the suffix
// "_SYM", "4711_SYM.png". PNG is tried before JPG; an empty result means no picture.
QString Writer::AdditionalPicture(const QString& partNo, const QString& suffix) const {
    // An empty data folder would make the path relative to the working directory, so it ends the
    // search.
    if (!IsPlainFileName(partNo) || c_.DataFolder.isEmpty())
        return {};
    // The name compared without regard to case, as the customer's other files are ("4711.JPG").
    const QString folder = QDir(c_.DataFolder).filePath(QStringLiteral("AdditionalPictures"));
    for (const char* ext : {".png", ".jpg"})
        if (const QString found = FindFileNameIgnoringCase(folder, partNo + suffix + QLatin1String(ext));
            !found.isEmpty())
            return QDir(folder).filePath(found);
    return {};
}

// A file that cannot be read gives empty bytes, which the picture cells treat as no picture.
QByteArray FileBytes(const QString& path) {
    return ReadWholeFile(path, LargestUserFile).value_or(QByteArray());
}

// Writes one list in three passes: it plans the columns, writes header and lines, then sets widths
// and heights, which depend on what the lines held. `wl.List` must not be null, CollectQuick must
// have run for this list and a sheet must be started.
void Writer::WriteList(const TWorkbookList& wl, int& startRow, bool oneSheet) {
    const PartsListContent& list = *wl.List;
    const TPartsListExportContext& ec = c_.Export;
    // In points, one height for the lines of the list. It only grows: pictures set it to 44,
    // several values in a cell add 19 each, and QR codes may raise it further while the lines are
    // written.
    int rowHeight = 15;
    const TQuickDataTable& quick = quick_;
    // With the option on there is at least one column, even when the list yielded no values; its
    // header is then empty.
    const int quickColumns = o_.QuickData ? std::max(1, quick.ColumnCount()) : 0;

    // The columns of the layout, walked by the header, the lines and the widths alike.
    int checkedEntries = 0;
    for (const TExportColumnEntry& e : o_.Columns)
        checkedEntries += e.Checked ? 1 : 0;
    // None leaves the sheet's standard width, Fixed takes the given one, Auto follows the longest
    // text and Qr follows the final row height.
    enum class Width { None, Fixed, Auto, Qr };
    struct Column {
        QString header;
        Width width = Width::None;
        double fixed = 0;
    };
    // The order of these entries is the order of the cells. The line loop below steps `col`
    // through the same conditions in the same order, so a column added here needs its step there,
    // or the values slip under the wrong headers.
    QList<Column> columns;
    if (o_.ColourCodes)
        columns << Column{{}, Width::Fixed, 1};
    if (o_.WithLineNumbers)
        columns << Column{};
    const std::array<std::tuple<bool, QString, double>, 3> pictures = {
        std::tuple{o_.Photo, ec.PhotoCaption, 16.0}, {o_.Drawing, ec.DrawingCaption, 10.0},
        {o_.Symbol, ec.SymbolCaption, 18.0}};
    for (const auto& [on, caption, width] : pictures)
        if (on) {
            columns << Column{caption, Width::Fixed, width};
            // With "as links" the cell holds an address instead of a picture, so the row need not
            // grow.
            if (!o_.AsLinks)
                rowHeight = 44;
        }
    QStringList multiHeaders;
    for (const TExportColumnEntry& e : o_.Columns) {
        if (!e.Checked)
            continue;
        // The checked columns share one cell, one line of text for each. This follows the
        // pictures, as those assign the height and this adds to it: a photo and three columns give
        // 44 + 3 * 19 = 101.
        if (o_.MultiLine) {
            multiHeaders << ec.ColumnCaptions[e.Id];
            rowHeight += 19;
        } else {
            columns << Column{ec.ColumnCaptions[e.Id], Width::Auto};
        }
    }
    if (o_.MultiLine && checkedEntries > 0)
        columns << Column{multiHeaders.join(u'\n'), Width::Fixed, 20};
    if (o_.QRCodeType)
        columns << Column{c_.TypeHeader, Width::Qr};
    if (o_.QRCodePartNo)
        columns << Column{c_.PartNoHeader, Width::Qr};
    if (o_.QuickDataSingleCell)
        columns << Column{ec.QuickDataCaption};
    const Width linkWidth = o_.QRCodeLinks ? Width::Qr : Width::Auto;
    for (int k = 0; k < ExportLinkKindCount; ++k) {
        if (!o_.Links[k])
            continue;
        // A kind with language links gets a column for the current language and one more for each
        // checked language; WriteLinkCell is called in that same order.
        if (!HasLanguageLinks(k)) {
            columns << Column{ec.LinkCaptions[k], linkWidth};
            continue;
        }
        columns << Column{ec.LinkCaptions[k] + QStringLiteral(" [") + c_.LanguageItem + u']', linkWidth};
        for (const TExportLanguageChoice& language : o_.Languages)
            if (language.Checked)
                columns << Column{ec.LinkCaptions[k] + QStringLiteral(" [") + ExportLanguageName(language.ItemIndex) + u']',
                                  linkWidth};
    }
    // The list name is needed only where several lists share a sheet. It is the last planned
    // column, so the lines find it at quickStart - 1.
    const bool nameColumn = oneSheet && o_.InColumn;
    if (nameColumn)
        columns << Column{QStringLiteral("Name")};
    // The quick-data columns follow the planned ones but are not in `columns`, so the width pass
    // leaves them at the standard width.
    const int quickStart = int(columns.size());

    // With colour codes every written cell has a hairline border, the headers too.
    FormatKey header;
    header.border = o_.ColourCodes;
    // The lengths belong to the columns of the list before and would otherwise widen this one's.
    longest_.clear();
    for (int col = 0; col < columns.size(); ++col) {
        Text(0, col, columns[col].header, header);
        Fit(col, columns[col].header);
    }
    for (int q = 0; q < quickColumns; ++q)
        Text(0, quickStart + q, q < quick.ColumnCount() ? quick.Name(q) : QString(), header);

    // On a shared sheet the list's name stands as a heading above its lines. The row format paints
    // the full width, and moving startRow puts the first line below it.
    if (oneSheet && o_.InRow) {
        FormatKey grey;
        grey.fill = 0x808080;
        grey.font = 0xFFFFFF;
        grey.size = 20;
        grey.border = o_.ColourCodes;
        Text(startRow, 0, wl.TabName, grey);
        worksheet_set_row(sheet_, lxw_row_t(startRow), 30, Format(grey));
        ++startRow;
    }

    QString shopBase;
    const bool colourCodes = o_.ColourCodes;
    for (int j = 0; j < list.lines.size(); ++j) {
        // Asked before the line is counted, so the first call gets 0. A refusal leaves through the
        // exception, and ExportWorkbook drops the file.
        if (c_.BeforeLine && !c_.BeforeLine(linesDone))
            throw WorkbookCancelled{};
        ++linesDone;
        const PartsListLine& line = list.lines[j];
        const int r = startRow + j;
        int col = 0;
        const QString& partNo = line.Column(ColPartNo);
        const QString& id1 = line.Column(ColID1);
        const QString& id2 = line.Column(ColID2);
        const QString& stroke = line.Column(ColStroke);
        const QColor lineColour = ExportColour(line.onlineLinks.Colour);
        // With colour codes every written cell has a hairline border; the data cells also the
        // line's colour.
        FormatKey plain;
        plain.border = colourCodes;
        FormatKey cell = plain;
        if (colourCodes) {
            // rgb() carries the opacity in its top byte; the mask leaves the 0xRRGGBB the format
            // expects.
            cell.fill = lineColour.rgb() & 0xFFFFFF;
            cell.border = true;
            FormatKey legend;
            legend.fill = ExportColour(LegendColourOf(line.onlineLinks.Colour)).rgb() & 0xFFFFFF;
            legend.border = true;
            // The text is empty, but fill and border make Text write the cell all the same.
            Text(r, col++, {}, legend);
        }
        if (o_.WithLineNumbers)
            Number(r, col++, j + 1, plain);
        // May be null for a part number without a product record. Picture, QR and link cells then
        // stay empty, while the text columns are written as usual.
        const TProductNodeData* record = c_.FindNodeByPartNoOrType ? c_.FindNodeByPartNoOrType(partNo) : nullptr;
        const QString kind = record ? record->Kind : QString();
        const QString webBase = lc_.Language.WebBase + QStringLiteral("media/catalog/");
        // A picture cell: the picture, or with "as links" its address; nothing without bytes.
        auto place = [&](const QByteArray& bytes, const QString& address, bool fortyPoints) {
            if (bytes.isEmpty())
                return;
            if (o_.AsLinks)
                Text(r, col, address, plain);
            else
                InsertPictureAtCell(r, col, bytes, fortyPoints);
        };
        auto additional = [&](const QString& suffix) {
            const QString path = AdditionalPicture(partNo, suffix);
            if (!path.isEmpty())
                place(FileBytes(path), path, true);
        };
        if (o_.Photo) {
            // Records of kind "A" take their picture from the customer's folder, others from the
            // picture source. `col` moves on in either case, so a missing picture does not shift
            // the cells after it.
            if (record && kind == u"A")
                additional({});
            else if (record && c_.Pictures.LoadPhotoHiRes)
                place(c_.Pictures.LoadPhotoHiRes(*record, line.Column(ColCustPartNo)),
                      webBase + record->PictureId + QStringLiteral("_168x126-j.jpg"), true);
            ++col;
        }
        if (o_.Drawing) {
            if (record && c_.Pictures.LoadProductPhoto)
                place(c_.Pictures.LoadProductPhoto(*record), webBase + record->PictureId + QStringLiteral("_52x29-j.jpg"),
                      true);
            ++col;
        }
        if (o_.Symbol) {
            if (record && kind == u"A")
                additional(QStringLiteral("_SYM"));
            else if (record && !record->SymbolId.isEmpty() && c_.Pictures.LoadProductSymbol)
                place(c_.Pictures.LoadProductSymbol(*record),
                      webBase + record->SymbolId + QStringLiteral("_52x29-j.jpg"), false);
            ++col;
        }
        QString typeLink = PrepareTypeSearch(lc_, partNo, id1, id2, stroke, kind == u"F");
        // The line's own link replaces the one built above even when it is empty; the cell is then
        // written without a link.
        if (line.onlineLinks.IsCustom)
            typeLink = line.onlineLinks.Link;

        QStringList multi;
        for (const TExportColumnEntry& e : o_.Columns) {
            if (!e.Checked)
                continue;
            QString value = line.Column(PartsListColumn(e.Id));
            const int a = AddInfoColumnOfId(e.Id);
            if (a > 0 && c_.Export.AddInfo && !c_.Export.AddInfo->Columns[a - 1].OnClipboard && j + 1 > 10)
                value.clear();
            if (o_.MultiLine) {
                // Empty values are skipped, so the rest moves up and a value need not stand level
                // with its caption in the header.
                if (!value.isEmpty())
                    multi << value;
                continue;
            }
            // Needs both an address and a text to show. Otherwise the value goes in plain, and
            // only the quantity may become a number: a part number made of digits stays text.
            if (e.Id == ColID1 && o_.TypeLink && !typeLink.isEmpty() && !value.isEmpty())
                Link(r, col, typeLink, value, cell);
            else
                Value(r, col, value, e.Id == ColQuantity, cell);
            Fit(col, value);
            ++col;
        }
        if (o_.MultiLine && checkedEntries > 0) {
            if (!multi.isEmpty())
                Text(r, col, multi.join(u'\n'), plain);
            ++col;
        }
        // Without a record `col` stops here. That does no harm, as the name column and the
        // quick-data columns are placed from quickStart and not from `col`.
        if (record) {
            if (o_.QRCodeType)
                QrCell(r, col++, id1, rowHeight);
            if (o_.QRCodePartNo)
                QrCell(r, col++, partNo, rowHeight);
            if (o_.QuickDataSingleCell) {
                QStringList pairs;
                const QList<TQuickDatasheetRow> rows =
                    ec.QuickDatasheet ? ec.QuickDatasheet(partNo) : QList<TQuickDatasheetRow>();
                // The limit counts the rows looked at, so a row without a name uses up one of the
                // places although it is not shown.
                for (int p = 0; p < rows.size() && p < QuickDatasheetPairCount; ++p)
                    if (!rows[p].Name.isEmpty())
                        pairs << rows[p].Name + QStringLiteral(" : ") + rows[p].Value;
                Text(r, col++, pairs.join(u'\n'), plain);
            }
            const bool outdated = kind == u"O";
            const TLinkProduct product{partNo, id1, id2, stroke, line.Column(ColQuantity)};
            auto WriteLinkCell = [&](int k, const QString& langPath, const QString& display) {
                const QString link =
                    BuildExportLink(ec, k, product, record->PartNo, true, outdated, langPath, shopBase);
                // An empty link leaves its cell empty, but the column is still stepped over below.
                if (!link.isEmpty()) {
                    if (o_.QRCodeLinks)
                        QrCell(r, col, link, rowHeight);
                    else
                        Link(r, col, link, display, plain);
                    // The width follows the display text, as that is what the cell shows, not the
                    // address.
                    Fit(col, display);
                }
                ++col;
            };
            for (int k = 0; k < ExportLinkKindCount; ++k) {
                if (!o_.Links[k])
                    continue;
                WriteLinkCell(k, lc_.Language.LangPath, ec.LinkDisplayTexts[k]);
                if (!HasLanguageLinks(k))
                    continue;
                for (const TExportLanguageChoice& language : o_.Languages)
                    if (language.Checked)
                        WriteLinkCell(k, ExportLanguagePath(language.ItemIndex),
                                 ec.LinkDisplayTexts[k] + QStringLiteral(" [") + ExportLanguageName(language.ItemIndex) + u']');
            }
            // Lines are counted from 1 in the quick data, hence j + 1.
            for (int q = 0; q < quickColumns; ++q)
                Text(r, quickStart + q, quick.Value(j + 1, q), plain);
        }
        // Every line carries its list's name, with a product record or without.
        if (nameColumn)
            Text(r, quickStart - 1, wl.TabName, plain);
    }

    // Widths and heights.
    for (int col = 0; col < columns.size(); ++col) {
        double width = 0;
        switch (columns[col].width) {
        case Width::None:
            continue;
        case Width::Fixed:
            width = columns[col].fixed;
            break;
        case Width::Auto:
            width = AutoFitWidth(longest_.value(col));
            break;
        case Width::Qr:
            // Read after the last line, when the row height is final. A 100-pixel symbol gives 77
            // points, and 77 / 5 = 15 characters are about 110 pixels, enough for the picture.
            width = rowHeight / 5;
            break;
        }
        worksheet_set_column(sheet_, lxw_col_t(col), lxw_col_t(col), width, nullptr);
    }
    for (int j = 0; j < list.lines.size(); ++j)
        worksheet_set_row(sheet_, lxw_row_t(startRow + j), rowHeight, Format({}));
    // The next list on the shared sheet starts right below. With a sheet for each list the caller
    // sets the row back to 1 instead.
    if (oneSheet)
        startRow += int(list.lines.size());
}

} // namespace

QString WorkbookLongListNote() {
    return QStringLiteral("Export to Excel with more than 1000 items is extremely slow. Please use Copy/Paste instead.");
}

// One character of room is added, within Excel's limits for a width: 0 gives 1, 20 gives 21 and
// 300 gives 255.
double AutoFitWidth(int longestLine) {
    return std::min(255.0, std::max(1.0, longestLine + 1.0));
}

// Builds a sheet name Excel accepts: at most 31 characters and different from those in `taken`, to
// which it is added. The caller must not add it again.
QString WorkbookSheetName(const QString& tabName, int number, int lineCount, const QString& partsListLabel,
                          QStringList& taken) {
    QString base = SanitizeFileName(tabName);
    // A sheet name holds no "[", "]", ":", "*", "?", "/", "\" (gone above), begins and ends
    // with no apostrophe and has no control characters.
    for (QChar& ch : base)
        if (ch.unicode() < 0x20)
            ch = u' ';
    while (base.startsWith(u'\''))
        base.remove(0, 1);
    QString name;
    // The given name is tested as well as the sanitized one, so an empty name gets the label and
    // the list number whatever SanitizeFileName makes of it.
    if (tabName.isEmpty() || base.trimmed().isEmpty()) {
        name = partsListLabel + u' ' + QString::number(number);
    } else {
        // 23 characters, " (", a count of up to five digits and ")" make 23 + 2 + 5 + 1 = 31, so
        // the count normally survives the limit.
        int cut = std::min<int>(23, int(base.size()));
        if (cut > 0 && cut < base.size() && base[cut - 1].isHighSurrogate())
            --cut;
        name = base.left(cut) + QStringLiteral(" (") + QString::number(lineCount) + u')';
    }
    auto isTaken = [&](const QString& n) {
        // Excel takes "Pump" and "PUMP" for the same sheet name.
        for (const QString& t : taken)
            if (t.compare(n, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    auto cutTo = [](QString n, int size) {
        if (n.size() > size) {
            if (n[size - 1].isHighSurrogate())
                --size;
            n.truncate(size);
        }
        // Comes after the cut, which may itself bring an apostrophe to the end.
        while (n.endsWith(u'\''))
            n.chop(1);
        return n;
    };
    QString unique = cutTo(name, 31);
    // A second "Pump (12)" becomes "Pump (12)~2". The name is shortened by the length of the
    // suffix first, here to 29 characters, so the result still fits in 31. The number rises until
    // a name is free.
    for (int k = 2; isTaken(unique) || unique.isEmpty(); ++k) {
        const QString suffix = u'~' + QString::number(k);
        unique = cutTo(name, 31 - int(suffix.size())) + suffix;
    }
    taken << unique;
    return unique;
}

namespace {

// Tells whether the options need pictures or datasheet values looked up for the lines; such
// exports are held to WorkbookFetchLineLimit.
bool Fetches(const TExportOptions& o) {
    return o.Photo || o.Drawing || o.Symbol || o.QuickData || o.QuickDataSingleCell;
}

// The one decision whether a list's lines go into the workbook. The line count, the overflow check
// and the export share it, so they agree on which lists are left out: missing, empty, or too long
// for an export that fetches.
bool Written(const TWorkbookList& l, const TExportOptions& o) {
    return l.List && !l.List->lines.isEmpty() && !(Fetches(o) && l.List->lines.size() >= WorkbookFetchLineLimit);
}

} // namespace

// The number of times a full export calls BeforeLine, and so the total for a progress display.
int WorkbookLineCount(const std::vector<TWorkbookList>& lists, const TExportOptions& options) {
    int count = 0;
    for (const TWorkbookList& l : lists)
        if (Written(l, options))
            count += int(l.List->lines.size());
    return count;
}

// Returns the refusal text, or an empty text when everything fits. With a sheet for each list the
// first list that is too long is named.
QString WorkbookSheetOverflow(const std::vector<TWorkbookList>& lists, const TExportOptions& options) {
    const auto refusal = [](const QString& what, qint64 rows) {
        return QStringLiteral("%1 would take %L2 rows, and a worksheet holds %L3. Nothing was exported.")
            .arg(what)
            .arg(rows)
            .arg(WorkbookSheetRows);
    };
    qint64 oneSheetRows = 1; // the header
    for (const TWorkbookList& l : lists) {
        if (!Written(l, options))
            continue;
        const qint64 lines = l.List->lines.size();
        if (options.AllInOneTab) {
            // Lists of 10 and 20 lines with heading rows take 1 + 11 + 21 = 33 rows.
            oneSheetRows += lines + (options.InRow ? 1 : 0);
        } else if (1 + lines > WorkbookSheetRows) {
            return refusal(QStringLiteral("The sheet of the list \"%1\"").arg(l.TabName), 1 + lines);
        }
    }
    // With a sheet for each list the sum stays at 1, so this test cannot strike.
    if (oneSheetRows > WorkbookSheetRows)
        return refusal(QStringLiteral("One sheet of all the lists chosen"), oneSheetRows) +
               QStringLiteral(" Export each list to a sheet of its own, or fewer lists at once.");
    return {};
}

// Returns the path of the finished file, an error, or Cancelled. When no list has lines to write,
// no file is made and neither path nor error is set, though Notes may say why.
TWorkbookResult ExportWorkbook(const std::vector<TWorkbookList>& lists, const TExportOptions& o,
                               const TWorkbookContext& c, const QString& tempFolder, const QString& shownAs) {
    TWorkbookResult result;
    // Rows past a worksheet's last would be dropped by the writer without a word.
    result.Error = WorkbookSheetOverflow(lists, o);
    if (!result.Error.isEmpty())
        return result;
    const bool fetches = Fetches(o);
    auto written = [&](const TWorkbookList& l) { return Written(l, o); };
    bool any = false;
    for (const TWorkbookList& l : lists) {
        if (l.List && fetches && l.List->lines.size() >= WorkbookFetchLineLimit)
            result.Notes << WorkbookLongListNote();
        any = any || written(l);
    }
    if (!any)
        return result;

    QTemporaryFile file(QDir(tempFolder).filePath(QStringLiteral("PartsList_XXXXXX.xlsx")));
    // The file has to outlive this object, as its path is the result. The failure paths below
    // therefore remove it themselves.
    file.setAutoRemove(false);
    if (!file.open()) {
        result.Error = QStringLiteral("Cannot create the workbook in %1: %2").arg(tempFolder, file.errorString());
        return result;
    }
    const QString path = file.fileName();
    // Closed before the library opens the same path for itself; the empty file left behind keeps
    // the name reserved.
    file.close();
    const QString shown = QDir::toNativeSeparators(shownAs.isEmpty() ? path : shownAs);

    Writer writer(o, c);
    writer.workbook = workbook_new(QFile::encodeName(path).constData());
    if (!writer.workbook) {
        QFile::remove(path);
        result.Error = QStringLiteral("Cannot create the workbook %1").arg(shown);
        return result;
    }
    const bool oneSheet = o.AllInOneTab;
    QStringList taken;
    int sheetIndex = 0;
    // Row 0 holds the header.
    int startRow = 1;
    bool oneSheetMade = false;
    try {
        for (const TWorkbookList& l : lists) {
            sheetIndex = oneSheet ? 1 : sheetIndex + 1;
            if (!written(l)) {
                // A list left out still gets an empty sheet, so that sheet n belongs to list n: an
                // empty second list becomes "Sheet2". The name goes into `taken` to keep later
                // ones apart from it.
                if (!oneSheet) {
                    taken << QStringLiteral("Sheet") + QString::number(sheetIndex);
                    workbook_add_worksheet(writer.workbook, taken.last().toUtf8().constData());
                }
                continue;
            }
            // Runs before the sheet is added, so a failure here leaves no half-made sheet.
            writer.CollectQuick(*l.List);
            // On a shared sheet this happens for the first written list only. The flag is set in
            // both modes and later tells whether there is anything worth keeping.
            if (!oneSheet || !oneSheetMade) {
                const QString name = oneSheet ? QStringLiteral("Zembrix")
                                              : WorkbookSheetName(l.TabName, l.Number, int(l.List->lines.size()),
                                                                  c.PartsListLabel, taken);
                if (oneSheet)
                    taken << name;
                lxw_worksheet* sheet = workbook_add_worksheet(writer.workbook, name.toUtf8().constData());
                if (!sheet)
                    throw std::runtime_error("The sheet name is not accepted.");
                writer.StartSheet(sheet);
                oneSheetMade = true;
                if (!oneSheet)
                    startRow = 1;
            }
            writer.WriteList(l, startRow, oneSheet);
            if (!oneSheet)
                writer.Finish();
        }
    } catch (const WorkbookCancelled&) {
        // Closing frees the workbook but also writes the file, so the removal has to come second.
        workbook_close(writer.workbook);
        QFile::remove(path);
        result.Cancelled = true;
        return result;
    } catch (const std::exception& e) {
        // Kept without leaving: if a sheet was begun, the workbook is still closed and its path
        // returned beside the error, with the lines written up to then.
        result.Error = QString::fromUtf8(e.what());
    }
    // The shared sheet gets its filter here, when the last row is known, also after a failure part
    // way.
    if (oneSheet)
        writer.Finish();
    result.Notes << writer.notes;
    if (!oneSheetMade) {
        // Nothing was written before the failure: no file.
        workbook_close(writer.workbook);
        QFile::remove(path);
        return result;
    }
    // Cleared so that a value left by an earlier call is not taken for the reason, and read right
    // after the close, before another call can change it.
    errno = 0;
    const lxw_error closed = workbook_close(writer.workbook);
    // The file system's own reason (a full disk), which the library's text leaves out.
    const int systemError = errno;
    if (closed != LXW_NO_ERROR) {
        QFile::remove(path);
        QString why = QString::fromUtf8(lxw_strerror(closed));
        const bool fileError = closed == LXW_ERROR_CREATING_XLSX_FILE ||
                               closed == LXW_ERROR_CREATING_TMPFILE || closed == LXW_ERROR_READING_TMPFILE ||
                               closed == LXW_ERROR_ZIP_FILE_OPERATION || closed == LXW_ERROR_ZIP_FILE_ADD ||
                               closed == LXW_ERROR_ZIP_CLOSE;
        // The system's reason is used only for errors of file access; for others errno may have
        // nothing to do with the failure.
        if (fileError && systemError != 0)
            why = QString::fromLocal8Bit(std::strerror(systemError)) + QStringLiteral(" (") + why + u')';
        const QString reason = QStringLiteral("The workbook %1 could not be written: %2").arg(shown, why);
        // An error from writing the lines came first and stays in front.
        result.Error = result.Error.isEmpty() ? reason : result.Error + QStringLiteral("\r\n") + reason;
        return result;
    }
    result.Path = path;
    return result;
}

} // namespace zembrix
