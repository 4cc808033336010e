#include "core/catalogue/catalogue.h"
#include "core/catalogue/result_list_rules.h"
#include "core/settings/dealer_edition.h"
#include "core/settings/value_table.h"
#include "gui/controls/exchange_wait_box.h"
#include "gui/details/copy_commands.h"
#include "gui/details/copy_menus.h"
#include "gui/details/export_form_multi.h"
#include "gui/details/online_panel.h"
#include "gui/main/main_form.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/recording_launcher.h"
#include "support/test_http_server.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// A started window whose launcher records what it opens.
struct CopyForm {
    RecordingLauncher* launcher = new RecordingLauncher;
    StartedMainForm started;

    explicit CopyForm(const QString& catalogue = FixtureCatalogueFolder(),
                      const std::function<void(SettingsStore&)>& settings = {},
                      const std::function<void(TMainForm&)>& prepare = {})
        : started(settings,
                  [this, prepare](TMainForm& form) {
                      form.State().Launch.reset(launcher);
                      if (prepare)
                          prepare(form);
                  },
                  catalogue) {}

    ShownProduct& Shown() { return started.form->Shown(); }
    // Selects the first `count` rows of the list, the first one focused.
    void SelectRows(int count) {
        TProductListModel& model = Shown().Model();
        Shown().Select(model.Node(model.index(0, 0)));
        for (int r = 1; r < count; ++r)
            Shown().Selection().select(model.index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        started.form->ShowProductDetails(false);
        // The list has the focus, as after a click on it: no search field's selection counts.
        QApplication::setActiveWindow(started.form.get());
        started.Find(QStringLiteral("ProductList"))->setFocus();
    }
    // The files the office hand-over opened.
    QStringList OpenedFiles() const { return launcher->calls.filter(QStringLiteral("file:")); }
    // A click on the copy-all button (beside its drop-down arrow), or on its command under its
    // tool bar's "»" while the bar has no room for it; several products selected show it as
    // "BtnCopyAllMulti".
    void ClickCopyAll(const QString& name = QStringLiteral("BtnCopyAll")) const {
        QVERIFY(ClickToolButton(started.Find<QToolButton>(name)));
    }
};

// Runs `inspect` on the export dialog once it is open (a click through a tool bar's "»" opens it
// after that menu has closed), then presses the named button (none: closes it).
void WhenDialogOpens(const std::function<void(TExportFormMulit&)>& inspect, const QString& button = {}) {
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, inspect, button, ticks = 0]() mutable {
        auto* form = qobject_cast<TExportFormMulit*>(QApplication::activeModalWidget());
        if (!form && ++ticks < 1000)
            return;
        poll->stop();
        poll->deleteLater();
        QVERIFY(form);
        if (inspect)
            inspect(*form);
        if (button.isEmpty())
            form->reject();
        else
            form->findChild<QPushButton*>(button)->click();
    });
    poll->start();
}

// The services of the window go to `server` (written before the window reads its installation).
void ServicesAt(TMainForm& form, const TestHttpServer& server) {
    QFile file(form.State().System.ProgramFolder() + QStringLiteral("AdditionalSettings.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Services]\r\nApiGateway=" + server.Url(QStringLiteral("/")).toUtf8() + "\r\n");
}

// Clicks the Cancel of the product table's progress dialog once the server has been asked.
void CancelWhenAsked(const TestHttpServer& server, QElapsedTimer& sinceCancel) {
    QTimer::singleShot(20, [&server, &sinceCancel] {
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        QPushButton* cancel = progress ? progress->findChild<QPushButton*>() : nullptr;
        if (server.RequestCount() < 1 || !cancel || !cancel->isVisible()) {
            CancelWhenAsked(server, sinceCancel);
            return;
        }
        QCOMPARE(progress->objectName(), QStringLiteral("ProgressProductTable"));
        sinceCancel.start();
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
}

} // namespace

class TestCopyCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A label opens its copy menu once the double-click interval has passed without a second
    // click: a short interval, as a desktop may set, keeps the many menus of these tests quick.
    void initTestCase() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(150); }

    // A closed dialog copies nothing and leaves no mark: the next copy made elsewhere is seen.
    void closedDialogMarksNothing() {
        CopyForm f;
        QVERIFY(f.started.Start());
        f.SelectRows(1);
        ProgramClipboard& clipboard = f.started.State().Clipboard;
        const QString before = clipboard.LastText();
        WhenDialogOpens({});
        f.ClickCopyAll();
        QCOMPARE(clipboard.LastText(), before);
        QVERIFY(!clipboard.OwnClipboardWrite());
        QSignalSpy foreign(&clipboard, &ProgramClipboard::ForeignChange);
        QGuiApplication::clipboard()->setText(QStringLiteral("copied elsewhere"));
        QTRY_COMPARE(foreign.size(), 1);
    }

    // OK copies the sheet of the one product; the boxes chosen are stored.
    void sheetThroughDialog() {
        CopyForm f;
        QVERIFY(f.started.Start());
        f.SelectRows(1);
        const QString partNo = f.started.Focused();
        WhenDialogOpens(
            [](TExportFormMulit& form) {
                // One product: the marks of the table are hidden, type and designation fixed.
                QVERIFY(form.findChild<QCheckBox*>(QStringLiteral("CB_Star"))->isHidden());
                QVERIFY(!form.findChild<QCheckBox*>(QStringLiteral("CB_Type"))->isEnabled());
                form.findChild<QCheckBox*>(QStringLiteral("CB_PackagingUnit"))->setChecked(false);
            },
            QStringLiteral("ButtonOK"));
        f.ClickCopyAll();
        const QString text = f.started.State().Clipboard.LastText();
        QVERIFY2(text.contains(partNo + QStringLiteral("\r\n")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("------------------------------------")));
        QVERIFY(f.started.State().Clipboard.LastHtml().startsWith("<body><br><table"));
        QCOMPARE(ReadSetting(*f.started.State().Settings, Setting::MulitSelect17), false);
        QVERIFY(f.OpenedFiles().isEmpty());
    }

    // "Word" in the dialog of one product opens a document of its sheet that reads as one HTML
    // document, the sheet's texts in its body.
    void sheetToWordIsOneDocument() {
        CopyForm f;
        QVERIFY(f.started.Start());
        auto* list = f.started.Find<QAbstractItemView>(QStringLiteral("ProductList"));
        const QModelIndex row = list->model()->index(0, ColDesignation);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
        const QString partNo = f.started.Focused();
        WhenDialogOpens({}, QStringLiteral("Button2"));
        f.ClickCopyAll();
        QCOMPARE(f.OpenedFiles().size(), 1);
        QVERIFY(f.OpenedFiles().first().endsWith(QStringLiteral(".html")));
        const QByteArray document = ReadFile(f.OpenedFiles().first().mid(5));
        const QString problems = HtmlLintProblems(document);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        const QVariantList items = ParsedHtml(document).toVariantList();
        QCOMPARE(items.count(QStringLiteral("<body>")), 1);
        QCOMPARE(items.count(QStringLiteral("<html>")), 1);
        QVERIFY2(std::any_of(items.begin(), items.end(),
                             [&partNo](const QVariant& item) { return item.toString().trimmed() == partNo; }),
                 qPrintable(partNo));
    }

    // "Outlook" in the dialog makes a mail draft whose HTML reads as one document: the sheet of
    // one product, built inside a body of its own, and the table of several products.
    void outlookDraftIsOneDocument_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("copyButton");
        QTest::newRow("sheet of one product") << 1 << QStringLiteral("BtnCopyAll");
        QTest::newRow("table of three products") << 3 << QStringLiteral("BtnCopyAllMulti");
    }
    void outlookDraftIsOneDocument() {
        QFETCH(int, rows);
        QFETCH(QString, copyButton);
        CopyForm f;
        QVERIFY(f.started.Start());
        auto* list = f.started.Find<QAbstractItemView>(QStringLiteral("ProductList"));
        const auto rowCentre = [list](int row) {
            return list->visualRect(list->model()->index(row, ColDesignation)).center();
        };
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
        if (rows > 1)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(rows - 1));
        WhenDialogOpens({}, QStringLiteral("Button1"));
        f.ClickCopyAll(copyButton);
        QCOMPARE(f.OpenedFiles().size(), 1);
        QVERIFY(f.OpenedFiles().first().endsWith(QStringLiteral(".eml")));
        const QString problems = MailDraftProblems(f.OpenedFiles().first().mid(5));
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // "Outlook" for several rows, and the F-key's table-to-Outlook action, make a mail draft
    // without subject, never a document.
    void outlookMakesMailDraft() {
        CopyForm f(FixtureCatalogueFolder(),
                   [](SettingsStore& store) { WriteSetting(store, Setting::FKeyAction, 6, 92); });
        QVERIFY(f.started.Start());
        f.SelectRows(3);
        WhenDialogOpens({}, QStringLiteral("Button1"));
        f.ClickCopyAll();
        QCOMPARE(f.OpenedFiles().size(), 1);
        QVERIFY(f.OpenedFiles().first().endsWith(QStringLiteral(".eml")));
        const QByteArray mail = ReadFile(f.OpenedFiles().first().mid(5));
        QVERIFY(mail.contains("X-Unsent: 1"));
        QVERIFY(!mail.contains("Subject: ") || mail.contains("Subject: \r\n") || mail.contains("Subject:\r\n"));
        QVERIFY(f.started.State().Clipboard.LastHtml().startsWith("<table role=\"presentation\""));

        QWindow* window = f.started.form->windowHandle();
        QTest::simulateEvent(window, true, Qt::Key_F6, {}, QString(), false);
        QTest::simulateEvent(window, false, Qt::Key_F6, {}, QString(), false);
        QTRY_COMPARE(f.OpenedFiles().size(), 2);
        QVERIFY(f.OpenedFiles().last().endsWith(QStringLiteral(".eml")));
    }

    // A selection in the search field is what "copy all" copies; the button keeps the focus there.
    void searchFieldSelection() {
        CopyForm f;
        QVERIFY(f.started.Start());
        f.SelectRows(1);
        auto* edit = f.started.Find<QLineEdit>(QStringLiteral("EditID1"));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QVERIFY(edit->text().size() > 4);
        edit->setSelection(1, 3);
        // A click on the button leaves the focus in the field.
        f.ClickCopyAll();
        QVERIFY(edit->hasFocus());
        QCOMPARE(f.started.State().Clipboard.LastText(), edit->text().mid(1, 3) + QStringLiteral("\r\n"));
    }

    // Every identity entry previews what it copies (the copy's TABs as blanks), whatever the
    // search fields hold and with an order id shown.
    void previewsEqualCopies_data() {
        QTest::addColumn<QString>("id1");
        QTest::addColumn<QString>("id2");
        QTest::addColumn<bool>("orderId");
        QTest::newRow("type as found") << QString() << QString() << false;
        QTest::newRow("typed text longer than the type") << QStringLiteral("TYPED-TEXT-LONGER-THAN-TYPE") << QString() << true;
        QTest::newRow("two ident codes") << QStringLiteral("ID-ONE") << QStringLiteral("ID 2") << false;
    }
    void previewsEqualCopies() {
        QFETCH(QString, id1);
        QFETCH(QString, id2);
        QFETCH(bool, orderId);
        CopyForm f;
        QVERIFY(f.started.Start());
        f.SelectRows(1);
        if (!id1.isEmpty())
            f.Shown().SetEditID1(id1);
        if (!id2.isEmpty()) {
            f.Shown().SetEditID2(id2);
            f.started.State().Details.Ident.EditID2Visible = true;
        }
        if (orderId) {
            f.started.State().Details.TovraneImageIndex = 1;
            f.started.State().Details.TovraneCaption = QStringLiteral("ORDER-4711");
        }
        TCopyMenus& menus = f.started.form->CopyMenus();
        const QString copyCaption = f.started.State().ProgramString(28);
        int checked = 0;
        const std::pair<const char*, const char*> labels[] = {
            {"LabelPartNo", "PopupMenuCopyPartNo"},
            {"LabelTypeCode", "PopupMenuCopyTypeCode"},
            {"LabelDESCRIPTION", "PopupMenuCopyDescription"}};
        for (const auto& [label, menu] : labels) {
            for (QAction* item : menus.Menu(QLatin1String(menu))->actions()) {
                // The ident-code items' captions are the detail panel's own (not previews of the
                // copy); SAP's lines have no preview.
                if (item->isSeparator() || item->objectName() == u"CopyDescriptionToClipboard" ||
                    item->objectName() == u"ID1CopyCode" || item->objectName() == u"CopyID1MatchCode" ||
                    item->objectName() == u"CopyIDforSAP")
                    continue;
                // The label's menu, opened by a click on the label; an item it does not show is
                // left out.
                if (!ChooseFromClickedMenu(f.started.Find(QLatin1String(label)), {item->objectName()})) {
                    QVERIFY2(!item->isVisible(), qPrintable(item->objectName()));
                    continue;
                }
                QString copied = f.started.State().Clipboard.LastText();
                QVERIFY(copied.endsWith(QStringLiteral("\r\n")));
                copied.chop(2);
                const QString expected = copyCaption + QStringLiteral(": '") + copied.replace(u'\t', u' ') + u'\'';
                QCOMPARE(item->text().simplified(), expected.simplified());
                QVERIFY(!item->text().contains(QStringLiteral("ORDER-4711")));
                ++checked;
            }
        }
        QVERIFY(checked >= 8); // the short type code is for internal users only
    }

    // A double click on the part number copies it and opens no menu; a click opens its menu
    // after the double-click interval.
    void labelClicks() {
        CopyForm f;
        QVERIFY(f.started.Start());
        f.SelectRows(1);
        auto* label = f.started.Find<QLabel>(QStringLiteral("LabelPartNo"));
        QTest::mouseDClick(label, Qt::LeftButton);
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(f.started.State().Clipboard.LastText(), f.started.State().Details.LabelPartNo + QStringLiteral("\r\n"));

        QTest::mouseClick(label, Qt::LeftButton);
        QMenu* menu = f.started.form->CopyMenus().Menu(QStringLiteral("PopupMenuCopyPartNo"));
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(menu->actions().first()->text().contains(f.started.State().Details.LabelPartNo));
        menu->hide();
    }

    // A product shown inside a family is copied with its alternatives from other families:
    // "Copy" of the alternatives' menu shows their rows, selected beside the product, and the
    // table holds all three; the count says the rows the list now shows.
    void alternativesOutsideTheFamilyCopied() {
        CopyForm f(FixtureCatalogueFolder(),
                   [](SettingsStore& store) { WriteSetting(store, Setting::ProductRange, 2); }); // world-wide
        QVERIFY(f.started.Start());
        ProgramState& state = f.started.State();
        auto* tree = f.started.Find<QTreeView>(QStringLiteral("ProductTree"));
        const QModelIndex cylinders = state.TreeModel.IndexOf(state.Tree.FindTreeNodeById(20));
        tree->scrollTo(cylinders);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(cylinders).center());
        auto* count = f.started.Find<QLabel>(QStringLiteral("NoOfItemsInProductList"));
        QCOMPARE(count->text(), QStringLiteral("2/8"));
        TProductNode* product = f.Shown().FocusedRow();
        QVERIFY(product);
        QCOMPARE(product->Data.PartNo, QStringLiteral("100001"));
        state.Customer.AddInfo.AlternativesInAddInfo4 = true;
        product->Data.AddInfo[3] = QStringLiteral("100003;B-3;400007;D-7");
        f.started.form->findChild<OnlinePanel*>()->ShowAlternatives(product->Data);
        // The menu offers the copy of the product with its alternatives, but not its mail: a mail
        // holds the sheet of the product alone, without the alternatives.
        auto* label = f.started.Find(QStringLiteral("Label_Add_Info4"));
        const QMap<QString, QString> shown =
            ShownItemsOfOpenedMenu([label] { QTest::mouseClick(label, Qt::LeftButton); });
        QCOMPARE(shown.value(QStringLiteral("CopyA4")), state.ProgramString(28));
        QVERIFY2(!shown.contains(QStringLiteral("CopyA4O")),
                 qPrintable(shown.value(QStringLiteral("CopyA4O"))));

        // The dialog opens once the menu has closed: OK as soon as it is there.
        QTimer ok;
        QObject::connect(&ok, &QTimer::timeout, [] {
            if (auto* form = qobject_cast<TExportFormMulit*>(QApplication::activeModalWidget()))
                form->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
        });
        ok.start(20);
        QVERIFY(ChooseFromClickedMenu(f.started.Find(QStringLiteral("Label_Add_Info4")),
                                      {QStringLiteral("CopyA4")}));
        QTRY_VERIFY(state.Clipboard.LastText().contains(QStringLiteral("100003")));
        ok.stop();
        const QString table = state.Clipboard.LastText();
        for (const char* partNo : {"100001", "100003", "400007"})
            QVERIFY2(table.contains(QLatin1String(partNo)), qPrintable(table));
        QCOMPARE(f.Shown().SelectedCount(), 3);
        QCOMPARE(f.Shown().FocusedRow(), product);
        QCOMPARE(count->text(), QStringLiteral("4/8"));
        QCOMPARE(f.Shown().Model().rowCount(), 4);
    }

    // An F-key that copies the part number, the designation or the type code copies the shown
    // product's; with no product shown (a text found nowhere) it leaves what the user copied.
    void quickCopyWithoutProduct_data() {
        QTest::addColumn<int>("tag");
        QTest::newRow("part number") << 81;
        QTest::newRow("part number and type") << 82;
        QTest::newRow("designation") << 84;
        QTest::newRow("type code") << 85;
    }
    void quickCopyWithoutProduct() {
        QFETCH(int, tag);
        CopyForm f(FixtureCatalogueFolder(), [tag](SettingsStore& store) {
            WriteSetting(store, Setting::ClipboardMonitoring, false);
            store.WriteInteger(QStringLiteral("F1L"), tag);
        });
        QVERIFY(f.started.Start());
        QApplication::setActiveWindow(f.started.form.get());
        auto* edit = f.started.Find<QLineEdit>(QStringLiteral("EditID1"));
        const auto pressF1 = [&f] { QTest::keyClick(f.started.form->windowHandle(), Qt::Key_F1); };

        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("100001"));
        QCOMPARE(f.started.State().Details.LabelPartNo, QStringLiteral("100001"));
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        pressF1();
        QTRY_VERIFY(QGuiApplication::clipboard()->text() != u"kept");
        QVERIFY(!QGuiApplication::clipboard()->text().trimmed().isEmpty());

        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("NOWHERE"));
        QVERIFY(f.started.State().Details.LabelPartNo.isEmpty());
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        pressF1();
        QTest::qWait(300);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    // Additional products have no online pictures: the picture menus hide their link entries.
    void pictureLinksOfAdditionalProducts() {
        CopyForm f;
        QVERIFY(f.started.Start());
        f.SelectRows(1);
        // The drawing's menu, opened by a right click on the picture.
        QWidget* drawing = f.started.Find(QStringLiteral("Image_SI0"));
        const auto shownItems = [drawing] { return ShownItemsOfOpenedMenu(RightClick(drawing)); };
        QVERIFY(shownItems().contains(QStringLiteral("CopyItemDrawingLink")));
        f.Shown().FocusedRow()->Data.Kind = QStringLiteral("A");
        const QMap<QString, QString> additional = shownItems();
        QVERIFY(additional.contains(QStringLiteral("CopyItemDrawing")));
        QVERIFY(!additional.contains(QStringLiteral("CopyItemDrawingLink")));
    }

    // Several rows with their datasheet values, the service failing. Silent: the values are
    // asked on a worker behind a progress dialog; its Cancel ends the copy within a second and
    // the clipboard and the office programs are left as they were. Unreachable: the copy is made
    // without the values, and the one report says which service failed and what the copy lacks.
    // Either way the service was asked once.
    void tableWithDatasheetValuesFailing_data() {
        QTest::addColumn<bool>("silent");
        QTest::newRow("silent, cancelled") << true;
        QTest::newRow("unreachable") << false;
    }
    void tableWithDatasheetValuesFailing() {
        QFETCH(bool, silent);
        TestHttpServer server;
        server.SetResponse(silent ? CannedResponse::Never() : CannedResponse::CloseAfterRequest());
        CopyForm f(FixtureCatalogueFolder(), {}, [&server](TMainForm& form) { ServicesAt(form, server); });
        QVERIFY(f.started.Start());
        f.SelectRows(3);
        f.started.State().Clipboard.PutOnClipboard(QStringLiteral("before"), "before");
        WhenDialogOpens(
            [](TExportFormMulit& form) { form.findChild<QCheckBox*>(QStringLiteral("CB_QuickData"))->setChecked(true); },
            QStringLiteral("ButtonOK"));
        QElapsedTimer sinceCancel;
        if (silent)
            CancelWhenAsked(server, sinceCancel);
        f.ClickCopyAll();
        QCOMPARE(server.RequestCount(), 1);
        if (silent) {
            QVERIFY(sinceCancel.isValid());
            QVERIFY2(sinceCancel.elapsed() < 1000, qPrintable(QString::number(sinceCancel.elapsed())));
            QCOMPARE(f.started.State().Clipboard.LastText(), QStringLiteral("before"));
            QVERIFY(f.OpenedFiles().isEmpty());
            QVERIFY2(f.started.errors.isEmpty(), qPrintable(f.started.errors.join(u'|')));
            return;
        }
        QCOMPARE(f.started.errors.size(), 1);
        const QString report = f.started.errors.first();
        QVERIFY2(report.startsWith(QStringLiteral("The data sheet values could not be fetched from the "
                                                  "product-data service: ")),
                 qPrintable(report));
        QVERIFY2(report.endsWith(QStringLiteral("\nThe copy was made without the data sheet values.")),
                 qPrintable(report));
        QVERIFY(f.started.State().Clipboard.LastText() != QStringLiteral("before"));
    }

    // The sheet of one product with its datasheet values while the service does not answer:
    // the wait box names the server, and its Cancel ends the wait at once; the sheet is copied
    // without the values and the report says so.
    void sheetWithDatasheetValuesCancelledInTheWaitBox() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Never());
        CopyForm f(FixtureCatalogueFolder(), {}, [&server](TMainForm& form) { ServicesAt(form, server); });
        QVERIFY(f.started.Start());
        const ExchangeWaitNoticeFactory previous = SetExchangeWaitNotice({});
        InstallExchangeWaitBox();
        const auto restore = qScopeGuard([&] { SetExchangeWaitNotice(previous); });
        f.SelectRows(1);
        const QString partNo = f.started.Focused();
        WhenDialogOpens(
            [](TExportFormMulit& form) {
                form.findChild<QCheckBox*>(QStringLiteral("CB_QuickData"))->setChecked(true);
            },
            QStringLiteral("ButtonOK"));
        QString shownText;
        QTimer poll;
        PollForExchangeWaitBox(poll, [&](QProgressDialog* box) {
            if (server.RequestCount() < 1)
                return;
            poll.stop();
            shownText = box->findChild<QLabel*>()->text();
            QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
        });
        StartAndAwait(poll, [&] { f.ClickCopyAll(); });
        QCOMPARE(shownText, QStringLiteral("Waiting for the answer of 127.0.0.1…"));
        QCOMPARE(server.RequestCount(), 1);
        QCOMPARE(f.started.errors.size(), 1);
        QCOMPARE(f.started.errors.first(),
                 QStringLiteral(
                     "The request to %1 was cancelled.\nThe copy was made without the data sheet values.")
                     .arg(server.Url(QStringLiteral("/apps/pim-data-hub/graphql"))));
        const QString text = f.started.State().Clipboard.LastText();
        QVERIFY2(text.contains(partNo + QStringLiteral("\r\n")), qPrintable(text));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!f.started.form->findChild<QProgressDialog*>(QStringLiteral("ExchangeWaitBox")));
    }

    // All rows of a long list sent to Word, then Cancel in the progress box while the table is
    // made: the clipboard keeps what it held, no document is opened and none is left behind.
    void cancelledWordCopyOfManyRows() {
        CopyForm f;
        QString products = QStringLiteral("[Settings]\r\nDescription=Own\r\n[Additional_Products]\r\n");
        for (int i = 0; i < 20000; ++i)
            products += QStringLiteral("9%1;OWN-%1;Own product %1;;1\r\n").arg(i);
        QVERIFY(WriteFile(f.started.system.ProgramFolder() + QStringLiteral("AdditionalProducts.txt"),
                          products.toUtf8()));
        QVERIFY(f.started.Start());
        auto* list = f.started.Find<QAbstractItemView>(QStringLiteral("ProductList"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(40, 10));
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(list->selectionModel()->selectedRows().size() > 20000);
        f.started.State().Clipboard.PutOnClipboard(QStringLiteral("before"), "<b>before</b>");

        WhenDialogOpens({}, QStringLiteral("Button2"));
        bool cancelled = false;
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, [&cancelled] {
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            auto* button = progress ? progress->findChild<QPushButton*>() : nullptr;
            if (!button || !button->isVisible() || cancelled)
                return;
            QCOMPARE(progress->objectName(), QStringLiteral("ProgressProductTable"));
            QTest::mouseClick(button, Qt::LeftButton);
            cancelled = true;
        });
        cancel.start(10);
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        cancel.stop();
        QVERIFY(cancelled);
        QCOMPARE(f.started.State().Clipboard.LastText(), QStringLiteral("before"));
        const QMimeData* shown = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(shown->text(), QStringLiteral("before"));
        QVERIFY(shown->html().contains(QStringLiteral("<b>before</b>")));
        QVERIFY(f.OpenedFiles().isEmpty());
        QCOMPARE(QDir(f.started.system.TempFolder()).entryList({QStringLiteral("Zembrix-*")}, QDir::Files),
                 QStringList());
        QVERIFY2(f.started.errors.isEmpty(), qPrintable(f.started.errors.join(u'|')));
    }

    // The basket button comes only where the language and the edition offer a basket, and the
    // product sheet has a basket link only then: a product shown after a switch to a right-to-left
    // language, or in a dealer's edition outside its basket language, showed the button again and
    // its sheet carried the shop's basket link.
    void basketOnlyWhereOffered_data() {
        QTest::addColumn<int>("language"); // -1: the start language
        QTest::addColumn<bool>("dealer");
        QTest::addColumn<bool>("offered");
        QTest::newRow("left to right") << 17 << false << true;
        QTest::newRow("right to left") << 35 << false << false;
        QTest::newRow("dealer edition") << -1 << true << false;
    }
    void basketOnlyWhereOffered() {
        QFETCH(int, language);
        QFETCH(bool, dealer);
        QFETCH(bool, offered);
        CopyForm f(
            FixtureCatalogueFolder(),
            [](SettingsStore& store) { WriteSetting(store, Setting::MulitSelect6to16, 12, true); },
            [dealer](TMainForm& form) {
                if (!dealer)
                    return;
                TDealerEdition edition;
                edition.Name = QStringLiteral("Muster Technik");
                edition.LinkTemplate = QStringLiteral("https://dealer.example/?p=%1&x=%2&t=%3");
                edition.Key = 4711;
                edition.Picture = QImage(20, 10, QImage::Format_RGB32);
                edition.Picture.fill(Qt::red);
                form.SetDealerEdition(edition);
            });
        QVERIFY(f.started.Start());
        ProgramState& state = f.started.State();
        if (language >= 0) {
            QVERIFY(ChooseInComboList(f.started.Find<QComboBox>(QStringLiteral("LanguageCB")), language));
            QTRY_COMPARE(state.LanguageIndex, language);
        }
        auto* list = f.started.Find<QAbstractItemView>(QStringLiteral("ProductList"));
        for (int row : {1, 0}) {
            const QModelIndex index = list->model()->index(row, ColDesignation);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        }
        const QString partNo = f.started.Focused();
        QVERIFY(!partNo.isEmpty());
        QCOMPARE(ShownOnToolBar(f.started.Find(QStringLiteral("BtnAdd2Basket"))), offered);

        WhenDialogOpens({}, QStringLiteral("ButtonOK"));
        f.ClickCopyAll();
        const QString text = state.Clipboard.LastText();
        QVERIFY2(text.contains(partNo + QStringLiteral("\r\n")), qPrintable(text));
        QCOMPARE(text.contains(state.ProgramString(25) + QStringLiteral(" --> ")), offered);
        QCOMPARE(text.contains(QStringLiteral("/addtobasket/")), offered);
    }

    // Photo, symbol and quick data are offered for 100 rows, not for 101.
    void pictureBoxesAt100Rows() {
        CopyForm f(EmbeddedCatalogueFolder(), [](SettingsStore& store) {
            WriteSetting(store, Setting::MulitSelect1to5, 5, true);
        });
        QVERIFY2(f.started.Start(QSize(1000, 700)), qPrintable(f.started.errors.join(u'|')));
        for (const auto& [rows, allowed] : {std::pair{100, true}, std::pair{101, false}}) {
            f.SelectRows(rows);
            bool enabled = !allowed, checked = !allowed;
            WhenDialogOpens([&](TExportFormMulit& form) {
                auto* drawing = form.findChild<QCheckBox*>(QStringLiteral("CB_Drawing"));
                enabled = drawing->isEnabled();
                checked = drawing->isChecked();
                QCOMPARE(form.findChild<QCheckBox*>(QStringLiteral("CB_QuickData"))->isEnabled(), allowed);
            });
            f.ClickCopyAll();
            QCOMPARE(enabled, allowed);
            QCOMPARE(checked, allowed);
        }
    }
};

QTEST_MAIN(TestCopyCommands)
#include "tst_copy_commands.moc"
