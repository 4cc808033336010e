// The floor of the program's start: a bare Qt program with the widgets the main window shows
// first (a main window, a search line edit in a larger font, two tree views in the list's and
// the tree's fonts) and nothing else. bench/startup.sh times it beside the program, by the same
// protocol: it prints "First activation ended" once the first show's queued work has run, grabs
// its window 1.5 s later into ZEMBRIX_SCREENSHOT, says so and closes.
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstdio>

namespace {

class BareWindow : public QMainWindow {
public:
    BareWindow() {
        auto* central = new QWidget(this);
        auto* layout = new QVBoxLayout(central);
        auto* search = new QLineEdit(central);
        QFont searchFont = search->font();
        searchFont.setPointSize(searchFont.pointSize() + 3);
        search->setFont(searchFont);
        search->setClearButtonEnabled(true);
        layout->addWidget(search);
        auto* splitter = new QSplitter(central);
        auto* tree = new QTreeView(splitter);
        auto* list = new QTreeView(splitter);
        QFont listFont = list->font();
        listFont.setPointSize(12);
        list->setFont(listFont);
        list->header()->setFont(listFont);
        tree->setFont(listFont);
        auto* model = new QStandardItemModel(0, 15, this);
        list->setModel(model);
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        tree->setModel(new QStandardItemModel(this));
        tree->setHeaderHidden(true);
        layout->addWidget(splitter, 1);
        setCentralWidget(central);
        resize(1000, 700);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMainWindow::showEvent(event);
        if (shown_)
            return;
        shown_ = true;
        QTimer::singleShot(0, this, [this] {
            std::printf("First activation ended\n");
            std::fflush(stdout);
            const QString screenshot = qEnvironmentVariable("ZEMBRIX_SCREENSHOT");
            QTimer::singleShot(1500, this, [this, screenshot] {
                const bool saved = !screenshot.isEmpty() && grab().save(screenshot);
                std::printf("%s %s\n", saved ? "Screenshot saved to" : "Could not save a screenshot to",
                            qPrintable(screenshot));
                std::fflush(stdout);
                close();
            });
        });
    }

private:
    bool shown_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    BareWindow window;
    window.show();
    window.activateWindow();
    return app.exec();
}
