#include "core/tools/cad_basket_job.h"

#include "core/catalogue/product_node_data.h"
#include "core/text/windows1252.h"

#include <QDir>
#include <QTemporaryFile>

namespace zembrix {

QByteArray BuildCadBasketJob(const QList<const TProductNodeData*>& rows, int* count) {
    QStringList lines{QStringLiteral("FILETYPE=Vorbix_Tool_ASCII_File")};
    int blocks = 0;
    for (const TProductNodeData* row : rows) {
        if (!row || row->IsGroupRow || row->Kind == u"F" || row->Kind == u"A" || row->Kind == u"O")
            continue;
        lines << QStringLiteral("START:") << QStringLiteral("PN:=") + row->PartNo << QStringLiteral("O1:=")
              << QStringLiteral("O2:=") << QStringLiteral("FA:=") + row->TypeCode
              << QStringLiteral("TB:=") + row->TypeCode << QStringLiteral("XH:=") << QStringLiteral("CA:=")
              << QStringLiteral("END:");
        ++blocks;
    }
    if (count)
        *count = blocks;
    return ToWindows1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString WriteCadBasketJob(const QString& tempFolder, const QByteArray& job, QString* error) {
    QTemporaryFile file(QDir(tempFolder).filePath(QStringLiteral("tmpXXXXXX.tmp")));
    file.setAutoRemove(false);
    auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("Cannot write the CAD basket job in \"%1\": %2").arg(tempFolder, reason);
        if (!file.fileName().isEmpty())
            file.remove();
        return QString();
    };
    if (!file.open())
        return fail(file.errorString());
    if (file.write(job) != job.size() || !file.flush())
        return fail(file.errorString());
    file.close();
    return QDir::toNativeSeparators(file.fileName());
}

QStringList CadBasketArguments(const QString& jobPath) {
    return {QStringLiteral("-job=") + jobPath};
}

} // namespace zembrix
