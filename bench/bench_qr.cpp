#include "core/qr/qr_encoder.h"
#include "core/qr/qr_render.h"

#include <QString>
#include <benchmark/benchmark.h>

#include <qrencode.h>

using namespace zembrix;

namespace {

// A text that fills the version at level H.
QString FillingText(int version) {
    const int length = (qr::DataCapacityBits(version) - 4 - qr::CharacterCountBits(version)) / 8;
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(ushort(33 + (i * 37) % 90));
    return text;
}

qr::QrMatrix FilledSymbol(int version) {
    const qr::QrPayload payload = qr::MakePayload(FillingText(version));
    return qr::EncodeSymbol(payload, qr::ChooseVersion(payload));
}

} // namespace

// Our encoder: text preparation, version choice, codewords, placement and the choice of mask.
static void BM_QrEncode(benchmark::State& state) {
    const QString text = FillingText(int(state.range(0)));
    for (auto _ : state) {
        const qr::QrPayload payload = qr::MakePayload(text);
        benchmark::DoNotOptimize(qr::EncodeSymbol(payload, qr::ChooseVersion(payload)));
    }
}
BENCHMARK(BM_QrEncode)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

// libqrencode on the same bytes at the same version, with its own choice of mask.
static void BM_LibQrencode(benchmark::State& state) {
    const int version = int(state.range(0));
    const QByteArray bytes = FillingText(version).toLatin1();
    for (auto _ : state) {
        QRinput* input = QRinput_new2(version, QR_ECLEVEL_H);
        QRinput_append(input, QR_MODE_8, int(bytes.size()),
                       reinterpret_cast<const unsigned char*>(bytes.constData()));
        QRcode* code = QRcode_encodeInput(input);
        benchmark::DoNotOptimize(code);
        QRcode_free(code);
        QRinput_free(input);
    }
}
BENCHMARK(BM_LibQrencode)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

// The renderings at the menu's settings (zoom 2, quiet zone 4).
static void BM_QrRenderSquare(benchmark::State& state) {
    const qr::QrMatrix matrix = FilledSymbol(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderSquare(matrix, QrRenderSettings()));
}
BENCHMARK(BM_QrRenderSquare)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

static void BM_QrRenderDotted(benchmark::State& state) {
    const qr::QrMatrix matrix = FilledSymbol(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderDotted(matrix, QrRenderSettings()));
}
BENCHMARK(BM_QrRenderDotted)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);
