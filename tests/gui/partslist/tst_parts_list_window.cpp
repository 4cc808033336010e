// The parts-list window driven through its own widgets inside a started main window: adding the
// shown product, moving and sorting lines, ".ZB+" files saved, dropped and damaged, and the
// working state across a restart of the main window.
#include "core/partslist/parts_list_file.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"
#include "support/main_form_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zembrix;
namespace PLC = zembrix::PartsListColumns;

namespace {

QStringList PartNos(const PartsListContent& list) {
    QStringList partNos;
    for (const PartsListLine& line : list.lines)
        partNos << line.Column(PLC::ColPartNo);
    return partNos;
}

// Shows a product and clicks the main window's add button.
void AddShown(test::StartedMainForm& started, const QString& partNo) {
    QVERIFY(started.form->SearchProduct(partNo, true, false));
    QTest::mouseClick(started.Find<QToolButton>(QStringLiteral("BtnAddToPartsList")), Qt::LeftButton);
}

// Answers the next message box with `button`.
void AnswerNextBox(QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box)
            box->button(button)->click();
    });
}

void Drop(QWidget* target, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // As the window's event handling gets it from the platform's drag and drop, which the
    // application's notify passes on only to the target of a running drag.
    static_cast<QObject*>(target)->event(&drop);
}

} // namespace

class TestPartsListWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private Q_SLOTS:
    // A system colour paints as the palette gives it: "clBtnFace" as the button face.
    void systemColoursThroughThePalette() {
        QCOMPARE(PartsListLineColour(0xFF00000Fu), QApplication::palette().color(QPalette::Button));
        QCOMPARE(PartsListLineColour(0x00F3EBFFu), QColor(0xFF, 0xEB, 0xF3));
    }

    // The shown product becomes a line with the quantity of its field and its type as ident
    // code 1; the tab and the main window's button show name and count.
    void addShownProduct() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        AddShown(started, QStringLiteral("100001"));
        AddShown(started, QStringLiteral("300006"));
        const PartsListContent& list = window->List(1);
        QCOMPARE(PartNos(list), (QStringList{QStringLiteral("100001"), QStringLiteral("300006")}));
        const PartsListLine& first = list.lines[0];
        QCOMPARE(first.Column(PLC::ColID1), first.Column(PLC::ColType));
        QCOMPARE(first.Column(PLC::ColLineNo), QStringLiteral("1"));
        QVERIFY(first.Column(PLC::ColDelTime).isEmpty()); // no date was asked
        QCOMPARE(started.Find<QToolButton>(QStringLiteral("ShowPartslist"))->text(),
                 window->TabName(1) + QStringLiteral("[2]"));
        QCOMPARE(window->windowTitle(),
                 QStringLiteral("Parts list - ") + window->TabName(1) + QStringLiteral("[2]"));
        QVERIFY(started.errors.isEmpty());
    }

    // Moving a line to the top keeps the main window on its product; the sort asks first and
    // sorts numbers before texts.
    void moveAndSort() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        for (const char* partNo : {"300006", "100001", "500008"})
            AddShown(started, QString::fromLatin1(partNo));
        TListView* view = window->ListView(1);
        window->show();
        view->SelectOnly(2);
        const QString shownBefore = started.Focused();
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("SortFirst")), Qt::LeftButton);
        QCOMPARE(PartNos(window->List(1)),
                 (QStringList{QStringLiteral("500008"), QStringLiteral("300006"), QStringLiteral("100001")}));
        QCOMPARE(view->FirstSelected(), 0);
        QCOMPARE(started.Focused(), shownBefore);

        // "No" leaves the order; "Yes" sorts the part numbers.
        AnswerNextBox(QMessageBox::No);
        Q_EMIT view->header()->sectionClicked(PLC::ColPartNo);
        QCOMPARE(PartNos(window->List(1)).first(), QStringLiteral("500008"));
        AnswerNextBox(QMessageBox::Yes);
        Q_EMIT view->header()->sectionClicked(PLC::ColPartNo);
        QCOMPARE(PartNos(window->List(1)),
                 (QStringList{QStringLiteral("100001"), QStringLiteral("300006"), QStringLiteral("500008")}));
        AnswerNextBox(QMessageBox::Yes);
        Q_EMIT view->header()->sectionClicked(PLC::ColPartNo);
        QCOMPARE(PartNos(window->List(1)).first(), QStringLiteral("500008"));
    }

    // A saved ".ZB+" reads back what it keeps; a damaged one leaves list and name and says why;
    // of two dropped files the last one stays; ".zb+" is no parts-list file.
    void filesSavedDroppedAndDamaged() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        AddShown(started, QStringLiteral("100001"));
        AddShown(started, QStringLiteral("500008"));
        const PartsListContent saved = window->List(1);
        const QString a = dir_.filePath(QStringLiteral("Pumps.ZB+"));
        const QString b = dir_.filePath(QStringLiteral("Valves.ZB+"));
        QVERIFY(window->SaveCurrentListTo(a));
        window->DelAllPLClick(1);
        AddShown(started, QStringLiteral("300006"));
        QVERIFY(window->SaveCurrentListTo(b));
        QFile::copy(a, dir_.filePath(QStringLiteral("lower.zb+")));

        Drop(window, {b, a});
        QCOMPARE(window->TabName(1), QStringLiteral("Pumps"));
        QCOMPARE(PartNos(window->List(1)), PartNos(saved));
        QCOMPARE(window->List(1).lines[1].onlineLinks, saved.lines[1].onlineLinks);
        QCOMPARE(window->TabName(1), QStringLiteral("Pumps"));
        Drop(started.form.get(), {a, b}); // onto the main window
        QCOMPARE(PartNos(window->List(1)), QStringList{QStringLiteral("300006")});
        QCOMPARE(window->TabName(1), QStringLiteral("Valves"));
        Drop(window, {dir_.filePath(QStringLiteral("lower.zb+"))});
        QCOMPARE(window->TabName(1), QStringLiteral("Valves"));

        QFile file(a);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(file.size() - 30));
        file.close();
        QVERIFY(started.errors.isEmpty());
        Drop(window, {a});
        QCOMPARE(started.errors.size(), 1);
        QVERIFY(started.errors[0].contains(QStringLiteral("Stream read error")));
        QCOMPARE(PartNos(window->List(1)), QStringList{QStringLiteral("300006")});
        QCOMPARE(window->TabName(1), QStringLiteral("Valves"));
    }

    // Lists, names, the current list and the window's size survive a restart; a second restart
    // changes nothing.
    void workingStateSurvivesRestart() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        window->SelectList(3);
        AddShown(started, QStringLiteral("500008"));
        AddShown(started, QStringLiteral("100001"));
        window->ListView(3)->SelectOnly(0);
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("SortLast")), Qt::LeftButton);
        const PartsListContent before = window->List(3);
        window->resize(640, 300);
        for (int start = 0; start < 2; ++start) {
            QVERIFY(started.Restart());
            window = started.form->PartListForm();
            QCOMPARE(window->CurrentListNumber(), 3);
            QCOMPARE(PartNos(window->List(3)), PartNos(before));
            QCOMPARE(window->List(3).lines[1].onlineLinks, before.lines[1].onlineLinks);
            QCOMPARE(window->size(), QSize(640, 300));
            QVERIFY(window->List(1).lines.isEmpty());
        }
    }
};

QTEST_MAIN(TestPartsListWindow)
#include "tst_parts_list_window.moc"
