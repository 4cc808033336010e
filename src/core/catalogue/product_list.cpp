#include "core/catalogue/product_list.h"

#include "core/catalogue/catalogue_fixed_data.h"
#include "core/text/string_routines.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <future>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ZEMBRIX_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZEMBRIX_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZEMBRIX_POISON(p, n) ((void)(p), (void)(n))
#define ZEMBRIX_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace zembrix {

// --- Blocks of rows --------------------------------------------------------------------------

namespace {

// Rows come in blocks of 2 MiB: a catalogue's rows take a handful of allocations, and their
// pages, whose first use is most of the time of building them in a new process, are put in place
// ahead of the build on a background thread (PrepareRowMemory). The blocks take no huge-page
// advice: where the system compacts its memory to find a huge page for such a fault, the fault
// stalls for tens of milliseconds, and the build then waits for its memory after all. A block
// is given back when no row is left at all.
constexpr size_t BlockBytes = size_t(2) << 20;
constexpr size_t RowSize = sizeof(TProductNode);
constexpr size_t RowsPerBlock = BlockBytes / RowSize;
static_assert(RowSize % alignof(TProductNode) == 0 && BlockBytes % alignof(TProductNode) == 0);
// A list holds tens of thousands of rows: a member that grows the row, or a gap between members,
// shows here first (on 64-bit machines with Qt 6's 24-byte strings).
static_assert(sizeof(void*) != 8 || sizeof(QString) != 24 || RowSize <= 344);

// A free slot holds the next free slot; the rest of it stays poisoned under the address
// sanitizer, so that a row used after its deletion is still reported.
struct TFreeSlot {
    TFreeSlot* Next;
};
static_assert(RowSize >= sizeof(TFreeSlot));

struct TRowPool {
    std::mutex Lock;
    std::vector<void*> Blocks;
    TFreeSlot* Free = nullptr; // slots given back
    size_t FreeCount = 0;
    char* Unused = nullptr;    // the newest block's slots never handed out, in order
    char* UnusedEnd = nullptr;

    size_t Live = 0;
    // Blocks whose memory a background thread put in place ahead of a build (see
    // PrepareRowMemory), and how many blocks that preparation aims at in all.
    std::vector<void*> Ready;
    size_t ReadyTarget = 0;
    bool Preparing = false; // a background thread is putting blocks in place

    void Push(void* slot) {
        ZEMBRIX_UNPOISON(slot, sizeof(TFreeSlot));
        Free = new (slot) TFreeSlot{Free};
        ++FreeCount;
    }
    void* Pop() {
        void* slot = nullptr;
        if (Free) {
            slot = Free;
            Free = Free->Next;
            --FreeCount;
        } else {
            if (Unused == UnusedEnd)
                AddBlock();
            slot = Unused; // rows made in a row lie in order
            Unused += RowSize;
        }
        ZEMBRIX_UNPOISON(slot, RowSize);
        return slot;
    }
    static void* NewBlock() {
        void* block = std::aligned_alloc(BlockBytes, BlockBytes);
        if (!block)
            throw std::bad_alloc();
        return block;
    }
    void AddBlock() {
        void* block = nullptr;
        if (!Ready.empty()) {
            block = Ready.back();
            Ready.pop_back();
        } else {
            block = NewBlock();
        }
        Blocks.push_back(block);
        ZEMBRIX_POISON(block, BlockBytes);
        Unused = static_cast<char*>(block);
        UnusedEnd = Unused + RowsPerBlock * RowSize;
    }
    void ReleaseAll() {
        for (void* block : Blocks) {
            ZEMBRIX_UNPOISON(block, BlockBytes);
            std::free(block);
        }
        Blocks.clear();
        Blocks.shrink_to_fit();
        Free = nullptr;
        FreeCount = 0;
        Unused = UnusedEnd = nullptr;
    }
    // Slots rows can take without a new block being made.
    size_t SpareSlots() const {
        return FreeCount + size_t(UnusedEnd - Unused) / RowSize + Ready.size() * RowsPerBlock;
    }
};

// Never destroyed: rows may outlive every other static object (and the thread that prepares
// blocks may still run when the program ends).
TRowPool& Pool() {
    static TRowPool* pool = new TRowPool;
    return *pool;
}

} // namespace

void PrepareRowMemory(qsizetype rows) {
    TRowPool& pool = Pool();
    {
        const std::lock_guard lock(pool.Lock);
        const size_t blocks = (size_t(std::max<qsizetype>(rows, 0)) + RowsPerBlock - 1) / RowsPerBlock;
        pool.ReadyTarget = blocks;
        // Blocks put in place for more rows (an earlier, larger estimate) go back.
        while (!pool.Ready.empty() && pool.Blocks.size() + pool.Ready.size() > blocks) {
            std::free(pool.Ready.back());
            pool.Ready.pop_back();
        }
        // A thread at work follows the new target.
        if (pool.Preparing || blocks <= pool.Blocks.size() + pool.Ready.size())
            return;
        pool.Preparing = true;
    }
    // The system gives a new process its memory page by page, each page cleared on its first
    // use: for the rows of a whole catalogue that is most of the time of building them. Done
    // here, beside the work that comes before the build, the build finds its blocks in place.
    const auto stop = [&pool] {
        const std::lock_guard lock(pool.Lock);
        pool.Preparing = false;
    };
    try {
        std::thread([&pool, stop] {
            for (;;) {
                {
                    const std::lock_guard lock(pool.Lock);
                    // Blocks the build made itself meanwhile count: never more than it needs.
                    if (pool.Blocks.size() + pool.Ready.size() >= pool.ReadyTarget) {
                        pool.Preparing = false;
                        return;
                    }
                }
                void* block = nullptr;
                try {
                    block = TRowPool::NewBlock();
                } catch (const std::bad_alloc&) {
                    stop(); // the build asks for its memory itself
                    return;
                }
                for (size_t offset = 0; offset < BlockBytes; offset += 4096)
                    static_cast<volatile char*>(block)[offset] = 0;
                const std::lock_guard lock(pool.Lock);
                // A build that began meanwhile has made what it needs itself, or fewer rows are
                // expected now: the block would only be kept unused.
                if (pool.Blocks.size() + pool.Ready.size() >= pool.ReadyTarget) {
                    std::free(block);
                    pool.Preparing = false;
                    return;
                }
                pool.Ready.push_back(block);
            }
        }).detach();
    } catch (const std::system_error&) {
        stop(); // no thread: the build asks for its memory itself
    }
}

qsizetype ExpectedArticleRows(const TCatalogue& catalogue, TProductRange range) {
    const int region = int(range) - int(TProductRange::DACH);
    if (range != TProductRange::World && region >= 0 && region < RegionCount)
        return catalogue.RegionArticles[size_t(region)].Count();
    return std::max<qsizetype>(0, catalogue.PartNoList.Count() - 1);
}

namespace {

constexpr int SlotRun = 256;

// Slots taken from the pool in one step for the rows this thread makes next (see TRowSlotRun).
struct TThreadSlots {
    void* Slots[SlotRun];
    int Count = 0;
    bool Active = false;
};
thread_local TThreadSlots threadSlots;

// Makes, on the calling thread, the memory that `rows` more rows need, and the `margin` of slots
// that runs of slots may take beyond them. A build whose parts are made on several threads calls
// it first: a block of rows made on a builder's thread comes from that thread's own heap, which
// gives it back to the system when it is freed, so that every later build would clear its pages
// anew. The margin's blocks are used last, after every block the rows fill.
void ReserveRowSlots(qsizetype rows, qsizetype margin) {
    TRowPool& pool = Pool();
    const std::lock_guard lock(pool.Lock);
    const size_t wanted = size_t(std::max<qsizetype>(rows, 0));
    size_t slots = pool.SpareSlots();
    for (; slots < wanted; slots += RowsPerBlock)
        pool.Ready.push_back(TRowPool::NewBlock());
    // Blocks are taken from the back.
    for (; slots < wanted + size_t(std::max<qsizetype>(margin, 0)); slots += RowsPerBlock)
        pool.Ready.insert(pool.Ready.begin(), TRowPool::NewBlock());
    // The build has its memory: a block still being put in place would be kept unused.
    pool.ReadyTarget = 0;
}

// Gives back the blocks a build has left unused (put in place for more rows than it made, or
// its margin).
void ReleaseSpareRowSlots() {
    TRowPool& pool = Pool();
    const std::lock_guard lock(pool.Lock);
    for (void* block : pool.Ready)
        std::free(block);
    pool.Ready.clear();
    pool.ReadyTarget = 0;
}

// While one lives, the rows this thread makes take their slots from runs of slots reserved in
// one step, so that threads building rows side by side seldom wait for one another; the slots
// it did not use go back when it ends.
class TRowSlotRun {
public:
    TRowSlotRun() { threadSlots.Active = true; }
    ~TRowSlotRun() {
        threadSlots.Active = false;
        if (threadSlots.Count == 0)
            return;
        TRowPool& pool = Pool();
        const std::lock_guard lock(pool.Lock);
        for (int k = threadSlots.Count; k-- > 0;) {
            ZEMBRIX_POISON(threadSlots.Slots[k], RowSize);
            pool.Push(threadSlots.Slots[k]);
        }
        pool.Live -= size_t(threadSlots.Count);
        threadSlots.Count = 0;
        if (pool.Live == 0)
            pool.ReleaseAll();
    }
    TRowSlotRun(const TRowSlotRun&) = delete;
    TRowSlotRun& operator=(const TRowSlotRun&) = delete;
};

} // namespace

void* TProductNode::operator new(size_t size) {
    if (size != RowSize)
        return ::operator new(size);
    TRowPool& pool = Pool();
    if (threadSlots.Active) {
        if (threadSlots.Count == 0) {
            const std::lock_guard lock(pool.Lock);
            for (int k = SlotRun; k-- > 0;) // handed out from the last: in the order the pool gave them
                threadSlots.Slots[k] = pool.Pop();
            threadSlots.Count = SlotRun;
            pool.Live += size_t(SlotRun);
        }
        return threadSlots.Slots[--threadSlots.Count];
    }
    const std::lock_guard lock(pool.Lock);
    void* slot = pool.Pop();
    ++pool.Live;
    return slot;
}

void TProductNode::operator delete(void* slot, size_t size) {
    if (!slot)
        return;
    if (size != RowSize) {
        ::operator delete(slot);
        return;
    }
    TRowPool& pool = Pool();
    const std::lock_guard lock(pool.Lock);
    ZEMBRIX_POISON(slot, RowSize);
    pool.Push(slot);
    if (--pool.Live == 0)
        pool.ReleaseAll();
}

namespace {

qint32 TreeIdValue(QStringView text) {
    bool ok = false;
    const qint32 id = text.toInt(&ok);
    return ok ? id : 0;
}

void SetFilterMembership(TProductNodeData& row, const TCustomerDataHooks& customer) {
    QString key;
    for (int n = 0; n < 9; ++n) {
        const auto& members = customer.ProductFilters[n];
        if (!members)
            continue;
        if (key.isNull())
            key = row.PartNo.toCaseFolded();
        row.InFilterList[n] = members->contains(key);
    }
}

void SetAddInfo(TProductNodeData& row, const TCustomerDataHooks& customer, int firstColumn = 1) {
    if (!customer.AddInfo)
        return;
    for (int n = firstColumn; n <= 9; ++n)
        row.AddInfo.Set(size_t(n - 1), customer.AddInfo->GetAddInfoValue(row.PartNo, n));
}

std::unique_ptr<TProductNode> NewNode(TProductNodeData data) {
    auto node = std::make_unique<TProductNode>();
    node->Data = std::move(data);
    return node;
}

} // namespace

namespace {

// Each product group's designation, looked up in the catalogue once: tens of thousands of rows
// share a few hundred groups, and the catalogue's lookup (without regard to case, then the line
// of the designation block) costs far more than finding the group id's exact text here. The
// rows share the texts.
class TGroupDesignations {
public:
    // `lock` (nullptr: none) is held for each look-up in the catalogue, whose designation columns
    // read through their own cursors: the builders of several parts of the rows share one.
    TGroupDesignations(const TCatalogue& catalogue, int block, std::mutex* lock = nullptr)
        : catalogue_(catalogue), block_(block), lock_(lock) {}

    const QString& Of(const QString& groupId) {
        const auto groupIdOf = [this](quint32 id) { return QStringView(groups_[id].first); };
        quint32 id = ids_.Find(groupId, groupIdOf);
        if (id == TExactTextIds::NoId) {
            id = quint32(groups_.size());
            // A copy of its own: the rows of this builder share it, and no other builder's.
            const QString designation = Look(groupId);
            groups_.emplace_back(groupId, QString(designation.constData(), designation.size()));
            ids_.Insert(id, groupIdOf);
        }
        return groups_[id].second;
    }

private:
    QString Look(const QString& groupId) const {
        if (!lock_)
            return catalogue_.Designation(groupId, block_);
        const std::lock_guard hold(*lock_);
        return catalogue_.Designation(groupId, block_);
    }

    const TCatalogue& catalogue_;
    int block_;
    std::mutex* lock_;
    std::vector<std::pair<QString, QString>> groups_; // group id, its designation
    TExactTextIds ids_;
};

// Which lines of "PARTNO_" the core-range list names (without regard to case, as the list's
// own lookup): one pass over each, so that no row looks its part number up in the list, whose
// lines are found by passing the ones before them.
std::vector<bool> CoreRangeMembership(const TCatalogue& catalogue, int region) {
    std::vector<bool> membership(size_t(catalogue.PartNoList.Count()), false);
    if (region < 0 || region >= RegionCount)
        return membership;
    const TCatalogueColumn& list = catalogue.CoreRangeLists[size_t(region)];
    // A cursor of its own: the region's membership reads "PARTNO_" meanwhile.
    TColumnReader partNos(catalogue.PartNoList);
    std::vector<QStringView> lines(size_t(list.Count()));
    for (qsizetype i = 0; i < list.Count(); ++i)
        lines[size_t(i)] = list.View(i);
    const auto lineOf = [&lines](quint32 i) { return lines[i]; };
    TCaseFoldedTextIds members;
    members.Reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        members.Insert(quint32(i), lineOf);
    for (qsizetype r = 0; r < catalogue.PartNoList.Count(); ++r)
        membership[size_t(r)] = members.Find(partNos.View(r), lineOf) != TCaseFoldedTextIds::NoId;
    return membership;
}

// The catalogue columns an article's record is read from, each through a cursor of its own, so
// that the builders of several parts of the rows read them at once.
struct TArticleColumns {
    TArticleColumns(const TCatalogue& catalogue, const TCatalogueColumn* catalogPdfList)
        : PartNo(catalogue.PartNoList), Type(catalogue.TypeList), Btn(catalogue.BtnList),
          PackingUnit(catalogue.PackingUnitList), SortType(catalogue.SortTypeList), Pic(catalogue.PicList),
          Sym(catalogue.SymList), GroupId(catalogue.GroupIdList), AccLinks(catalogue.AccArticleLinks),
          Tree{TColumnReader(catalogue.TreeNodeColumns[0]), TColumnReader(catalogue.TreeNodeColumns[1]),
               TColumnReader(catalogue.TreeNodeColumns[2]), TColumnReader(catalogue.TreeNodeColumns[3]),
               TColumnReader(catalogue.TreeNodeColumns[4])} {
        if (catalogPdfList)
            Pdf.emplace(*catalogPdfList);
    }

    TColumnReader PartNo, Type, Btn, PackingUnit, SortType, Pic, Sym, GroupId, AccLinks;
    std::array<TColumnReader, 5> Tree;
    std::optional<TColumnReader> Pdf; // "PDF.TXT" while the catalogue archive is open
};

// The record of article r; `coreRange` and `designations` (nullptr: looked up here) serve a
// build of many rows.
TProductNodeData ArticleRecord(const TCatalogue& catalogue, TArticleColumns& columns, qsizetype r,
                               const TProductListInputs& inputs, int sortOffset,
                               const std::vector<bool>* coreRange, TGroupDesignations* designations) {
    TProductNodeData row;
    row.PartNo = columns.PartNo.Line(r);
    row.TypeCode = columns.Type.Line(r);
    // Kind and status each take the line from the reader rather than a copy of the other: a
    // copy would count its reference on the column's text, which every builder shares.
    row.Kind = columns.Btn.Line(r);
    row.Status = row.Kind.isEmpty() ? QStringLiteral("W") : columns.Btn.Line(r);
    const bool core = coreRange ? (*coreRange)[size_t(r)]
                                : inputs.RegionIndex >= 0 && inputs.RegionIndex < RegionCount &&
                                      catalogue.CoreRangeLists[inputs.RegionIndex].Contains(row.PartNo);
    if (core)
        row.Status = QStringLiteral("A");
    row.PackingUnit = columns.PackingUnit.Line(r);
    row.SortKey = columns.SortType.View(r).toInt() + sortOffset;
    row.PictureId = columns.Pic.Line(r);
    row.SymbolId = columns.Sym.Line(r);
    row.GroupId = columns.GroupId.Line(r);
    row.AccessoryLinks = columns.AccLinks.Line(r);
    if (columns.Pdf)
        row.CatalogPdf = columns.Pdf->Line(r);
    for (int t = 0; t < 5; ++t)
        row.TreeIds[t] = TreeIdValue(columns.Tree[size_t(t)].View(r - 1));
    row.Designation = designations ? designations->Of(row.GroupId)
                                   : catalogue.Designation(row.GroupId, inputs.DesignationBlock);
    return row;
}

} // namespace

TProductNodeData MakeArticleRecord(const TCatalogue& catalogue, qsizetype r, const TProductListInputs& inputs,
                                   int sortOffset) {
    TArticleColumns columns(catalogue, inputs.CatalogPdfList);
    return ArticleRecord(catalogue, columns, r, inputs, sortOffset, nullptr, nullptr);
}

TProductNodeData MakeOutdatedRecord(const TCatalogue& catalogue, qsizetype i, int designationBlock) {
    const QString line = catalogue.OutdatedProducts.Line(i);
    const QString separator = QStringLiteral(";");
    TProductNodeData row;
    row.PartNo = GetToken(line, separator, 1);
    row.TypeCode = GetToken(line, separator, 2);
    row.EnglishDesignation = GetToken(line, separator, 3);
    row.Designation = catalogue.TranslateOutdatedDesignation(row.EnglishDesignation, designationBlock);
    row.Status = QStringLiteral("Y");
    row.PackingUnit = QStringLiteral("1");
    row.SortKey = OutdatedSortBase + qint32(i);
    row.Kind = QStringLiteral("O");
    row.TreeIds[0] = OutdatedTreeNodeId;
    return row;
}

namespace {

// Lines per part of a build at least, and parts at most: a small catalogue is built in one.
constexpr qsizetype LinesPerPart = 8192;
constexpr unsigned MaxParts = 4;

// Calls `build(from, to, part)` for consecutive parts of the lines [first, last), each on a
// thread of its own but the first, which runs on the calling thread; returns the parts in order.
// A thread that cannot be started leaves its part to the calling thread. What a part raises is
// raised here once every part has ended.
template <class Build>
std::vector<TProductNodes> RunInParts(qsizetype first, qsizetype last, const Build& build) {
    const qsizetype lines = std::max<qsizetype>(0, last - first);
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    const size_t count =
        size_t(std::clamp<qsizetype>(lines / LinesPerPart, 1, qsizetype(std::min(processors, MaxParts))));
    std::vector<TProductNodes> parts(count);
    std::vector<std::exception_ptr> failures(count);
    const auto run = [&](size_t k) {
        try {
            const qsizetype from = first + lines * qsizetype(k) / qsizetype(count);
            const qsizetype to = first + lines * qsizetype(k + 1) / qsizetype(count);
            parts[k].reserve(size_t(to - from));
            build(from, to, parts[k]);
        } catch (...) {
            failures[k] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    std::vector<size_t> leftHere;
    for (size_t k = 1; k < count; ++k) {
        try {
            threads.emplace_back(run, k);
        } catch (const std::system_error&) {
            leftHere.push_back(k);
        }
    }
    run(0);
    for (size_t k : leftHere)
        run(k);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    return parts;
}

} // namespace

void TProductList::Build(const TCatalogue& catalogue, const TProductListInputs& inputs) {
    const TCustomerDataHooks& customer = inputs.Customer;
    TProductNodes rows;
    rows.reserve(size_t(catalogue.ArticleCount() +
                        (inputs.ShowOutdatedProducts ? catalogue.OutdatedProducts.Count() : 0)));

    auto addRow = [&](TProductNodeData data) {
        SetFilterMembership(data, customer);
        rows.push_back(NewNode(std::move(data)));
    };
    auto addAdditionalProducts = [&](const QString& status, int sortBase) {
        if (!customer.AdditionalProducts)
            return 0;
        std::vector<TProductNodeData> products = customer.AdditionalProducts(status, sortBase);
        for (TProductNodeData& product : products)
            addRow(std::move(product));
        return int(products.size());
    };

    // Additional products sorted on top come first; the catalogue's sort keys then start after
    // the last of them.
    int sortOffset = 0;
    if (customer.AdditionalProductsOnTop)
        sortOffset = addAdditionalProducts(QStringLiteral("C"), 0);

    // Which articles: the customer's visible part numbers, every article, or the region's list.
    // The region list is a subsequence of "PARTNO_"; membership is tested per line so that its
    // first part number counts and a part number the catalogue lacks stops nothing.
    // The core range's members are found beside the region's, on a thread of their own.
    std::future<std::vector<bool>> coreRangeAhead;
    try {
        coreRangeAhead = std::async(std::launch::async,
                                    [&] { return CoreRangeMembership(catalogue, inputs.RegionIndex); });
    } catch (const std::system_error&) {
        // No thread: found after the region's.
    }
    const std::vector<bool>* regionMembers = nullptr;
    if (!customer.VisiblePartNumbers && inputs.Range != TProductRange::World) {
        const int region = int(inputs.Range) - int(TProductRange::DACH);
        if (region >= 0 && region < RegionCount)
            regionMembers = &catalogue.RegionMembership(region);
    }

    const std::vector<bool> coreRange =
        coreRangeAhead.valid() ? coreRangeAhead.get() : CoreRangeMembership(catalogue, inputs.RegionIndex);
    // The articles' lines in parts, each part's rows made on a thread of its own (the first on
    // this one), with what they need of the catalogue only: the customer's hooks then run here,
    // in the rows' order.
    const qsizetype lines = catalogue.PartNoList.Count();
    std::mutex designationLock;
    const auto buildPart = [&](qsizetype from, qsizetype to, TProductNodes& part) {
        const TRowSlotRun slots;
        TArticleColumns columns(catalogue, inputs.CatalogPdfList);
        TGroupDesignations designations(catalogue, inputs.DesignationBlock, &designationLock);
        for (qsizetype r = from; r < to; ++r) {
            if (customer.VisiblePartNumbers) {
                if (!customer.VisiblePartNumbers->contains(columns.PartNo.View(r).toString().toCaseFolded()))
                    continue;
            } else if (regionMembers && !(*regionMembers)[size_t(r)]) {
                continue;
            }
            TProductNodeData article =
                ArticleRecord(catalogue, columns, r, inputs, sortOffset, &coreRange, &designations);
            SetFilterMembership(article, customer);
            part.push_back(NewNode(std::move(article)));
        }
    };
    // Each part's last run of slots may reach past its rows.
    ReserveRowSlots(customer.VisiblePartNumbers ? qsizetype(customer.VisiblePartNumbers->size())
                                                : ExpectedArticleRows(catalogue, inputs.Range),
                    qsizetype(MaxParts) * SlotRun);
    std::vector<TProductNodes> parts = RunInParts(1, lines, buildPart);

    std::vector<TProductNodeData> keyRows;
    for (TProductNodes& part : parts) {
        for (std::unique_ptr<TProductNode>& node : part) {
            SetAddInfo(node->Data, customer);
            if (customer.CustomerKeyRows) {
                keyRows.clear();
                customer.CustomerKeyRows(node->Data, keyRows);
            }
            rows.push_back(std::move(node));
            for (TProductNodeData& keyRow : keyRows)
                addRow(std::move(keyRow));
            keyRows.clear();
        }
        TProductNodes().swap(part);
    }

    if (!customer.AdditionalProductsOnTop)
        addAdditionalProducts(QStringLiteral("Z"), AdditionalProductsSortBase);

    if (inputs.ShowOutdatedProducts) {
        for (qsizetype i = 0; i < catalogue.OutdatedProducts.Count(); ++i) {
            if (catalogue.OutdatedProducts.View(i).isEmpty())
                continue; // an empty line names no product
            TProductNodeData row = MakeOutdatedRecord(catalogue, i, inputs.DesignationBlock);
            SetAddInfo(row, customer);
            addRow(std::move(row));
        }
    }

    ReleaseSpareRowSlots();
    sortOffset_ = sortOffset;
    outdatedShown_ = inputs.ShowOutdatedProducts;
    SetRows(std::move(rows));
}

void TProductList::SetRows(TProductNodes rows) {
    static std::atomic<quint64> lastGeneration{0};
    rows_ = std::move(rows);
    generation_ = ++lastGeneration;
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->OrderIndex = int(i);
    Reindex();
}

void TProductList::Reindex() {
    partNoIndex_.Clear();
    partNoIndex_.Reserve(rows_.size());
    samePartNo_.assign(rows_.size(), TExactTextIds::NoId);
    // The last row of each part number so far, kept at its first row, to add the next one.
    std::vector<quint32> lastOfFirst(rows_.size(), TExactTextIds::NoId);
    const auto partNoOf = [this](quint32 i) { return QStringView(rows_[i]->Data.PartNo); };
    // The hashes first, in one pass over the rows; the table of a large catalogue is larger
    // than the processor's caches, so each row's slot is asked for some rows ahead.
    std::vector<size_t> hashes(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->Parent = nullptr;
        hashes[i] = TExactTextIds::HashOf(partNoOf(quint32(i)));
    }
    constexpr size_t Ahead = 16;
    for (size_t i = 0; i < rows_.size(); ++i) { // the first row of a part number wins
        if (i + Ahead < rows_.size())
            partNoIndex_.Prefetch(hashes[i + Ahead]);
        const quint32 first = partNoIndex_.InsertHashed(quint32(i), hashes[i], partNoOf);
        if (first != quint32(i))
            samePartNo_[lastOfFirst[first]] = quint32(i);
        lastOfFirst[first] = quint32(i);
    }
}

TProductNode* TProductList::FindNodeByPartNo(const QString& partNo) const {
    const quint32 i =
        partNoIndex_.Find(partNo, [this](quint32 row) { return QStringView(rows_[row]->Data.PartNo); });
    return i == TExactTextIds::NoId ? nullptr : rows_[i].get();
}

const TProductNodeData* TProductList::FindProductByPartNo(const QString& partNo) const {
    const TProductNode* node = FindNodeByPartNo(partNo);
    return node ? &node->Data : nullptr;
}

QString TProductList::FieldForPartNo(const QString& partNo, QString TProductNodeData::*field) const {
    const TProductNodeData* row = FindProductByPartNo(partNo);
    return row ? row->*field : QString();
}

QString TProductList::GetPICForPartNo(const QString& partNo) const {
    return FieldForPartNo(partNo, &TProductNodeData::PictureId);
}
QString TProductList::GetSYMForPartNo(const QString& partNo) const {
    return FieldForPartNo(partNo, &TProductNodeData::SymbolId);
}
QString TProductList::GetBTNForPartNo(const QString& partNo) const {
    const TProductNodeData* row = FindProductByPartNo(partNo);
    return row ? row->Kind.Get() : QString();
}

void TProductList::RelabelDesignations(const TCatalogue& catalogue, int block) {
    TGroupDesignations designations(catalogue, block);
    // Catalogue rows take their product group's designation; phased-out rows translate their
    // English text anew, so they follow every switch; additional products keep their own text
    // (their `GroupId` holds accessory entries, not a product group), whatever kind letter
    // their line gives them: one marked phased out has no English text to translate.
    const std::function<void(TProductNode&)> relabel = [&](TProductNode& node) {
        TProductNodeData& data = node.Data;
        if (!data.IsAdditionalProduct()) {
            if (data.IsOutdatedProduct())
                data.Designation = catalogue.TranslateOutdatedDesignation(data.EnglishDesignation, block);
            else if (!data.GroupId.isEmpty())
                data.Designation = designations.Of(data.GroupId);
        }
        for (auto& child : node.Children)
            relabel(*child);
    };
    for (auto& row : rows_)
        relabel(*row);
}

// --- Small lookups ---------------------------------------------------------------------------

int AdditionalGroupIndex(qint32 treeId) {
    const qint32 index = treeId - FirstAdditionalGroupTreeNodeId;
    return index >= 0 && index < AdditionalGroupCount ? int(index) : -1;
}

QString GetShownPartNo(const QString& partNo, qint32 treeId, const TAdditionalGroupCaptions& captions) {
    if (!partNo.startsWith(u'-'))
        return partNo;
    const int group = AdditionalGroupIndex(treeId);
    return group < 0 ? partNo : captions[size_t(group)];
}

QString TrimLeadingZeros(const QString& text) {
    qsizetype i = 0;
    while (i + 1 < text.size() && text[i] == u'0')
        ++i;
    return text.mid(i);
}

QString GetDisplayPartNo(const TProductNodeData& row, const TAdditionalGroupCaptions& captions,
                         const TCustomerKeyLookup* keys) {
    if (keys && keys->FastTypeMode() && row.Kind == u"T") {
        // In fast-type mode a key row shows the customer's key; a row no key matches keeps the
        // part number.
        const QString key = keys->CustomerKeyForRow(row);
        if (!key.isEmpty())
            return key;
    }
    return GetShownPartNo(row.PartNo, row.TreeIds[0], captions);
}

QString CustomerKeyToPartNo(const QString& text, const TCustomerKeyLookup* keys) {
    if (!keys || !keys->FastTypeMode())
        return text;
    const QString partNo = keys->PartNoForCustomerKey(text);
    return partNo.isEmpty() ? text : partNo;
}

} // namespace zembrix
