// Paths that once held the window: a service answer of 5 MB that the client rejects (here the
// net-price client, its answer served by a local server that reads the request and sends an
// unreadable body), and the workbook export of a long list with every picture column, the
// pictures read from the local picture archive beside the benchmark.
#include "bench_application.h"

#include "core/catalogue/catalogue.h"
#include "core/catalogue/product_list.h"
#include "core/details/local_archives.h"
#include "core/details/product_pictures.h"
#include "core/partslist/parts_list_workbook.h"
#include "core/services/pricing.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace zembrix;
using namespace zembrix::PartsListColumns;

namespace {

// A server on 127.0.0.1 that answers every request with the same bytes, on a thread of its own.
class FixedAnswerServer {
public:
    explicit FixedAnswerServer(QByteArray answer) : answer_(std::move(answer)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener_, 8) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~FixedAnswerServer() {
        stopping_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        if (thread_.joinable())
            thread_.join();
    }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port_); }
    bool Listening() const { return port_ != 0; }

private:
    void Serve() {
        while (!stopping_) {
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0)
                continue;
            // The request: its head, then as many body bytes as it announces.
            QByteArray request;
            char buffer[16384];
            qsizetype needed = -1;
            while (needed < 0 || request.size() < needed) {
                const ssize_t got = read(connection, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                request.append(buffer, got);
                const qsizetype headEnd = request.indexOf("\r\n\r\n");
                if (needed < 0 && headEnd >= 0) {
                    const qsizetype at = request.toLower().indexOf("content-length:");
                    const qsizetype body = at >= 0 ? request.mid(at + 15, request.indexOf('\r', at) - at - 15).trimmed().toLongLong() : 0;
                    needed = headEnd + 4 + body;
                }
            }
            for (qsizetype sent = 0; sent < answer_.size();) {
                const ssize_t put = write(connection, answer_.constData() + sent, size_t(answer_.size() - sent));
                if (put <= 0)
                    break;
                sent += put;
            }
            close(connection);
        }
    }

    QByteArray answer_;
    int listener_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// The net-price client meets 5 MB that is no JSON: the request goes out, the answer is read
// and the client raises its error.
void BM_RejectedServiceAnswer(benchmark::State& state) {
    bench::BenchApplication();
    const qsizetype size = state.range(0) << 20;
    QByteArray body(size, 'x');
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                            QByteArray::number(size) + "\r\nConnection: close\r\n\r\n";
    FixedAnswerServer server(head + body);
    if (!server.Listening()) {
        state.SkipWithError("no local server");
        return;
    }
    TPricingRequest request(QStringLiteral("1234567"), QStringLiteral("0001"), QStringLiteral("en"));
    request.AddItem(QStringLiteral("100001"), {}, {}, 1);
    qsizetype messageChars = 0;
    for (auto _ : state) {
        HttpClient client;
        try {
            request.Execute(client, server.Url(), QStringLiteral("key"), QStringLiteral("Zembrix"));
            state.SkipWithError("the answer was taken");
            return;
        } catch (const EProgramError& error) {
            messageChars = error.Message().size();
        }
    }
    state.counters["message_chars"] = double(messageChars);
}
BENCHMARK(BM_RejectedServiceAnswer)->Arg(5)->Unit(benchmark::kMillisecond);

// The folder of this program, where the build puts the demo archives.
QString ProgramFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? QString() : QString::fromStdString(self.parent_path().string()) + u'/';
}

class NoWeb final : public HttpTransport {
public:
    HttpResponse Exchange(const HttpRequest&) override {
        throw EHttpTransportError(QStringLiteral("no web pictures in this benchmark"));
    }
};

// The workbook of a list whose lines are catalogue products with pictures, with the photo, the
// drawing and the symbol columns, each picture read from the local picture archive (as the
// photo panel's loaders read them). The most lines that still fetch pictures.
void BM_ExportWorkbookWithPictures(benchmark::State& state) {
    const QString folder = ProgramFolder();
    if (!QFileInfo::exists(folder + LocalArchives::PicName)) {
        state.SkipWithError("the demo archives are not beside the benchmark");
        return;
    }
    LocalArchive archive;
    if (!archive.Open(folder + LocalArchives::PicName, LocalArchivePassword)) {
        state.SkipWithError("the picture archive does not open");
        return;
    }
    TCatalogue catalogue;
    catalogue.LoadAll(TCatalogueFolder(EmbeddedCatalogueFolder()));
    TProductList products;
    TProductListInputs inputs;
    inputs.Range = TProductRange::World;
    products.Build(catalogue, inputs);

    const qsizetype lineCount = state.range(0);
    PartsListContent list;
    for (const auto& row : products.Rows()) {
        if (list.lines.size() == lineCount)
            break;
        if (row->Data.PictureId.isEmpty() || row->Data.IsGroupRow || row->Data.IsAccessoryRow)
            continue;
        PartsListLine line;
        line.caption = QStringLiteral("1");
        line.Column(ColPartNo) = row->Data.PartNo;
        line.Column(ColType) = row->Data.TypeCode;
        line.Column(ColDesignation) = row->Data.Designation;
        list.lines << line;
    }

    NoWeb web;
    const PictureSources sources{archive, web, QStringLiteral("Zembrix"), {}};
    const auto picture = [&](ProductPicture kind, const TProductNodeData& row) {
        PictureInputs in;
        in.HasRow = true;
        in.PartNo = row.PartNo;
        in.Kind = row.Kind;
        in.PictureId = row.PictureId;
        in.SymbolId = row.SymbolId;
        in.WebBase = QStringLiteral("https://www.kavlo.example/");
        in.HasPicArchive = true;
        in.WritingFile = true;
        return FetchPicture(ChoosePictureSource(kind, in), sources).Bytes;
    };
    TWorkbookContext context;
    context.Export.Links.Products = &products;
    context.FindNodeByPartNoOrType = [&](const QString& text) { return products.FindProductByPartNo(text); };
    context.Pictures.LoadPhotoHiRes = [&](const TProductNodeData& row, const QString&) {
        return picture(ProductPicture::PhotoHiRes, row);
    };
    context.Pictures.LoadProductPhoto = [&](const TProductNodeData& row) { return picture(ProductPicture::Photo, row); };
    context.Pictures.LoadProductSymbol = [&](const TProductNodeData& row) {
        return picture(ProductPicture::Symbol, row);
    };
    TExportOptions options;
    options.Photo = options.Drawing = options.Symbol = true;

    QTemporaryDir temp;
    for (auto _ : state) {
        const TWorkbookResult result = ExportWorkbook({{1, QStringLiteral("List"), &list}}, options, context, temp.path());
        if (result.Path.isEmpty()) {
            state.SkipWithError(qPrintable(result.Error));
            return;
        }
        state.PauseTiming();
        state.counters["workbook_bytes"] = double(QFileInfo(result.Path).size());
        QFile::remove(result.Path);
        state.ResumeTiming();
    }
    state.counters["lines"] = double(list.lines.size());
}
BENCHMARK(BM_ExportWorkbookWithPictures)->Arg(WorkbookFetchLineLimit - 1)->Unit(benchmark::kMillisecond);

} // namespace
