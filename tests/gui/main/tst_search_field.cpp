// The search field of the main window: typing into the real fields selects, focuses and scrolls
// to the row; the stroke and ident-code cases go through a material-information service played
// by a real HTTP server on 127.0.0.1; order ids wait for Return; the last product comes back at
// start-up.
#include "core/catalogue/result_list_model.h"
#include "core/services/xml_text.h"
#include "core/settings/value_table.h"
#include "gui/controls/error_report.h"
#include "gui/controls/exchange_wait_box.h"
#include "gui/controls/lnk_label.h"
#include "gui/main/main_form.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/resultlist/result_list_view.h"
#include "gui/tree/product_tree_view.h"
#include "support/fixture_catalogue.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zembrix;
using namespace zembrix::test;

namespace {

const QByteArray MisError = "<Answer><Status>ERROR</Status></Answer>";

QByteArray MisAnswer(const char* optimal, const char* part1, const char* part2) {
    return QStringLiteral(
               "<Envelope><Response><Optimal>%1</Optimal><Part1>%2</Part1><Part2>%3</Part2></Response>"
               "</Envelope>")
        .arg(QLatin1String(optimal), QLatin1String(part1), QLatin1String(part2))
        .toUtf8();
}

// A main window on the fixture catalogue whose services are the test server; started, its
// first activation done.
struct SearchForm {
    TestHttpServer server;
    FakeSystemInfo system;
    std::unique_ptr<TMainForm> form;
    QStringList errors;
    int detailsShown = 0;
    int historyRestarts = 0;
    QStringList orderIdButton;

    explicit SearchForm(const std::function<void(SettingsStore&)>& settings = {}) {
        server.SetResponse(CannedResponse::Ok(MisError, "application/xml"));
        QFile file(system.programFolder + QStringLiteral("AdditionalSettings.txt"));
        if (file.open(QIODevice::WriteOnly))
            file.write("[Services]\r\nApiGateway=" + server.Url(QStringLiteral("/")).toUtf8() + "\r\n");
        file.close();
        {
            SettingsStore store(system.SettingsFilePath());
            test::NoVersionCheckToday(store);
            store.WriteInteger(QStringLiteral("ProductRange"), 2);
            store.WriteBool(QStringLiteral("OutDatedProducts"), false);
            if (settings)
                settings(store);
            store.Save();
        }
        SetErrorSink([this](QWidget*, const QString& message) { errors << message; });
        form = std::make_unique<TMainForm>(system);
        test::NoWebPictures(*form);
        form->SetCatalogueFolder(FixtureCatalogueFolder());
        QObject::connect(form.get(), &TMainForm::ProductDetailsShown, [this](bool) { ++detailsShown; });
        form->Hooks().Search.RestartHistoryTimer = [this] { ++historyRestarts; };
        form->Hooks().Search.ShowOrderIdButton = [this](const QString& orderId) { orderIdButton << orderId; };
        form->FormCreate();
    }
    ~SearchForm() {
        form.reset();
        SetErrorSink({});
    }
    bool Start() {
        QSignalSpy ended(form.get(), &TMainForm::FirstActivationEnded);
        form->resize(1000, 700);
        form->show();
        return ended.wait(30000) && ended.first().first().toBool() && errors.isEmpty();
    }
    QString Focused() const {
        const TProductNode* node =
            form->findChild<TProductListView*>(QStringLiteral("ProductList"))->FocusedNode();
        return node ? node->Data.PartNo : QStringLiteral("none");
    }
    bool FocusedIsSelected() const {
        const QModelIndexList rows = form->findChild<TProductListView*>(QStringLiteral("ProductList"))
                                         ->selectionModel()
                                         ->selectedRows();
        return rows.size() == 1 &&
               rows.first().row() ==
                   form->findChild<TProductListView*>(QStringLiteral("ProductList"))->currentIndex().row();
    }
    // Types into the search field; the last character is answered by `lastAnswer` when given,
    // every request before it by the service's "ERROR".
    void Type(const QString& text, const QByteArray& lastAnswer = {}) {
        QLineEdit* edit = form->findChild<QLineEdit*>(QStringLiteral("EditID1"));
        edit->clear();
        QTest::keyClicks(edit, text.chopped(1));
        if (!lastAnswer.isEmpty())
            server.QueueResponse(CannedResponse::Ok(lastAnswer, "application/xml"));
        QTest::keyClicks(edit, text.right(1));
    }
    // The search field, emptied once it has the keyboard; null when it does not get it.
    QLineEdit* EmptiedFieldWithTheKeyboard() const {
        QLineEdit* edit = form->findChild<QLineEdit*>(QStringLiteral("EditID1"));
        if (!QTest::qWaitFor([edit] { return QApplication::focusWidget() == edit; }, 5000))
            return nullptr;
        edit->clear();
        return edit;
    }
    // Ident codes 1 and 2 of the last material-information request.
    QString LastMisCodes() const {
        const QString xml = QString::fromUtf8(server.LastRequest().body);
        return SelectNodeText(QStringLiteral("/Envelope/Data/Ordercode/Part1"), xml) + u'|' +
               SelectNodeText(QStringLiteral("/Envelope/Data/Ordercode/Part2"), xml);
    }
};

// The program's wait box of slow service calls, installed while it lives.
struct InstalledWaitBox {
    ExchangeWaitNoticeFactory previous = SetExchangeWaitNotice({});
    InstalledWaitBox() { InstallExchangeWaitBox(); }
    ~InstalledWaitBox() { SetExchangeWaitNotice(std::move(previous)); }
    InstalledWaitBox(const InstalledWaitBox&) = delete;
    InstalledWaitBox& operator=(const InstalledWaitBox&) = delete;
};

// Starts `release`, which lets the request `server` holds be answered once a modal box stands
// and `ready()` holds, and then stops.
void ReleaseHeldOnceABoxStands(QTimer& release, TestHttpServer& server, const std::function<bool()>& ready) {
    release.setInterval(50);
    QObject::connect(&release, &QTimer::timeout, [&release, &server, ready] {
        if (ready() && QApplication::activeModalWidget()) {
            release.stop();
            server.ReleaseHeld();
        }
    });
    release.start();
}

} // namespace

class TestSearchField : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Right after the window appears the search field has the keyboard focus, and a part
    // number typed at once (no click first) is found.
    // Also with the parts-list window shown at the start: it opens without taking the keys.
    void typingAtOnce_data() {
        QTest::addColumn<bool>("partsListShown");
        QTest::newRow("main window alone") << false;
        QTest::newRow("parts list shown") << true;
    }
    void typingAtOnce() {
        QFETCH(bool, partsListShown);
        SearchForm search([partsListShown](SettingsStore& store) {
            // A window of its own, where it was left.
            WriteSetting(store, Setting::PL_INTEGRATED, false);
            WriteSetting(store, Setting::PL_NONE, true);
            WriteSetting(store, Setting::Show_ClipBoard, partsListShown);
        });
        QVERIFY(search.Start());
        const QWidget* partsList = search.form->PartListForm();
        QCOMPARE(partsList->isWindow() && partsList->isVisible(), partsListShown);
        // The X server activates the mapped window on its own time; no click is needed.
        QTRY_COMPARE(QApplication::focusWidget(), search.form->findChild<QLineEdit*>(QStringLiteral("EditID1")));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClicks(focus, QStringLiteral("500008"));
        QCOMPARE(search.Focused(), QStringLiteral("500008"));
        QCOMPARE(search.form->findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(),
                 QStringLiteral("500008"));
    }

    // After start the rest of the search index (type codes, match codes, stroke rows) is
    // gathered in the idle loop without any search; a type code searched before that, right as
    // the first activation ends, is found all the same.
    void searchIndexAfterStart() {
        {
            SearchForm search;
            bool completeAtEnd = true;
            QObject::connect(search.form.get(), &TMainForm::FirstActivationEnded, [&search, &completeAtEnd] {
                completeAtEnd = search.form->State().SearchIndex().IsComplete();
            });
            QVERIFY(search.Start());
            QVERIFY(!completeAtEnd);
            QTRY_VERIFY(search.form->State().SearchIndex().IsComplete());
        }
        {
            SearchForm search;
            QString typeCode;
            QString found;
            QObject::connect(search.form.get(), &TMainForm::FirstActivationEnded, [&] {
                const TProductNode* row =
                    search.form->State().Products.FindNodeByPartNo(QStringLiteral("500008"));
                typeCode = row ? row->Data.TypeCode : QString();
                if (search.form->SearchProduct(typeCode.toLower(), false, false))
                    found = search.form->Shown().FocusedRow()->Data.TypeCode;
            });
            QVERIFY(search.Start());
            QVERIFY(!typeCode.isEmpty());
            QCOMPARE(found, typeCode);
        }
    }

    void typingAPartNumber() {
        SearchForm search;
        QVERIFY(search.Start());
        TMainForm& form = *search.form;
        // Rows hidden by a filter come back: a typed search looks at every row.
        for (const auto& row : form.State().Products.Rows())
            row->Visible = row->Data.PartNo == u"500008";
        form.State().ListModel.ApplyVisibility();

        form.findChild<QLineEdit*>(QStringLiteral("EditID1"))
            ->clear(); // it shows the type of the start-up search
        QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("EditID1")), QStringLiteral("1000"));
        // The first that begins with it in the list's order: by sort key, 100003 before 100001.
        QCOMPARE(search.Focused(), QStringLiteral("100003"));
        QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("EditID1")), QStringLiteral("04"));
        QCOMPARE(search.Focused(), QStringLiteral("100004"));
        QVERIFY(search.FocusedIsSelected());
        QCOMPARE(form.State().ListModel.VisibleCount(), form.State().ListModel.TotalCount());
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("NoOfItemsInProductList"))->text(),
                 QStringLiteral("8/8"));
        QVERIFY(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->hasFocus() ||
                !form.findChild<TProductListView*>(QStringLiteral("ProductList"))
                     ->hasFocus()); // the focus stays in the field
        QVERIFY(search.detailsShown >= 6);
        QVERIFY(search.historyRestarts >= 2);
        QCOMPARE(search.server.RequestCount(), 0); // numbers are never ident codes
        // The row is scrolled into view.
        QVERIFY(
            form.findChild<TProductListView*>(QStringLiteral("ProductList"))
                ->viewport()
                ->rect()
                .intersects(form.findChild<TProductListView*>(QStringLiteral("ProductList"))
                                ->visualRect(form.findChild<TProductListView*>(QStringLiteral("ProductList"))
                                                 ->currentIndex())));
    }

    // A text typed with an "&", found nowhere, is drawn as typed: on the label that offers the
    // online search for it, and in the items of that label's menu.
    void ampersandDrawnAsTyped() {
        SearchForm search;
        QVERIFY(search.Start());
        auto* edit = search.form->findChild<QLineEdit*>(QStringLiteral("EditID1"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("A&B"));
        auto* label = search.form->findChild<TLnkLabel*>(QStringLiteral("LabelSearchSP"));
        QTRY_VERIFY(label->isVisible());
        QVERIFY2(label->text().contains(QStringLiteral(">A&B<")), qPrintable(label->text()));
        QVERIFY(!label->ShowAccelChar()); // so the label draws its text as it is
        const QMap<QString, QString> items = ShownItemsOfOpenedMenu(RightClick(label));
        QVERIFY(items.contains(QStringLiteral("CopyOnlineSearchFor")));
        for (auto item = items.cbegin(); item != items.cend(); ++item)
            if (item.key().endsWith(QLatin1String("OnlineSearchFor")))
                QVERIFY2(DrawnMnemonicText(item.value()).contains(QStringLiteral(">A&B<")),
                         qPrintable(item.value()));
    }

    // The online search of a text found nowhere, copied with its header from the label's menu,
    // links the text to no product page: not to the page of the product shown before it.
    void onlineSearchCopyLinksNoEarlierProduct() {
        SearchForm search(
            [](SettingsStore& store) { WriteSetting(store, Setting::ClipboardMonitoring, false); });
        QVERIFY(search.Start());
        search.Type(QStringLiteral("100001"));
        QCOMPARE(search.Focused(), QStringLiteral("100001"));
        search.Type(QStringLiteral("NOWHERE"));
        auto* label = search.form->findChild<TLnkLabel*>(QStringLiteral("LabelSearchSP"));
        QTRY_VERIFY(label->isVisible() && label->text().contains(QStringLiteral(">NOWHERE<")));
        QVERIFY(ChooseFromContextMenu(label, QStringLiteral("CopyOnlineSearchFor")));
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QTRY_VERIFY(copied->text().contains(QStringLiteral(">NOWHERE<")));
        const QString text = copied->text();
        const QString html = copied->html();
        // The typed text heads the copy as a plain line; the search link is the only link.
        QVERIFY2(text.contains(QStringLiteral("\r\nNOWHERE\r\n")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("100001")), qPrintable(text));
        QVERIFY2(!html.contains(QStringLiteral("100001")), qPrintable(html));
        QCOMPARE(html.count(QStringLiteral("<a ")), 1);
    }

    // With a text found nowhere the search button's menu offers the online search of that text,
    // which the button opens: its items name the text and copy its search, not the page of the
    // product shown before it.
    void searchButtonMenuWithoutProduct() {
        SearchForm search(
            [](SettingsStore& store) { WriteSetting(store, Setting::ClipboardMonitoring, false); });
        QVERIFY(search.Start());
        search.Type(QStringLiteral("100001"));
        search.Type(QStringLiteral("NOWHERE"));
        QToolButton* button = nullptr;
        for (auto* child : search.form->findChildren<QToolButton*>())
            if (child->isVisible() && child->defaultAction() &&
                child->defaultAction()->objectName() == u"RightButton")
                button = child;
        QVERIFY(button);
        const QMap<QString, QString> items = ShownItemsOfOpenedMenu(RightClick(button));
        QVERIFY2(items.value(QStringLiteral("CopySearch")).contains(QStringLiteral(">NOWHERE<")),
                 qPrintable(items.value(QStringLiteral("CopySearch"))));
        QVERIFY(ChooseFromContextMenu(button, QStringLiteral("CopySearch")));
        const QString text = QGuiApplication::clipboard()->text();
        QVERIFY2(text.contains(QStringLiteral("/search/?text=NOWHERE")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("100001")), qPrintable(text));
    }

    // A change of the field's text without a key searches as typing does: the context menu's
    // paste and undo, and the clear button, which leaves no product of the text before it on the
    // online-search label. In the stroke field a paste writes the stroke into the type code.
    void changesWithoutAKeySearch() {
        SearchForm search(
            [](SettingsStore& store) { WriteSetting(store, Setting::ClipboardMonitoring, false); });
        QVERIFY(search.Start());
        auto* edit = search.form->findChild<QLineEdit*>(QStringLiteral("EditID1"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("100001"));
        QCOMPARE(search.Focused(), QStringLiteral("100001"));

        QGuiApplication::clipboard()->setText(QStringLiteral("500008"));
        edit->selectAll();
        QVERIFY(ChooseFromContextMenu(edit, QStringLiteral("Paste")));
        QTRY_COMPARE(search.Focused(), QStringLiteral("500008"));
        QVERIFY(ChooseFromContextMenu(edit, QStringLiteral("Undo")));
        QTRY_COMPARE(search.Focused(), QStringLiteral("100001"));

        // A text found nowhere is offered online; cleared by the button, as by deleting it.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("NOWHERE"));
        auto* label = search.form->findChild<TLnkLabel*>(QStringLiteral("LabelSearchSP"));
        QTRY_VERIFY(label->isVisible() && label->text().contains(QStringLiteral(">NOWHERE<")));
        QTest::keyClicks(edit, QStringLiteral("X"));
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(edit, Qt::Key_Backspace);
        const QString deleted = label->isVisible() ? label->text() : QString();
        QTest::keyClicks(edit, QStringLiteral("NOWHERE"));
        QTRY_VERIFY(label->isVisible() && label->text().contains(QStringLiteral(">NOWHERE<")));
        // The field's own clear button, beside the search button.
        QToolButton* clear = nullptr;
        for (auto* button : edit->findChildren<QToolButton*>())
            if (button->isVisible() && button->defaultAction() &&
                button->defaultAction()->objectName() != u"RightButton")
                clear = button;
        QVERIFY(clear);
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(edit->text().isEmpty());
        QTRY_COMPARE(label->isVisible() ? label->text() : QString(), deleted);
        QVERIFY(!deleted.contains(QStringLiteral("NOWHERE")));

        // The stroke field of the catalogue's stroke type.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("ALPH-10-100-A"));
        QCOMPARE(search.Focused(), QStringLiteral("100002"));
        auto* stroke = search.form->findChild<QLineEdit*>(QStringLiteral("Edit_X"));
        QGuiApplication::clipboard()->setText(QStringLiteral("250"));
        stroke->selectAll();
        QVERIFY(ChooseFromContextMenu(stroke, QStringLiteral("Paste")));
        QTRY_COMPARE(edit->text(), QStringLiteral("ALPH-10-250-A"));
    }

    void typingATypeCodeWithAStroke() {
        SearchForm search;
        QVERIFY(search.Start());
        TMainForm& form = *search.form;
        // The catalogue's stroke type is found by the search itself: the last key asks no service.
        QLineEdit* edit = form.findChild<QLineEdit*>(QStringLiteral("EditID1"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("alph-10-100-"));
        const int asked = search.server.RequestCount();
        QTest::keyClicks(edit, QStringLiteral("a"));
        QCOMPARE(search.server.RequestCount(), asked);
        QCOMPARE(search.Focused(), QStringLiteral("100002"));
        QVERIFY(search.FocusedIsSelected());
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(),
                 QStringLiteral("ALPH-10-100-A"));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("Edit_X"))->text(), QStringLiteral("100"));

        // The stroke field against the limits of 100002 (1 to 500.5 mm), shown by the search.
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("LabelX2"))->text(), QStringLiteral(" 1..500.5mm"));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("Edit_X"))->palette().color(QPalette::Text),
                 QColor(0xFF, 0x96, 0x00));
        form.findChild<QLineEdit*>(QStringLiteral("Edit_X"))->clear();
        QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("Edit_X")), QStringLiteral("900"));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("Edit_X"))->palette().color(QPalette::Base),
                 QColor(0xD0, 0x00, 0x19));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(),
                 QStringLiteral("ALPH-10-900-A"));
        // A part number without limits shows none of them.
        form.CheckForXLengthMinMax(QStringLiteral("100001"));
        QVERIFY(form.findChild<QLabel*>(QStringLiteral("LabelX2"))->text().isEmpty());
        QVERIFY(form.findChild<QLineEdit*>(QStringLiteral("Edit_X"))->palette().color(QPalette::Base) !=
                QColor(0xD0, 0x00, 0x19));
    }

    void typingTwoIdentCodes() {
        SearchForm search;
        QVERIFY(search.Start());
        TMainForm& form = *search.form;
        search.Type(QStringLiteral("vtug-10-b|ab-5"), MisAnswer("100003", "VTUG-10-B", "AB-5"));
        QCOMPARE(search.LastMisCodes(), QStringLiteral("VTUG-10-B|AB-5"));
        QCOMPARE(search.Focused(), QStringLiteral("100003"));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(), QStringLiteral("VTUG-10-B"));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID2"))->text(), QStringLiteral("AB-5"));

        // The same with ident searching switched off asks nothing.
        form.State().SearchOptions.LiveIdSearch = false;
        const int requests = search.server.RequestCount();
        search.Type(QStringLiteral("VTUG-10-C|AB-6"));
        QCOMPARE(search.server.RequestCount(), requests);
        QCOMPARE(search.Focused(), QStringLiteral("none"));
    }

    // Ident codes typed while the material-information service does not answer: the first key
    // stroke that asks it shows the wait box; after its Cancel the key strokes that go on with
    // the same codes do not ask again (each would hold the window and show a box of its own).
    // Codes typed anew ask the service again.
    void typingWhileTheServiceIsSilent() {
        SearchForm search;
        QVERIFY(search.Start());
        const InstalledWaitBox waitBox;
        search.server.SetResponse(CannedResponse::Never());
        int boxes = 0;
        QTimer poll;
        PollForExchangeWaitBox(poll, [&](QProgressDialog* box) {
            ++boxes;
            QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
        });
        poll.start();
        QLineEdit* edit = search.form->findChild<QLineEdit*>(QStringLiteral("EditID1"));
        edit->clear();
        // Key by key, the window serving its events between two strokes as it does for a user.
        for (const QChar key : QStringLiteral("vtug-10-b|ab-5")) {
            QTest::keyClick(edit, key.toLatin1());
            QTest::qWait(20);
        }
        poll.stop();
        QCOMPARE(boxes, 1);
        QCOMPARE(search.server.RequestCount(), 1);
        QCOMPARE(edit->text(), QStringLiteral("VTUG-10-B|AB-5"));
        QCOMPARE(search.Focused(), QStringLiteral("none"));
        QVERIFY(search.errors.isEmpty());

        search.server.SetResponse(CannedResponse::Ok(MisError, "application/xml"));
        search.Type(QStringLiteral("vtug-10-b|ab-5"), MisAnswer("100003", "VTUG-10-B", "AB-5"));
        QCOMPARE(search.LastMisCodes(), QStringLiteral("VTUG-10-B|AB-5"));
        QCOMPARE(search.Focused(), QStringLiteral("100003"));
    }

    // On an X server: keys typed on while a lookup of the typing holds the window (the service
    // answers slowly, so its wait box shows) reach the search field in the order typed, those
    // typed before the box came and those typed while it stood; Escape still cancels in the box.
    void keysTypedWhileALookupHolds() {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X server (run under Xvfb)");
        SearchForm search;
        QVERIFY(search.Start());
        const InstalledWaitBox waitBox;
        QLineEdit* edit = search.EmptiedFieldWithTheKeyboard();
        QVERIFY(edit);
        // Real key strokes through the X server at a fast typist's pace: the keys of `before`
        // are typed while the lookup they start holds the window (well before its box comes),
        // those of `after` once its box has the keyboard, and `last` then ends the typing.
        QProcess typist;
        const auto typeInTwo = [&](const QString& before, const QString& after, const QString& last) {
            typist.start(QStringLiteral("xdotool"),
                         {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), before});
            QVERIFY(typist.waitForStarted());
            bool boxSeen = false;
            QTimer poll;
            PollForExchangeWaitBox(poll, [&](QProgressDialog* box) {
                if (typist.state() != QProcess::NotRunning ||
                    QGuiApplication::focusWindow() != box->windowHandle())
                    return;
                poll.stop();
                boxSeen = true;
                QString script = QStringLiteral("xdotool type --delay 100 '%1'").arg(after);
                if (!last.isEmpty())
                    script += QStringLiteral(" && xdotool key %1").arg(last);
                typist.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
                typist.waitForFinished(30000);
            });
            poll.start();
            QTRY_VERIFY_WITH_TIMEOUT(!poll.isActive(), 30000);
            QVERIFY(boxSeen);
        };

        // The first lookup waits until the typist is done; every later one is answered at once.
        search.server.QueueResponse(CannedResponse::Ok(MisError, "application/xml").Held());
        QTimer release;
        ReleaseHeldOnceABoxStands(release, search.server,
                                  [&] { return typist.state() == QProcess::NotRunning; });
        typeInTwo(QStringLiteral("vtug-1"), QStringLiteral("0-b|ab-5 dz-5"), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!release.isActive(), 30000);
        QTRY_COMPARE(edit->text(), QStringLiteral("VTUG-10-B|AB-5 DZ-5"));
        // The service is asked once more, for the text the keys end in, not once for each key.
        QTRY_COMPARE(search.server.RequestCount(), 2);
        QTest::qWait(500);
        QCOMPARE(search.server.RequestCount(), 2);
        QCOMPARE(search.LastMisCodes(), QStringLiteral("VTUG-10-B|AB-5 DZ-5"));
        QVERIFY(search.errors.isEmpty());

        // A service that never answers: Escape typed into its box ends the wait, and the keys
        // typed before it are the field's.
        search.server.SetResponse(CannedResponse::Never());
        edit->clear();
        search.form->activateWindow(); // the keyboard went with the first box
        QTRY_VERIFY(QGuiApplication::focusWindow());
        typeInTwo(QStringLiteral("vtug-"), QStringLiteral("20-b|ab"), QStringLiteral("Escape"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTRY_COMPARE(edit->text(), QStringLiteral("VTUG-20-B|AB"));
        QVERIFY(search.errors.isEmpty());

        // An order id searched on Return whose service fails late: the message telling the
        // failure takes its own keys (Return closes it), and the keys typed on while the service
        // held the window reach the field after it.
        SetErrorSink({});
        search.server.SetResponse(CannedResponse::Status(500, "Internal Server Error").After(3000));
        edit->clear();
        search.form->activateWindow();
        QTRY_VERIFY(QGuiApplication::focusWindow());
        QString textUnderMessage;
        QTimer messagePoll;
        messagePoll.setInterval(50);
        QObject::connect(&messagePoll, &QTimer::timeout, [&] {
            auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!message || !message->isVisible() ||
                QGuiApplication::focusWindow() != message->windowHandle())
                return;
            messagePoll.stop();
            textUnderMessage = edit->text();
            QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
        });
        messagePoll.start();
        typist.start(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("xdotool type --delay 100 c9081-5 && xdotool key Return && "
                                                  "xdotool type --delay 50 xyz")});
        QVERIFY(typist.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!messagePoll.isActive(), 30000);
        QCOMPARE(textUnderMessage, QStringLiteral("C9081-5"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTRY_COMPARE(edit->text(), QStringLiteral("C9081-5XYZ"));
    }

    // On an X server: keys typed in the moment the wait box shows, before it has the keyboard
    // (the window system still sends them to the window the box blocks), reach the search field
    // after the wait, in the order typed, behind the keys typed before.
    void keysTypedAsTheWaitBoxShows() {
        if (QGuiApplication::platformName() != u"xcb" || !HaveTool(QStringLiteral("xdotool")))
            QSKIP("needs an X server (run under Xvfb) and xdotool");
        SearchForm search;
        QVERIFY(search.Start());
        const InstalledWaitBox waitBox;
        QLineEdit* edit = search.EmptiedFieldWithTheKeyboard();
        QVERIFY(edit);

        // The user types on through the X server as the box shows (before it is mapped, so the
        // keys go to the window that has the keyboard).
        struct TypistAtShow : QObject {
            bool typed = false;
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (event->type() == QEvent::Show && !typed && watched->objectName() == u"ExchangeWaitBox") {
                    typed = true;
                    QProcess::execute(QStringLiteral("xdotool"),
                                      {QStringLiteral("type"), QStringLiteral("--delay"),
                                       QStringLiteral("20"), QStringLiteral("0-b|ab-5")});
                }
                return false;
            }
        } typist;
        qApp->installEventFilter(&typist);
        const auto removeTypist = qScopeGuard([&] { qApp->removeEventFilter(&typist); });
        // The first lookup waits until the keys are typed; every later one is answered at once.
        search.server.QueueResponse(CannedResponse::Ok(MisError, "application/xml").Held());
        QTimer release;
        ReleaseHeldOnceABoxStands(release, search.server, [&] { return typist.typed; });
        QTest::keyClicks(edit, QStringLiteral("vtug-1"));
        QTRY_VERIFY_WITH_TIMEOUT(!release.isActive(), 30000);
        QVERIFY(typist.typed);
        QTRY_COMPARE(edit->text(), QStringLiteral("VTUG-10-B|AB-5"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(search.errors.isEmpty());
    }

    void anOrderIdWaitsForReturn() {
        SearchForm search;
        QVERIFY(search.Start());
        TMainForm& form = *search.form;
        form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->clear();
        QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("EditID1")), QStringLiteral("c9081-5"));
        QVERIFY(form.OrderIdPending());
        QCOMPARE(search.server.RequestCount(), 0);
        search.server.QueueResponse(CannedResponse::Ok(
            R"({"STATUS":"TRUE","ITEMSXML":"<Items><Item_Kavlo><MatNo>100003</MatNo></Item_Kavlo></Items>"})"));
        QTest::keyClick(form.findChild<QLineEdit*>(QStringLiteral("EditID1")), Qt::Key_Return);
        QCOMPARE(search.server.RequestCount(), 1);
        QCOMPARE(search.server.LastRequest().path, QByteArray("/products/config/orderid/v2/XML4OID"));
        QCOMPARE(search.orderIdButton.last(), QStringLiteral("C9081-5"));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(), QStringLiteral("100003"));
    }

    void showHitFillsTheFields() {
        SearchForm search;
        QVERIFY(search.Start());
        TMainForm& form = *search.form;
        for (const auto& row : form.State().Products.Rows())
            row->Visible = false;
        form.State().ListModel.ApplyVisibility();
        const int details = search.detailsShown;
        QVERIFY(form.SearchProduct(QStringLiteral("ALPH-10-250-A"), true, false));
        QCOMPARE(search.Focused(), QStringLiteral("100002"));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(),
                 QStringLiteral("ALPH-10-250-A"));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("Edit_X"))->text(), QStringLiteral("250"));
        QCOMPARE(search.detailsShown, details + 1);
        QCOMPARE(form.State().ListModel.VisibleCount(), 8);
        // Nothing found, ident codes kept: no row stays focused.
        QVERIFY(!form.SearchProduct(QStringLiteral("NOSUCH-1"), true, true));
        QCOMPARE(search.Focused(), QStringLiteral("none"));
    }

    void fieldKeys() {
        SearchForm search;
        QVERIFY(search.Start());
        TMainForm& form = *search.form;
        form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->setFocus();
        form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->setText(QStringLiteral("abc"));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(),
                 QStringLiteral("ABC")); // upper case, whoever writes
        QTest::keyClick(form.findChild<QLineEdit*>(QStringLiteral("EditID1")), Qt::Key_Escape);
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->selectedText(),
                 QStringLiteral("ABC"));
        QTest::keyClick(form.findChild<QLineEdit*>(QStringLiteral("EditID1")), Qt::Key_Down);
        QCOMPARE(form.focusWidget(),
                 static_cast<QWidget*>(form.findChild<TProductListView*>(QStringLiteral("ProductList"))));
    }

    void lastProductAtStartAndClose() {
        {
            SearchForm search([](SettingsStore& store) {
                store.WriteString(QStringLiteral("LastPartNo"), QStringLiteral("300006"));
                store.WriteString(QStringLiteral("LastID1"), QStringLiteral("DELT-20-100"));
                store.WriteString(QStringLiteral("LastX"), QStringLiteral("5"));
            });
            QVERIFY(search.Start());
            QCOMPARE(search.Focused(), QStringLiteral("300006"));
            QCOMPARE(search.form->findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(),
                     QStringLiteral("DELT-20-100"));
            QCOMPARE(search.form->findChild<QLineEdit*>(QStringLiteral("Edit_X"))->text(),
                     QStringLiteral("5"));
            // The field has the focus with its text selected, so typing starts a new text;
            // here the typing goes on after the restored text.
            QCOMPARE(search.form->focusWidget(),
                     search.form->findChild<QLineEdit*>(QStringLiteral("EditID1")));
            search.form->findChild<QLineEdit*>(QStringLiteral("EditID1"))->end(false);
            QTest::keyClicks(search.form->findChild<QLineEdit*>(QStringLiteral("EditID1")),
                             QStringLiteral("X")); // nothing is DELT-20-100X
            QTest::keyClick(search.form->findChild<QLineEdit*>(QStringLiteral("EditID1")), Qt::Key_Backspace);
            QCOMPARE(search.Focused(), QStringLiteral("300006"));
            search.form->close();
            SettingsStore store(search.system.SettingsFilePath());
            QCOMPARE(store.ReadString(QStringLiteral("LastPartNo")), QStringLiteral("300006"));
            QCOMPARE(store.ReadString(QStringLiteral("LastID1")), QStringLiteral("DELT-20-100"));
        }
        // A stored part number that is missing (and only the beginning of one) selects nothing.
        SearchForm missing([](SettingsStore& store) {
            store.WriteString(QStringLiteral("LastPartNo"), QStringLiteral("10000"));
        });
        QVERIFY(missing.Start());
        QCOMPARE(missing.Focused(), QStringLiteral("none"));
        QCOMPARE(missing.form->findChild<QLineEdit*>(QStringLiteral("EditID1"))->text(),
                 QStringLiteral("TRXL-GF-10-10-P-A"));
    }
};

QTEST_MAIN(TestSearchField)
#include "tst_search_field.moc"
