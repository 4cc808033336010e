/*
 * Builds the CAD basket tool's job in two steps: products become TCadJobBlock values, and
 * BuildCadJob turns these into bytes. The main window's rows take both steps in BuildCadBasketJob,
 * while CadJobBlocksOfList gives only the blocks of a parts list. The TCadJob carries the bytes
 * that WriteCadBasketJob stores and the losses that CadJobLossWarning puts into words.
 */
#include "core/tools/cad_basket_job.h"

#include "core/catalogue/product_node_data.h"
#include "core/partslist/parts_list_formats.h"
#include "core/platform/hand_over_file.h"
#include "core/text/user_text.h"
#include "core/text/windows1252.h"
#include "core/tools/cad_hand_over.h"

namespace zembrix {

namespace PLC = PartsListColumns;

TCadJob BuildCadJob(const QList<TCadJobBlock>& blocks) {
    TCadJob job;
    job.Bytes = "FILETYPE=Vorbix_Tool_ASCII_File\r\n";
    job.Blocks = int(blocks.size());
    for (const TCadJobBlock& b : blocks) {
        const QStringList lines{QStringLiteral("START:"),
                                QStringLiteral("PN:=") + TabField(b.PartNo),
                                QStringLiteral("O1:=") + TabField(b.Id1),
                                QStringLiteral("O2:=") + TabField(b.Id2),
                                QStringLiteral("FA:=") + TabField(b.Type),
                                QStringLiteral("TB:=") + TabField(b.Type),
                                QStringLiteral("XH:=") + TabField(b.Stroke),
                                QStringLiteral("CA:=") + TabField(b.Ca),
                                QStringLiteral("END:")};
        // Each block is converted on its own, so that a lost character can be traced to its
        // product.
        bool lossless = true;
        job.Bytes += ToWindows1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), &lossless);
        if (lossless)
            continue;
        if (b.ListLine > 0)
            job.LossyLines.append(b.ListLine);
        else
            job.LossyPartNos.append(b.PartNo);
    }
    return job;
}

TCadJob BuildCadBasketJob(const QList<const TProductNodeData*>& rows) {
    QList<TCadJobBlock> blocks;
    for (const TProductNodeData* row : rows) {
        if (!row || row->IsGroupRow || row->Kind == u"F" || row->Kind == u"A" || row->Kind == u"O")
            continue;
        blocks.append({row->PartNo, {}, {}, row->TypeCode, {}, {}, 0});
    }
    return BuildCadJob(blocks);
}

QList<TCadJobBlock> CadJobBlocksOfList(const QList<PartsListLine>& lines, const TCadListJobCalls& calls,
                                       bool addInfo2OnClipboard) {
    QList<TCadJobBlock> blocks;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PartsListLine& line = lines[i];
        const TProductNodeData* row = calls.FindRow(line.Column(PLC::ColPartNo));
        if (!row)
            continue;
        TCadJobBlock block{line.Column(PLC::ColPartNo), line.Column(PLC::ColID1), line.Column(PLC::ColID2),
                           line.Column(PLC::ColType), {}, {}, int(i + 1)};
        if (row->Kind == u"F") {
            // Without parameters only this line is left out and the loop goes on; an exception
            // from the call ends the whole build.
            std::optional<QString> parameters = calls.QueryParameters(line);
            if (!parameters)
                continue;
            // Removing "#x26;" leaves the "&" before it, so "&#x26;A=1" becomes "&A=1".
            block.Ca = parameters->remove(QStringLiteral("#x26;"));
        } else {
            block.Stroke = line.Column(PLC::ColStroke);
            block.Ca = QStringLiteral("customer_number_cns=") +
                       (addInfo2OnClipboard || i < 10 ? line.Column(PLC::ColAddInfo2) : QString());
        }
        blocks.append(block);
    }
    return blocks;
}

std::optional<QString> QueryListLineCadParameters(HttpTransport& transport, const QString& webBase,
                                                  const QString& userAgent, const PartsListLine& line) {
    TCadProduct product;
    product.Kind = QStringLiteral("F");
    product.PartNo = line.Column(PLC::ColPartNo);
    product.EditID1 = line.Column(PLC::ColID1);
    product.EditID2 = line.Column(PLC::ColID2);
    // BuildCadParameterQueryUrl sends the second ident code only when it is marked visible. A list
    // line has no edit field, so the mark is set here; without it the code would be missing from
    // the query.
    product.EditID2Visible = true;
    // Kind "F" without force: parameters only with the configured flag.
    const QString parameters = QueryCadParameters(transport, webBase, userAgent, product, false);
    if (parameters.isEmpty())
        return std::nullopt;
    return parameters;
}

QString WriteCadBasketJob(const QString& tempFolder, const QByteArray& job, QString* error) {
    return WriteHandOverFile(tempFolder, job, error);
}

QStringList CadBasketArguments(const QString& jobPath) {
    return {QStringLiteral("-job=") + jobPath};
}

QString CadJobLossWarning(const TCadJob& job) {
    QString named;
    // Line numbers go first: if a job held losses of both sorts, only the lines would be named.
    if (!job.LossyLines.isEmpty()) {
        named = QStringLiteral("Lines ") + FewNamed(job.LossyLines);
    } else if (!job.LossyPartNos.isEmpty()) {
        named = QStringLiteral("The products ") + FewNamed(job.LossyPartNos);
    } else {
        return {};
    }
    return named +
           QStringLiteral(" hold characters the CAD basket job cannot keep; they were written as \"?\".");
}

} // namespace zembrix
