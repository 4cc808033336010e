// Several rows selected in the result list of the main window: the commands of the selection
// take the rows in the order the list shows them, however the user picked them.
#include "core/partslist/parts_list_line.h"
#include "core/settings/value_table.h"
#include "gui/details/export_form_multi.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"
#include "gui/resultlist/result_list_view.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/recording_launcher.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// A window on every article of the fixture catalogue whose launcher records what it opens.
struct SelectionForm {
    RecordingLauncher* launcher = new RecordingLauncher;
    StartedMainForm started{[](SettingsStore& store) { WriteSetting(store, Setting::ProductRange, 2); },
                            [this](TMainForm& form) { form.State().Launch.reset(launcher); }};

    TProductListView* List() const { return started.Find<TProductListView>(QStringLiteral("ProductList")); }
    TProductListModel& Model() const { return started.State().ListModel; }
    QModelIndex Index(const TProductNode* node) const { return Model().IndexOf(node, ColDesignation); }

    // A click on the row, with the keys held that the user holds.
    void Click(const TProductNode* node, Qt::KeyboardModifiers modifiers = {}) const {
        const QModelIndex index = Index(node);
        List()->scrollTo(index);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, modifiers, List()->visualRect(index).center());
    }
    // A click on the row's expand sign, left of its type.
    void Expand(const TProductNode* node) const {
        const QModelIndex index = Model().IndexOf(node, ColType);
        List()->scrollTo(index);
        const QRect cell = List()->visualRect(index);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() - List()->indentation() / 2, cell.center().y()));
    }
};

// The part numbers that stand in `text`, in the order they stand there, of those in `partNos`.
QStringList InTextOrder(const QString& text, const QStringList& partNos) {
    QList<std::pair<qsizetype, QString>> found;
    for (const QString& partNo : partNos) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("\\b%1\\b").arg(partNo)).match(text);
        if (match.hasMatch())
            found.append({match.capturedStart(), partNo});
    }
    std::sort(found.begin(), found.end());
    QStringList order;
    for (const auto& entry : found)
        order << entry.second;
    return order;
}

} // namespace

class TestSelectionOrder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An article, the article below it and one of the lower article's accessories, picked with
    // Ctrl from the bottom up: the parts list, the copied table and the web page of the
    // selection have them from the top down.
    void commandsTakeTheListOrder() {
        SelectionForm f;
        QVERIFY(f.started.Start(QSize(1400, 900)));
        // The first article below the list's second row with accessories: an accessory's own
        // row number (under its group) is lower than the row number of the article above it.
        TProductNode* lower = nullptr;
        for (int r = 2; r < f.Model().rowCount() && !lower; ++r)
            if (f.Model().hasChildren(f.Model().index(r, 0)))
                lower = f.Model().Node(f.Model().index(r, 0));
        QVERIFY(lower);
        const TProductNode* upper = f.Model().Node(f.Model().index(f.Index(lower).row() - 1, 0));
        QVERIFY(upper && upper->Data.IsProduct());

        f.Expand(lower);
        QVERIFY(!lower->Children.empty() && lower->Children[0]->Data.IsGroupRow);
        const TProductNode* group = lower->Children[0].get();
        f.Expand(group);
        // One of the group's accessories that is neither article.
        const TProductNode* accessory = nullptr;
        for (const auto& child : group->Children)
            if (child->Data.PartNo != lower->Data.PartNo && child->Data.PartNo != upper->Data.PartNo)
                accessory = child.get();
        QVERIFY(accessory && accessory->Data.IsAccessoryRow);

        f.Click(accessory);
        f.Click(lower, Qt::ControlModifier);
        f.Click(upper, Qt::ControlModifier);
        const QStringList listOrder{upper->Data.PartNo, lower->Data.PartNo, accessory->Data.PartNo};

        // Into the parts list through the list's menu (a right click keeps the selection), as
        // the lines show them. The right click comes after the double-click interval, as a
        // user's does: one at once after the click is taken as its second click.
        const QModelIndex upperIndex = f.Index(upper);
        f.List()->scrollTo(upperIndex);
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        QVERIFY(
            ClickPathOfOpenedMenu(RightClick(f.List()->viewport(), f.List()->visualRect(upperIndex).center()),
                                  {QStringLiteral("Add2PL"), QStringLiteral("DMAdd2Partslist1")}));
        TListView* lines = f.started.form->PartListForm()->ListView(1);
        QStringList inList;
        for (int r = 0; r < lines->model()->rowCount(); ++r)
            inList << lines->model()->index(r, PartsListColumns::ColPartNo).data().toString();
        QCOMPARE(inList, listOrder);

        // The table on the clipboard, through the copy dialog's OK.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<TExportFormMulit*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ButtonOK")), Qt::LeftButton);
        });
        QVERIFY(ClickToolButton(f.started.Find<QToolButton>(QStringLiteral("BtnCopyAllMulti"))));
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(InTextOrder(copied, listOrder), listOrder);

        // The selection's page on the web site.
        QVERIFY(ClickToolButton(f.started.Find<QToolButton>(QStringLiteral("BtnShowOnline"))));
        const QStringList opened = f.launcher->calls.filter(QStringLiteral("url:"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(InTextOrder(opened.first(), listOrder), listOrder);
        QVERIFY2(f.started.errors.isEmpty(), qPrintable(f.started.errors.join(u'\n')));
    }
};

QTEST_MAIN(TestSelectionOrder)
#include "tst_selection_order.moc"
