/*
 * Opens four archives on a worker thread and hands them to the owning object in one step. The
 * worker fills a separate result and touches no member, so the old archives stay in place until
 * FinishOpening moves the new ones in. The future is all that links the two sides.
 */
#include "core/details/local_archives.h"

#include "core/platform/file_reading.h"

#include <QFileInfo>
#include <optional>

namespace zembrix {

struct LocalArchives::Opened {
    LocalArchive Pic;
    LocalArchive Dat;
    LocalArchive Cat;
    LocalArchive OpInstr;
    bool HasPicArchive = false;
    bool HasDatArchive = false;
    bool HasCatArchive = false;
    bool HasOpInstrArchive = false;
    std::optional<TCatalogueColumn> CatalogPdfList;
    QStringList Problems;
};

LocalArchives::LocalArchives() = default;
LocalArchives::~LocalArchives() = default;

std::unique_ptr<LocalArchives::Opened> LocalArchives::Open(const QString& programFolder,
                                                           const QString& picArchivePath) {
    auto opened = std::make_unique<Opened>();
    const QByteArray password(LocalArchivePassword);
    auto open = [&](LocalArchive& archive, const QString& path) {
        QString error;
        if (archive.Open(path, password, &error))
            return true;
        // A file that is not there is no problem; only one that exists but cannot be opened is
        // reported.
        if (QFileInfo::exists(path))
            opened->Problems.append(error);
        return false;
    };

    opened->HasPicArchive = !picArchivePath.isEmpty() && open(opened->Pic, picArchivePath);
    // The name is appended as it is, so the folder must end with a separator: "data/" gives
    // "data/202502.DAT".
    opened->HasDatArchive = open(opened->Dat, programFolder + LocalArchives::DatName);
    opened->HasCatArchive = open(opened->Cat, programFolder + LocalArchives::CatName);
    if (opened->HasCatArchive) {
        // A catalogue archive without its list of PDFs counts as not available.
        opened->CatalogPdfList = opened->Cat.ReadLines(QStringLiteral("PDF.TXT"));
        if (!opened->CatalogPdfList) {
            opened->Cat.Close();
            opened->HasCatArchive = false;
        }
    }
    opened->HasOpInstrArchive = open(opened->OpInstr, programFolder + LocalArchives::OpInstrName);
    return opened;
}

void LocalArchives::StartOpening(const QString& programFolder, std::function<QString()> choosePicArchive) {
    // An earlier opening is waited for and taken over first; its problems are dropped, as no list
    // is passed.
    FinishOpening();
    opening_ = std::async(std::launch::async, [programFolder, choose = std::move(choosePicArchive)] {
        return Open(programFolder, choose());
    });
}

bool LocalArchives::OpeningRuns() const {
    // The zero wait only polls; valid() is asked first because waiting on a future without a state
    // is undefined.
    return opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void LocalArchives::WaitForOpening() const {
    if (opening_.valid())
        opening_.wait();
}

bool LocalArchives::FinishOpening(QStringList* problems) {
    if (!opening_.valid())
        return false;
    // Waits for the worker and leaves the future invalid, so a second call returns false.
    const std::unique_ptr<Opened> opened = opening_.get();
    // These moves hold no archive's lock, so no other thread may be reading the archives
    // meanwhile.
    Pic = std::move(opened->Pic);
    Dat = std::move(opened->Dat);
    Cat = std::move(opened->Cat);
    OpInstr = std::move(opened->OpInstr);
    HasPicArchive = opened->HasPicArchive;
    HasDatArchive = opened->HasDatArchive;
    HasCatArchive = opened->HasCatArchive;
    HasOpInstrArchive = opened->HasOpInstrArchive;
    if (opened->CatalogPdfList)
        CatalogPdfList = std::move(*opened->CatalogPdfList);
    if (problems)
        problems->append(opened->Problems);

    // A member list read when it is first used; empty when the archive lacks it.
    const auto later = [](TDeferredColumn& list, const LocalArchive& archive, const char* member) {
        // The archive is captured by reference and read later, so it must outlive the list; the
        // name is copied.
        list.Defer([&archive, name = QString::fromLatin1(member)] {
            return archive.Read(name, LargestUserFile).value_or(QByteArray());
        });
    };
    if (HasPicArchive) {
        later(NodePoolTexts, Pic, "NodePool.txt");
        later(NodePromTexts, Pic, "NodeProm.txt");
    }
    if (HasOpInstrArchive) {
        later(OpInstrDocIds, OpInstr, "OPINSTRDOCIDS.TXT");
        later(OpInstrFiles, OpInstr, "OPINSTRFILES.TXT");
    }
    return true;
}

} // namespace zembrix
