// The local archives at start-up, on the demo archives the build puts beside the program (and
// this benchmark): opening all four as the first activation does, opening the largest one
// alone (its member index), and reading the member lists that documents and operating
// instructions use, each up to the column of its lines.
#include "core/details/local_archives.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <filesystem>

using namespace zembrix;

namespace {

// The folder of this program, where the build puts the demo archives; empty when it cannot be
// found.
QString ProgramFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return QString::fromStdString(self.parent_path().string()) + u'/';
}

bool HasArchives(benchmark::State& state, const QString& folder) {
    if (QFileInfo::exists(folder + LocalArchives::DatName))
        return true;
    state.SkipWithError("the demo archives are not beside the benchmark");
    return false;
}

// The four archives opened as the first activation opens them, with what it reads of them.
void OpenLocalArchives(benchmark::State& state) {
    const QString folder = ProgramFolder();
    if (!HasArchives(state, folder))
        return;
    for (auto _ : state) {
        LocalArchives archives;
        archives.StartOpening(folder, [folder] { return folder + LocalArchives::PicName; });
        archives.FinishOpening();
        benchmark::DoNotOptimize(archives.HasCatArchive);
    }
}

// One archive opened: its directory read and its password proven.
void OpenArchive(benchmark::State& state, QString name) {
    const QString folder = ProgramFolder();
    if (!HasArchives(state, folder))
        return;
    qsizetype members = 0;
    for (auto _ : state) {
        LocalArchive archive;
        benchmark::DoNotOptimize(archive.Open(folder + name, LocalArchivePassword));
        state.PauseTiming();
        members = archive.MemberNames().size();
        state.ResumeTiming();
    }
    state.counters["members"] = double(members);
}

// One member list read up to its column.
void ReadMemberList(benchmark::State& state, QString name, QString member) {
    const QString folder = ProgramFolder();
    if (!HasArchives(state, folder))
        return;
    LocalArchive archive;
    if (!archive.Open(folder + name, LocalArchivePassword)) {
        state.SkipWithError("the archive does not open");
        return;
    }
    qsizetype lines = 0;
    for (auto _ : state) {
        const std::optional<TCatalogueColumn> column = archive.ReadLines(member);
        lines = column ? column->Count() : 0;
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
}

const bool registered = [] {
    benchmark::RegisterBenchmark("BM_OpenLocalArchives", OpenLocalArchives)->Unit(benchmark::kMillisecond);
    for (const QString& name : {LocalArchives::PicName, LocalArchives::DatName, LocalArchives::OpInstrName})
        benchmark::RegisterBenchmark(("BM_OpenArchive/" + name.toStdString()).c_str(), OpenArchive, name)
            ->Unit(benchmark::kMillisecond);
    const std::pair<QString, QString> lists[] = {
        {LocalArchives::CatName, QStringLiteral("PDF.TXT")},
        {LocalArchives::OpInstrName, QStringLiteral("OPINSTRDOCIDS.TXT")},
        {LocalArchives::OpInstrName, QStringLiteral("OPINSTRFILES.TXT")},
    };
    for (const auto& [name, member] : lists)
        benchmark::RegisterBenchmark(("BM_ReadMemberList/" + member.toStdString()).c_str(), ReadMemberList,
                                     name, member)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
