// The real main window on the embedded demo catalogue, shown on the offscreen platform with its
// result list, tree and detail panel attached: each benchmark is one user act through the
// window's own widgets, up to the window painted (the posted paint requests handled).
// - a part number pasted into the search field, to its row selected and painted;
// - one keystroke in the type column's filter;
// - a click on the tree's root (after a click on a family, so that the list changes);
// - a switch of the interface language (between the start language and German);
// - the ten parts lists of 2,500 lines each, and one of 300,000 lines, read back into their views;
// - a parts-list file of 300,000 lines loaded into the current list through the window;
// - a click on a column header of a list of 300,000 lines, which sorts it;
// - the close's save of the working state with a list of 200,000 lines;
// - a parts-list file of three lines with remarks of 2 MB each loaded, painted and a line clicked.
#include "core/partslist/parts_list_line.h"
#include "core/platform/system_info.h"
#include "gui/controls/error_report.h"
#include "gui/main/main_form.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"
#include "gui/resultlist/result_list_view.h"
#include "gui/tree/product_tree_view.h"

#include "bench_application.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>

using namespace zembrix;

namespace {

// German (Austria) in the program strings' order of languages.
constexpr int GermanLanguage = 5;

// The close's save, reached as the close reaches it.
class TBenchMainForm : public TMainForm {
public:
    using TMainForm::TMainForm;
    using TMainForm::SaveSettings;
};

struct TWindowBench {
    QTemporaryDir home;
    std::unique_ptr<DesktopSystemInfo> system;
    std::unique_ptr<TMainForm> form;
    bool started = false;

    TWindowBench() {
        // Settings and the picture archive's copy go to a folder of the run's own.
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
        bench::BenchApplication();
        system = std::make_unique<DesktopSystemInfo>();
        form = std::make_unique<TBenchMainForm>(*system);
        form->FormCreate();
        QEventLoop loop;
        QObject::connect(form.get(), &TMainForm::FirstActivationEnded, &loop, [this, &loop](bool finished) {
            started = finished;
            loop.quit();
        });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        form->resize(1280, 900);
        form->show();
        loop.exec();
        // Steady state: the idle loop has gathered the search index.
        for (int i = 0; i < 10000 && !form->State().SearchIndex().IsComplete(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        Paint();
    }
    // The window is left to the end of the process: it is destroyed from the exit handlers,
    // where Qt's own global statics that a window's destruction reads may already be gone.
    ~TWindowBench() { (void)form.release(); }

    // The posted events handled, the window's paint among them.
    static void Paint() { QCoreApplication::sendPostedEvents(); }

    TProductListView* List() const {
        return form->findChild<TProductListView*>(QStringLiteral("ProductList"));
    }
    TProductTreeView* Tree() const {
        return form->findChild<TProductTreeView*>(QStringLiteral("ProductTree"));
    }

    static void Key(QWidget* widget, int key, const QString& text, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(widget, &release);
    }
    void Click(const QModelIndex& index) const {
        QWidget* viewport = Tree()->viewport();
        const QPointF at = Tree()->visualRect(index).center();
        const QPointF global = viewport->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(viewport, &release);
    }
};

TWindowBench* Window(benchmark::State& state) {
    static TWindowBench window;
    if (!window.started) {
        state.SkipWithError("the window did not start");
        return nullptr;
    }
    return &window;
}

void PastePartNumber(benchmark::State& state) {
    TWindowBench* window = Window(state);
    if (!window)
        return;
    // Two products far apart in the list, pasted in turn.
    const TProductNodes& rows = window->form->State().Products.Rows();
    const std::array<QString, 2> partNos{rows[rows.size() / 10]->Data.PartNo,
                                         rows[rows.size() * 8 / 10]->Data.PartNo};
    auto* edit = window->form->findChild<QLineEdit*>(QStringLiteral("EditID1"));
    size_t turn = 0;
    for (auto _ : state) {
        const QString& partNo = partNos[turn++ % 2];
        // What Ctrl+V does: the selection replaced by the clipboard's text, then the key's release.
        edit->selectAll();
        edit->insert(partNo);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"));
        QApplication::sendEvent(edit, &release);
        TWindowBench::Paint();
        const TProductNode* focused = window->form->Shown().FocusedRow();
        if (!focused || focused->Data.PartNo != partNo) {
            state.SkipWithError("the pasted part number was not selected");
            break;
        }
    }
    state.counters["rows"] = double(rows.size());
}

void ColumnFilterKeystroke(benchmark::State& state) {
    TWindowBench* window = Window(state);
    if (!window)
        return;
    TMainForm& form = *window->form;
    form.findChild<QToolButton*>(QStringLiteral("ImageFilterTypeOFF"))->click(); // the type filter on
    auto* edit = form.findChild<QLineEdit*>(QStringLiteral("FilterByType"));
    edit->setFocus();
    edit->setText(QStringLiteral("TRX"));
    TWindowBench::Paint();
    // A letter that narrows the rows, then Backspace that widens them again, in turn.
    size_t turn = 0;
    for (auto _ : state) {
        if (turn++ % 2 == 0)
            TWindowBench::Key(edit, Qt::Key_L, QStringLiteral("L"));
        else
            TWindowBench::Key(edit, Qt::Key_Backspace, QString());
        TWindowBench::Paint();
    }
    state.counters["visible"] = double(form.VisibleCount());
    edit->clear();
    form.findChild<QToolButton*>(QStringLiteral("ImageFilterTypeON"))->click(); // off again
    TWindowBench::Paint();
}

void TreeRootClick(benchmark::State& state) {
    TWindowBench* window = Window(state);
    if (!window)
        return;
    TProductTreeView* tree = window->Tree();
    const QModelIndex root = tree->model()->index(0, 0);
    tree->expand(root);
    const QModelIndex family = tree->model()->index(0, 0, root);
    TWindowBench::Paint();
    for (auto _ : state) {
        state.PauseTiming();
        window->Click(family);
        TWindowBench::Paint();
        state.ResumeTiming();
        window->Click(root);
        TWindowBench::Paint();
    }
    state.counters["visible"] = double(window->form->VisibleCount());
}

void LanguageSwitch(benchmark::State& state) {
    TWindowBench* window = Window(state);
    if (!window)
        return;
    TMainForm& form = *window->form;
    auto* combo = form.findChild<QComboBox*>(QStringLiteral("LanguageCB"));
    const int start = form.LanguageIndex();
    const std::array<int, 2> languages{start == GermanLanguage ? 0 : GermanLanguage, start};
    size_t turn = 0;
    for (auto _ : state) {
        combo->setCurrentIndex(languages[turn++ % 2]);
        form.LanguageCB_Change();
        TWindowBench::Paint();
    }
    if (form.LanguageIndex() != start) {
        combo->setCurrentIndex(start);
        form.LanguageCB_Change();
    }
}

// `count` catalogue lines, of about 150 bytes each in the stream with their remarks.
QList<PartsListLine> CatalogueLines(TWindowBench& window, int count, bool withRemarks = true) {
    const TProductNodes& rows = window.form->State().Products.Rows();
    QList<PartsListLine> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const TProductNodeData& row = rows[size_t(i) % rows.size()]->Data;
        PartsListLine line;
        line.caption = QString::number(i % 7 + 1);
        line.Column(PartsListColumns::ColPartNo) = row.PartNo;
        line.Column(PartsListColumns::ColType) = row.TypeCode;
        line.Column(PartsListColumns::ColDesignation) = row.Designation;
        line.Column(PartsListColumns::ColID1) = row.TypeCode;
        if (withRemarks)
            line.Column(PartsListColumns::ColRemarks) = QStringLiteral("Remark %1").arg(i);
        line.Column(PartsListColumns::ColPU) = row.PackingUnit;
        lines.append(line);
    }
    return lines;
}

// Message boxes a long list brings up are answered at once.
struct TAnswerMessageBoxes {
    QTimer timer;
    TAnswerMessageBoxes() {
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        timer.start(0);
    }
};

// `listCount` lists of `count` catalogue lines each, stored as a close stores them, read back
// into their views as a start reads them.
void RestoreLists(benchmark::State& state, int listCount, int count, bool withRemarks) {
    TWindowBench* window = Window(state);
    if (!window)
        return;
    TPartListForm* partsList = window->form->PartListForm();
    const QList<PartsListLine> lines = CatalogueLines(*window, count, withRemarks);
    TAnswerMessageBoxes answer; // the note on a long list at its save
    for (int n = 1; n <= PartsListCount; ++n) {
        partsList->DelAllPLClick(n);
        if (n <= listCount)
            partsList->AddLines(n, lines, TAddPlacement::Append);
    }
    partsList->SavePartsLists();
    partsList->show();
    const auto noAddInfo = [](const QString&, int) { return QString(); };
    for (auto _ : state) {
        partsList->RestoreSessionState(partsList->pos(), noAddInfo);
        TWindowBench::Paint();
    }
    if (partsList->List(listCount).lines.size() != count)
        state.SkipWithError("the lists were not restored");
    state.counters["lines"] = double(listCount * count);
    for (int n = 1; n <= PartsListCount; ++n)
        partsList->DelAllPLClick(n);
    partsList->SavePartsLists();
    partsList->hide();
}

// Ten full lists of 2,500 lines.
void RestorePartsLists(benchmark::State& state) {
    RestoreLists(state, PartsListCount, 2500, false);
}

// One list of `range(0)` lines of about 150 bytes, as a restart after a long list reads it.
void RestoreLongPartsList(benchmark::State& state) {
    RestoreLists(state, 1, int(state.range(0)), true);
}

// The parts-list window shown with list 1 holding `count` catalogue lines.
TPartListForm* ShownPartsList(TWindowBench& window, int count) {
    TPartListForm* partsList = window.form->PartListForm();
    partsList->DelAllPLClick(1);
    partsList->AddLines(1, CatalogueLines(window, count), TAddPlacement::Append);
    partsList->show();
    return partsList;
}

void LoadPartsListFile(benchmark::State& state) {
    TWindowBench* window = Window(state);
    if (!window)
        return;
    const int count = int(state.range(0));
    const QString path = window->home.filePath(QStringLiteral("Long list.ZB+"));
    TPartListForm* partsList = ShownPartsList(*window, count);
    if (!partsList->SaveCurrentListTo(path)) {
        state.SkipWithError("the list file was not written");
        return;
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
    for (auto _ : state) {
        partsList->LoadIntoCurrentList(path);
        TWindowBench::Paint();
    }
    if (partsList->List(1).lines.size() != count)
        state.SkipWithError("the list was not loaded");
    partsList->DelAllPLClick(1);
    partsList->hide();
}

// The Save of a list of `range(0)` lines as a ".ZB+" file: its bytes made (on a worker from a
// long list on, behind the progress panel) and the file written.
void SavePartsListFile(benchmark::State& state) {
    TWindowBench* window = Window(state);
    if (!window)
        return;
    const int count = int(state.range(0));
    const QString path = window->home.filePath(QStringLiteral("Saved list.ZB+"));
    TPartListForm* partsList = ShownPartsList(*window, count);
    TWindowBench::Paint();
    for (auto _ : state) {
        if (!partsList->SaveCurrentListTo(path)) {
            state.SkipWithError("the list file was not written");
            break;
        }
        TWindowBench::Paint();
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
    partsList->DelAllPLClick(1);
    partsList->hide();
}

// A click on a column's header of a shown list of `range(0)` lines, the question before the sort
// answered "Yes": the lines sorted and the list painted. The clicks go by turns to the
// part-number and the designation column, so that each sorts a list the other has mixed.
void SortLongPartsList(benchmark::State& state) {
    TWindowBench* window = Window(state);
    if (!window)
        return;
    const int count = int(state.range(0));
    TPartListForm* partsList = ShownPartsList(*window, count);
    TWindowBench::Paint();
    QHeaderView* header = partsList->ListView(1)->header();
    const ErrorSink errorsBefore = SetErrorSink([](QWidget*, const QString&) {});
    const ChoiceSink before = SetChoiceSink([](const QStringList&) { return 0; });
    size_t turn = 0;
    for (auto _ : state) {
        const int column = turn++ % 2 ? PartsListColumns::ColDesignation : PartsListColumns::ColPartNo;
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        const QPoint global = header->viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(header->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(header->viewport(), &release);
        TWindowBench::Paint();
    }
    SetChoiceSink(before);
    SetErrorSink(errorsBefore);
    if (partsList->List(1).lines.size() != count)
        state.SkipWithError("the list lost lines");
    state.counters["lines"] = double(count);
    partsList->DelAllPLClick(1);
    partsList->hide();
}

void ClosePartsLists(benchmark::State& state) {
    TWindowBench* window = Window(state);
    if (!window)
        return;
    const int count = int(state.range(0));
    TPartListForm* partsList = ShownPartsList(*window, count);
    TWindowBench::Paint();
    TAnswerMessageBoxes answer;
    auto& form = static_cast<TBenchMainForm&>(*window->form);
    for (auto _ : state) {
        form.SaveSettings();
        TWindowBench::Paint();
    }
    state.counters["lines"] = double(count);
    partsList->DelAllPLClick(1);
    form.SaveSettings();
    partsList->hide();
}

// Three lines whose remarks are 2 MB of pasted text each: the file loaded into the current
// list, the list painted, a line clicked and painted again.
void ShowPartsListLongRemarks(benchmark::State& state) {
    TWindowBench* window = Window(state);
    if (!window)
        return;
    TPartListForm* partsList = window->form->PartListForm();
    QList<PartsListLine> lines = CatalogueLines(*window, 3);
    QString remark;
    remark.reserve(2 << 20);
    for (int i = 0; remark.size() < (2 << 20); ++i)
        remark += QStringLiteral("Line %1 of a pasted text: mounting notes, order numbers and so on.\r\n").arg(i);
    for (PartsListLine& line : lines)
        line.Column(PartsListColumns::ColRemarks) = remark;
    const QString path = window->home.filePath(QStringLiteral("Long remarks.ZB+"));
    partsList->DelAllPLClick(1);
    partsList->AddLines(1, lines, TAddPlacement::Append);
    partsList->show();
    partsList->resize(1200, 400);
    if (!partsList->SaveCurrentListTo(path)) {
        state.SkipWithError("the list file was not written");
        return;
    }
    TListView* view = partsList->ListView(1);
    state.counters["bytes"] = double(QFileInfo(path).size());
    for (auto _ : state) {
        partsList->LoadIntoCurrentList(path);
        TWindowBench::Paint();
        view->viewport()->repaint();
        const QModelIndex line = view->model()->index(1, PartsListColumns::ColPartNo);
        const QPoint at = view->visualRect(line).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(view->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, {});
        QApplication::sendEvent(view->viewport(), &release);
        TWindowBench::Paint();
        view->viewport()->repaint();
    }
    if (partsList->List(1).lines.size() != 3)
        state.SkipWithError("the list was not loaded");
    partsList->DelAllPLClick(1);
    partsList->hide();
}

// QuickAdd of n pasted part numbers (no more than the run takes without its note) appended to a
// shown list of 30,000 lines: the dialog's "Add", then the run, which resolves and appends the
// lines while the window paints and takes input.
void QuickAddRun(benchmark::State& state) {
    TWindowBench* window = Window(state);
    if (!window)
        return;
    const int count = int(state.range(0));
    TPartListForm* partsList = ShownPartsList(*window, 30000);
    TWindowBench::Paint();
    QStringList pasted;
    for (const PartsListLine& line : CatalogueLines(*window, count, false))
        pasted << line.Column(PartsListColumns::ColPartNo);
    QGuiApplication::clipboard()->setText(pasted.join(QStringLiteral("\r\n")));
    const qsizetype before = partsList->List(1).lines.size();
    for (auto _ : state) {
        QTimer::singleShot(0, partsList, [partsList] {
            if (auto* add = partsList->findChild<QPushButton*>(QStringLiteral("ButtonAdd")))
                add->click();
        });
        partsList->QuickAddButtonClick();
    }
    if (partsList->List(1).lines.size() != before + count * qsizetype(state.iterations()))
        state.SkipWithError("the lines were not added");
    state.counters["lines"] = double(count);
    partsList->DelAllPLClick(1);
    partsList->hide();
}

const bool registered = [] {
    benchmark::RegisterBenchmark("BM_Window_PastePartNumber", PastePartNumber)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Window_ColumnFilterKeystroke", ColumnFilterKeystroke)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Window_TreeRootClick", TreeRootClick)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Window_LanguageSwitch", LanguageSwitch)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RestorePartsLists", RestorePartsLists)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RestoreLongPartsList", RestoreLongPartsList)
        ->Arg(300000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_LoadPartsListFile", LoadPartsListFile)
        ->Arg(300000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_SavePartsListFile", SavePartsListFile)
        ->Arg(300000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_SortLongPartsList", SortLongPartsList)
        ->Arg(300000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(4);
    benchmark::RegisterBenchmark("BM_ClosePartsLists", ClosePartsLists)
        ->Arg(200000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_QuickAddRun", QuickAddRun)->Arg(1000)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ShowPartsListLongRemarks", ShowPartsListLongRemarks)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    return true;
}();

} // namespace
