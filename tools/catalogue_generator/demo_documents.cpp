/*
 * Builds a document folder for a demo catalogue: small one-page PDFs, plus text lists that connect
 * articles to them. WriteDocuments empties the folder, makes its three subfolders, then fills
 * datasheets, catalogue pages and operating instructions in turn, stopping at the first failure.
 * Every PDF comes from MinimalPdf and every list from TextFile, and all of them reach the disk
 * through Write, which supplies the error message. File names and gaps follow from article
 * positions and family numbers alone, so the same catalogue gives the same files.
 */
#include "demo_documents.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>

namespace zembrix::demo {

namespace {

// A short write counts as a failure too. The error pointer may be null, in which case only the
// result tells.
bool Write(const QString& path, const QByteArray& bytes, QString* error) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return true;
    if (error)
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return false;
}

// Lines joined by CR LF with a byte-order mark, as the archives' lists come.
QByteArray TextFile(const QStringList& lines) {
    // The last line also gets its CR LF, since join only puts it between lines.
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

} // namespace

QByteArray MinimalPdf(const QString& title) {
    QByteArray text = title.toLatin1();
    // Backslashes go first; otherwise those added before the parentheses would be doubled. "a(b"
    // becomes "a\(b", which keeps the PDF string from ending early.
    text.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
    const QByteArray stream = "BT /F1 18 Tf 72 720 Td (" + text + ") Tj ET";
    // An object's number is its index plus one, and references such as "4 0 R" rely on this order.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it is the byte position of its "N 0 obj" line.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The count includes the free entry 0, so five objects give "0 6". Each entry must be exactly
    // 20 bytes, hence the zero padding and the space before the line feed.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Everything already in the folder is deleted first. After a failure, the files written so far
// stay there.
bool WriteDocuments(const DemoCatalogue& demo, const QString& folder, QString* error) {
    QDir root(folder);
    if (root.exists() && !root.removeRecursively()) {
        if (error)
            *error = QStringLiteral("Cannot empty %1").arg(folder);
        return false;
    }
    for (const char* sub : {"dat", "cat", "opinstr"}) {
        if (!root.mkpath(QLatin1String(sub))) {
            if (error)
                *error = QStringLiteral("Cannot make %1/%2").arg(folder, QLatin1String(sub));
            return false;
        }
    }
    const QString dat = root.filePath(QStringLiteral("dat/"));
    const QString cat = root.filePath(QStringLiteral("cat/"));
    const QString opinstr = root.filePath(QStringLiteral("opinstr/"));

    // Datasheets: the first articles but each seventh (a few thousand files keep the build quick).
    for (size_t i = 0; i < demo.articles.size() && i < 3000; ++i) {
        const Article& a = demo.articles[i];
        // Skips indices 3, 10, 17 and so on, so some articles have no datasheet.
        if (i % 7 == 3)
            continue;
        if (!Write(dat + a.partNo + QStringLiteral(".pdf"), MinimalPdf(QStringLiteral("Datasheet ") + a.partNo), error))
            return false;
    }

    // Catalogue pages per family; every fifth family's rows name two PDFs, every ninth none.
    QStringList pdfList{QStringLiteral("PDF")};
    QSet<QString> written;
    for (const Article& a : demo.articles) {
        const int f = a.family;
        QString name;
        if (f % 9 != 4) {
            name = QStringLiteral("Catalogue-%1").arg(f);
            if (f % 5 == 2)
                name += QStringLiteral("; Accessories %1").arg(f);
        }
        // One row per article in catalogue order, blank ones included: rows carry no part number,
        // so only their position links them to an article.
        pdfList << name;
        const QStringList parts = name.split(u';');
        // Splitting an empty name still yields one empty part, which would otherwise create a file
        // called ".pdf".
        for (int p = 0; p < parts.size() && !name.isEmpty(); ++p) {
            QString member = parts[p];
            // Later parts lose all spaces: for family 2, "Catalogue-2; Accessories 2" gives
            // Catalogue-2.pdf and Accessories2.pdf.
            if (p > 0)
                member.remove(u' ');
            member = member.trimmed() + QStringLiteral(".pdf");
            if (written.contains(member))
                continue;
            written.insert(member);
            if (!Write(cat + member, MinimalPdf(member), error))
                return false;
        }
    }
    if (!Write(cat + QStringLiteral("PDF.TXT"), TextFile(pdfList), error))
        return false;

    // Operating instructions: each family has documents in a few languages, one of them ("pl")
    // outside the named ones; every sixth family has none.
    QStringList ids, files{QStringLiteral("DOCID;FILE;LANGUAGE;TITLE;SUBTITLE;KIND")};
    const QStringList languages{QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr"),
                                QStringLiteral("zh-CN"), QStringLiteral("pl")};
    const QStringList kinds{QStringLiteral("88"), QStringLiteral("91"), QStringLiteral("89")};
    QSet<int> familiesDone;
    for (const Article& a : demo.articles) {
        const int f = a.family;
        if (f % 6 == 5)
            continue;
        // Two consecutive numbers per family, without overlap: family 3 gets 9006 and 9007, family
        // 4 starts at 9008.
        const QString first = QStringLiteral("%1").arg(9000 + f * 2), second = QStringLiteral("%1").arg(9001 + f * 2);
        ids << a.partNo + u';' + first + QStringLiteral(", ") + second;
        // The id row above is needed for each article, but the family's files only once.
        if (familiesDone.contains(f))
            continue;
        familiesDone.insert(f);
        for (int l = 0; l < languages.size(); ++l) {
            // Family 0 lacks "zh-CN"; family 3 lacks both "de" and "pl".
            if ((f + l) % 4 == 3)
                continue; // not every language for every family
            for (const QString& id : {first, second}) {
                const QString kind = kinds[(f + l + id.toInt()) % kinds.size()];
                const QString member = QStringLiteral("OI-%1-%2.pdf").arg(id, languages[l]);
                // The subtitle is quoted because it contains the semicolon that separates the
                // columns.
                files << QStringLiteral("%1;%2;%3;Series %4;\"Edition %5; %6\";%7")
                             .arg(id, member, languages[l], QString::number(f), id, languages[l], kind);
                if (!Write(opinstr + member, MinimalPdf(member), error))
                    return false;
            }
        }
    }
    return Write(opinstr + QStringLiteral("OPINSTRDOCIDS.TXT"), TextFile(ids), error) &&
           Write(opinstr + QStringLiteral("OPINSTRFILES.TXT"), TextFile(files), error);
}

} // namespace zembrix::demo
