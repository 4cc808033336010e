// The dealer edition in the main window: its marks, what it hides and renames, the dealer link
// through the picture and the search button; and the standard edition, where none of it shows.
#include "core/settings/dealer_edition.h"
#include "gui/controls/popup_menu.h"
#include "gui/details/copy_commands.h"
#include "gui/details/export_form_multi.h"
#include "gui/main/new_version_dialog.h"
#include "gui/main/splash.h"
#include "gui/settings/settings_dialog.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/recording_launcher.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace zembrix;
using namespace zembrix::test;

namespace {

TDealerEdition TestDealer() {
    TDealerEdition dealer;
    dealer.Name = QStringLiteral("Muster Technik");
    dealer.LinkTemplate = QStringLiteral("https://dealer.example/?p=%1&x=%2&t=%3");
    dealer.DownloadLink = QStringLiteral("https://dealer.example/download");
    dealer.PictureHint = QStringLiteral("Your dealer");
    dealer.Key = 4711;
    dealer.CrossReferenceTool = true;
    dealer.Picture = QImage(20, 10, QImage::Format_RGB32);
    dealer.Picture.fill(Qt::red);
    return dealer;
}

// A main window with a recording launcher, branded for the test dealer or not.
struct DealerWindow {
    RecordingLauncher* launcher = nullptr;
    StartedMainForm started;
    explicit DealerWindow(bool dealer)
        : started({}, [this, dealer](TMainForm& form) {
              launcher = new RecordingLauncher;
              form.State().Launch.reset(launcher);
              if (dealer)
                  form.SetDealerEdition(TestDealer());
          }) {}
    TMainForm& Form() const { return *started.form; }
    QString Url(const QString& call) const { return call.mid(call.indexOf(QStringLiteral("http"))); }
    // A click on the search button the search field shows at its right end; false when the
    // field shows none.
    bool ClickSearchButton() const {
        for (QObject* object : started.Find<QAction>(QStringLiteral("RightButton"))->associatedObjects())
            if (auto* button = qobject_cast<QToolButton*>(object); button && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        return false;
    }
};

} // namespace

class TestDealerEditionWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void standardEditionShowsNothing() {
        DealerWindow w(false);
        QVERIFY(w.started.Start());
        QVERIFY(w.started.Find("ImageDealer")->isHidden());
        QVERIFY(w.started.Find<QLabel>("Label_Dealer")->text().isEmpty());
        QVERIFY(!w.Form().UpdateDealerLink());
        QVERIFY(w.launcher->calls.isEmpty());
        QCOMPARE(w.Form().DealerKey(), quint16(0));
        // The search button opens the product page only.
        QVERIFY(w.Form().SearchProduct(QStringLiteral("100001"), true, false));
        QVERIFY(w.ClickSearchButton());
        QCOMPARE(w.launcher->calls.size(), 1);
        QVERIFY(!w.launcher->calls[0].contains("dealer.example"));
        QCOMPARE(w.Url(w.launcher->calls[0]), w.Form().State().Details.Links.LabelSearch.Link);
        // The splash of this build names no dealer.
        TSplashScreen splash;
        QVERIFY(splash.LabelTest->text().isEmpty());
    }

    void dealerEditionMarksAndHides() {
        DealerWindow w(true);
        QVERIFY(w.started.Start());
        TMainForm& form = w.Form();
        auto* image = w.started.Find<QLabel>("ImageDealer");
        QVERIFY(!image->isHidden());
        QCOMPARE(image->toolTip(), QStringLiteral("Your dealer"));
        QCOMPARE(image->pixmap().size(), QSize(20, 10));
        auto* label = w.started.Find<QLabel>("Label_Dealer");
        QCOMPARE(label->text(), QStringLiteral(" Muster Technik"));
        QVERIFY(label->isHidden());
        // The encryption menu a Ctrl+right click on the dealer picture opens names the dealer.
        const QMap<QString, QString> encrypt = ShownItemsOfOpenedMenu([image] {
            QTest::mouseClick(image, Qt::RightButton, Qt::ControlModifier, image->rect().center());
        });
        QCOMPARE(encrypt.value(QStringLiteral("MenuEncodeTXT")),
                 QStringLiteral("Encrypt TXT file for customers of Muster Technik"));
        QCOMPARE(form.DealerKey(), quint16(4711));
        // The customer files are read with the dealer's key.
        QVERIFY(form.State().Customer.Codes.DealerEdition);
        QCOMPARE(form.State().Customer.Codes.DealerKey, quint16(4711));
        // The basket only for its one language; the multi-export's basket box hidden.
        auto* language = w.started.Find<QComboBox>("LanguageCB");
        QVERIFY(language->currentIndex() != 25);
        QVERIFY(w.started.Find("BtnAdd2Basket")->isHidden());
        // A later language switch keeps it hidden: the dealer picture is shown.
        QVERIFY(ChooseInComboList(language, language->currentIndex()));
        QVERIFY(w.started.Find("BtnAdd2Basket")->isHidden());
        QVERIFY(form.CopyCommands().ExportForm().findChild<QWidget*>("CB_Add2Basket")->isHidden());
        // The dealer's download page, and never a self-update.
        QCOMPARE(form.NewVersionDialog()->DownloadLink, QStringLiteral("https://dealer.example/download"));
        form.State().Installation.Services.SelfUpdate = QStringLiteral("https://127.0.0.1:9/zembrix");
        form.Settings()->OnlineVersion = QStringLiteral("2999.01");
        form.WMUserNewVersion();
        QVERIFY(form.NewVersionDialog()->isVisible());
        QVERIFY(!form.NewVersionDialog()->findChild<QWidget*>("BtnAutoUpdate")->isVisible());
        QVERIFY(form.NewVersionDialog()->ManualStepsShown());
    }

    void dealerLinkThroughPictureAndSearch() {
        DealerWindow w(true);
        QVERIFY(w.started.Start());
        TMainForm& form = w.Form();
        QVERIFY(form.SearchProduct(QStringLiteral("100001"), true, false));
        DetailPanelState& details = form.State().Details;
        QVERIFY(!details.Ident.XLengthVisible);
        const QString type = details.LabelTypeCode;
        QVERIFY(!type.isEmpty());
        // The search button opens the dealer's page only: "%2" stays while the stroke is hidden.
        QVERIFY(w.ClickSearchButton());
        QCOMPARE(w.launcher->calls.size(), 1);
        QCOMPARE(w.Url(w.launcher->calls[0]),
                 "https://dealer.example/?p=100001&x=%2&t=" + QString::fromLatin1(QUrl::toPercentEncoding(type)));
        // A type code holding "%3" (or "%2") is not scanned again.
        details.LabelTypeCode = QStringLiteral("X%3%2");
        QVERIFY(form.UpdateDealerLink());
        QCOMPARE(w.Url(w.launcher->calls.value(1)), QStringLiteral("https://dealer.example/?p=100001&x=%2&t=X%253%252"));

        // Ctrl with the right button pops up the scrambling menu at the picture, opening nothing.
        auto* image = w.started.Find<QLabel>("ImageDealer");
        QTest::mousePress(image, Qt::RightButton, Qt::ControlModifier);
        QTRY_VERIFY(form.PopupMenuEncrypt()->isVisible());
        form.PopupMenuEncrypt()->close();
        QCOMPARE(w.launcher->calls.size(), 2);
        // Any other press opens the dealer link.
        QTest::mousePress(image, Qt::RightButton);
        QTest::mousePress(image, Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(w.launcher->calls.size(), 4);
        QVERIFY(w.launcher->calls[3].contains("dealer.example"));
    }
};

QTEST_MAIN(TestDealerEditionWindow)
#include "tst_dealer_edition_window.moc"
