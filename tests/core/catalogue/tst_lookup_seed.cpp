// The catalogue's lookups answer the same in every process: the test runs itself twice, once
// with Qt's hash seed forced to 0 and once with a random one, each printing the answers of the
// lookups by part number, type code, match code, prefix and column value on the demo catalogue;
// the two prints must be equal.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/product_list.h"
#include "core/catalogue/product_search.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <cstdio>

using namespace zembrix;

namespace {

// RunWithSeed sets this variable for the child process, and main looks only at whether it is set,
// not at its value.
const char* const PrintVariable = "ZEMBRIX_PRINT_LOOKUPS";

// Names a row by its OrderIndex, since a pointer would differ from process to process; a miss
// becomes "-", so that it still takes its place in the printed line.
QString Answer(const TProductNode* node) {
    return node ? QString::number(node->OrderIndex) : QStringLiteral("-");
}

// One line per lookup.
QStringList Lookups() {
    TCatalogue catalogue;
    catalogue.LoadAll(TCatalogueFolder(QStringLiteral(ZEMBRIX_CATALOGUE_FOLDER)));
    TProductListInputs inputs;
    inputs.Range = TProductRange::EMEA;
    inputs.ShowOutdatedProducts = true;
    TProductList list;
    list.Build(catalogue, inputs);
    TProductSearchIndex index;
    index.Build(list);

    QStringList out;
    out << QStringLiteral("rows %1").arg(list.Count());
    const qsizetype articles = catalogue.ArticleCount();
    // Lines count from 1. Taking rows 1, 98, 195 and so on samples the whole list without the cost
    // of asking for each article.
    for (qsizetype r = 1; r <= articles; r += 97) {
        const QString partNo = catalogue.PartNoList.Line(r);
        const QString type = catalogue.TypeList.Line(r);
        TSearchRequest request;
        request.Matching = TSearchMatching::Prefixes;
        QStringList answers{partNo, Answer(list.FindNodeByPartNo(partNo))};
        for (const QString& text : {partNo, partNo.left(4), type, type.toLower(), type.left(3),
                                    KeepLettersAndDigits(type), partNo + u'9'}) {
            request.Text = text;
            answers << Answer(SearchProduct(index, request).Node);
        }
        answers << QString::number(catalogue.TypeList.IndexOf(type.toLower()))
                << QString::number(catalogue.BnnIdList.IndexOf(catalogue.GroupIdList.Line(r)))
                << QString::number(catalogue.IsOutdatedPartNo(partNo))
                << QString::number(catalogue.FindXLengthInfo(partNo) != nullptr)
                << QString::number(catalogue.RegionMembership(1)[size_t(r)]);
        out << answers.join(u' ');
    }
    for (qsizetype i = 0; i < catalogue.OutdatedProducts.Count(); i += 53) {
        const QString partNo = catalogue.OutdatedProducts.View(i).left(6).toString();
        out << partNo + u' ' + QString::number(catalogue.IsOutdatedPartNo(partNo)) + u' ' +
                   Answer(index.PartNos().Exact(partNo));
    }
    return out;
}

// Starts this same program as a child and returns what it printed. A null seed takes QT_HASH_SEED
// out of the environment, so that Qt picks a random seed itself; an empty result stands for a
// timeout (240000 ms, four minutes), a crash or an exit code other than 0.
QByteArray RunWithSeed(const QString& seed) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(PrintVariable), QStringLiteral("1"));
    if (seed.isNull())
        environment.remove(QStringLiteral("QT_HASH_SEED"));
    else
        environment.insert(QStringLiteral("QT_HASH_SEED"), seed);
    process.setProcessEnvironment(environment);
    // The child's error output goes straight to this process's stderr, so that warnings do not mix
    // with the answers that are compared.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {});
    if (!process.waitForFinished(240000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

} // namespace

class TestLookupSeed : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sameAnswersWhateverTheSeed() {
        const QByteArray fixed = RunWithSeed(QStringLiteral("0"));
        const QByteArray random = RunWithSeed(QString());
        // Two failed runs would both be empty and therefore equal, so the fixed run must first
        // show more than 100 lines; on failure its first 200 bytes are reported.
        QVERIFY2(fixed.count('\n') > 100, fixed.left(200).constData());
        QCOMPARE(random, fixed);
    }
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The child has to leave here: if it went on to the test, it would start children of its own,
    // and so on without end.
    if (qEnvironmentVariableIsSet(PrintVariable)) {
        std::fputs(qPrintable(Lookups().join(u'\n') + u'\n'), stdout);
        return 0;
    }
    TestLookupSeed test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lookup_seed.moc"
