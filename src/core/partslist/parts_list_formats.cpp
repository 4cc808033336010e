/*
 * Renders parts-list lines as comma-separated or TAB-separated text, one loop per layout, in list
 * order. SpreadsheetText runs first where a value needs it, then CsvField or the TAB cleaning, and
 * the joiners end the line with CR LF. The CSV and the SAP import file report progress and can be
 * given up midway by an exception; the two clipboard copies run straight through.
 */
#include "core/partslist/parts_list_formats.h"

#include "core/text/windows1252.h"

#include <algorithm>

namespace zembrix {

using namespace PartsListColumns;

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QChar Tab = u'\t';

// Counts in tens from the zero-based index: index 0 gives "10", index 2 gives "30".
QString Position(qsizetype index) {
    return QString::number((index + 1) * 10);
}

QString JoinTabFields(std::initializer_list<QStringView> fields) {
    QString line;
    AppendTabLine(line, fields);
    return line;
}

bool BreaksTabLine(QChar c) {
    return c == u'\t' || c == u'\r' || c == u'\n';
}

QString JoinCsvFields(const QStringList& fields) {
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted.append(CsvField(field));
    return quoted.join(u',') + CrLf;
}

} // namespace

QString CsvField(const QString& text) {
    const bool needsQuotes =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n');
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// A lone "+" or "-" stays as it is, since no second character can be tested; "-A1" becomes "'-A1".
QString SpreadsheetText(const QString& text) {
    if (text.isEmpty())
        return text;
    const QChar first = text.front();
    const bool formula = first == u'=' || first == u'@' ||
                         ((first == u'+' || first == u'-') && text.size() > 1 && !text.at(1).isDigit());
    return formula ? u'\'' + text : text;
}

QString TabField(const QString& text) {
    // Most fields hold no break: they stay shared, uncopied.
    if (std::none_of(text.begin(), text.end(), BreaksTabLine))
        return text;
    QString field = text;
    for (QChar& c : field)
        if (BreaksTabLine(c))
            c = u' ';
    return field;
}

void AppendTabLine(QString& text, std::initializer_list<QStringView> fields) {
    bool first = true;
    for (QStringView field : fields) {
        if (!first)
            text += Tab;
        first = false;
        // Cleaning starts where this field begins, so the TABs already placed as separators
        // survive and the neighbouring fields keep their columns.
        const qsizetype start = text.size();
        text += field;
        if (std::any_of(field.begin(), field.end(), BreaksTabLine))
            std::replace_if(text.begin() + start, text.end(), BreaksTabLine, u' ');
    }
    text += CrLf;
}

QByteArray BuildPartsListCsv(const QList<PartsListLine>& lines, const PartsListCaptions& captions,
                             const LineProgress& progress) {
    const int count = int(lines.size());
    ReportLineProgress(progress, 0, count);
    QString text = JoinCsvFields({QStringLiteral("Position Number"), captions[ColPartNo],
                                  captions[ColQuantity], captions[ColCustPartNo], QStringLiteral("ID1"),
                                  QStringLiteral("ID2"), captions[ColStroke]});
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PartsListLine& line = lines[i];
        // The commas go first, then comes the apostrophe and last the quoting: "=A,1" becomes
        // "=A.1", then "'=A.1", which needs no quotes.
        QString id1 = line.Column(ColID1);
        id1.replace(u',', u'.');
        text += JoinCsvFields({Position(i), line.Column(ColPartNo), line.caption,
                               SpreadsheetText(line.Column(ColCustPartNo)), SpreadsheetText(id1),
                               SpreadsheetText(line.Column(ColID2)), line.Column(ColStroke)});
        // Reported after whole steps only, so a list shorter than LineProgressStep reports just
        // its start. A stop throws here and the text built so far is dropped.
        if ((i + 1) % LineProgressStep == 0)
            ReportLineProgress(progress, int(i + 1), count);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString SapManufacturer(const QString& designation) {
    const qsizetype open = designation.indexOf(u'[');
    if (open < 0)
        return QStringLiteral("Kavlo");
    // The scan begins behind the bracket: "Pump [XY] 5" and an unclosed "[XY" give "XY", "[A[B]"
    // gives "A", and "[]" gives an empty text rather than the default.
    qsizetype end = open + 1;
    while (end < designation.size() && designation[end] != u']' && designation[end] != u'[')
        ++end;
    return designation.mid(open + 1, end - open - 1);
}

TSapImportFile BuildSapImportFile(const QList<PartsListLine>& lines, const LineProgress& progress) {
    const int count = int(lines.size());
    ReportLineProgress(progress, 0, count);
    TSapImportFile file;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PartsListLine& line = lines[i];
        const QString& stroke = line.Column(ColStroke);
        const QString& id2 = line.Column(ColID2);
        // The last three fields depend on stroke and ID2. Without a stroke they are ID1, then ID2
        // (or "X" when empty), then "0"; with one, "X" replaces ID1 and the stroke comes last. So
        // ID1 "A" alone ends in A, X, 0, while stroke 250 with ID2 "B" ends in X, B, 250.
        const QString text = JoinTabFields({
            QStringLiteral("17"),
            QStringLiteral("0"),
            Position(i),
            line.Column(ColPartNo),
            SapManufacturer(line.Column(ColDesignation)),
            line.Column(ColDesignation) + u' ' + line.Column(ColType),
            QStringLiteral("0"),
            line.caption,
            QStringLiteral("PCE"),
            QStringLiteral("0"),
            QString(),
            stroke.isEmpty() ? SpreadsheetText(line.Column(ColID1)) : QStringLiteral("X"),
            id2.isEmpty() ? QStringLiteral("X") : SpreadsheetText(id2),
            stroke.isEmpty() ? QStringLiteral("0") : stroke,
        });
        // Each line is converted by itself with a fresh flag, so a lost character can be charged
        // to its line number.
        bool lossless = true;
        file.bytes += ToWindows1252(text, &lossless);
        if (!lossless)
            file.lossyLines.append(int(i + 1));
        if ((i + 1) % LineProgressStep == 0)
            ReportLineProgress(progress, int(i + 1), count);
    }
    return file;
}

QString BuildSapCopy(const QList<PartsListLine>& lines, const QString& partNoCaption,
                     const QString& quantityCaption) {
    QString text = JoinTabFields({QStringLiteral("Item"), partNoCaption, quantityCaption, QString(),
                                  QStringLiteral("Line"), partNoCaption, quantityCaption,
                                  QStringLiteral("ID1"), QStringLiteral("ID2")});
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PartsListLine& line = lines[i];
        const QString lineNo = QString::number(i + 1);
        // Equal type and ID1 put the real part number in the second field and leave the ident
        // codes out; otherwise "=*" stands there and both codes follow. Either way the third line
        // has position 30 and line number 3.
        if (line.Column(ColType) == line.Column(ColID1)) {
            AppendTabLine(text, {Position(i), line.Column(ColPartNo), line.caption, QString(), lineNo,
                                 line.Column(ColPartNo), line.caption});
        } else {
            AppendTabLine(text,
                          {Position(i), QStringLiteral("=*"), line.caption, QString(), lineNo,
                           line.Column(ColPartNo), line.caption, line.Column(ColID1), line.Column(ColID2)});
        }
    }
    return text;
}

QString BuildQuickCopy(const QList<PartsListLine>& lines, int tag) {
    // TabField clears TABs from the fields but leaves commas, so with tag 1 a line holds exactly
    // one TAB, while with other tags ", " may also occur inside a field.
    const QString separator = tag == 1 ? QString(Tab) : QStringLiteral(", ");
    QString text;
    for (const PartsListLine& line : lines)
        text += TabField(line.Column(ColPartNo)) + separator + TabField(line.caption) + CrLf;
    return text;
}

} // namespace zembrix
