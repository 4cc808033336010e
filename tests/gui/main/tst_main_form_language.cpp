#include "core/base/program_error.h"
#include "core/base/program_version.h"
#include "core/catalogue/result_list_model.h"
#include "core/platform/directory_lookup.h"
#include "core/base/program_error.h"
#include "core/base/program_version.h"
#include "gui/controls/error_report.h"
#include "core/settings/settings_store.h"
#include "gui/main/main_captions_view.h"
#include "gui/main/main_form.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/resultlist/result_list_view.h"
#include "gui/tree/product_tree_view.h"
#include "support/fixture_catalogue.h"
#include "support/test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace zembrix;

namespace {

class FailingDirectory final : public DirectoryLookup {
public:
    std::optional<QString> CurrentUserCountry() const override {
        throw EProgramError(QStringLiteral("The directory server cannot be reached."));
    }
};


bool Activate(TMainForm& form) {
    QSignalSpy ended(&form, &TMainForm::FirstActivationEnded);
    form.show();
    return ended.wait(5000) && ended.first().first().toBool();
}

// Controls of the kinds the captions reach: buttons, labels, edit fields, menu items, the
// result list's headers, and a dialog registered by its form name.
struct ExtraControls {
    QDialog* settings = nullptr;
    explicit ExtraControls(TMainForm& form) {
        auto* panel = form.findChild<QWidget*>(QStringLiteral("ClientPanel"));
        for (const char* name : {"BtnDocumentation", "BtnCAD", "BtnCADCompare", "BtnAdd2Basket",
                                 "BtnAdd2BasketMulti", "ButtonClose", "ButtonGetLocalPIC"}) {
            auto* button = new QPushButton(panel);
            button->setObjectName(QLatin1String(name));
        }
        for (const char* name : {"LabelSearchFor", "LabelPhoto", "LabelStar3"}) {
            auto* label = new QLabel(panel);
            label->setObjectName(QLatin1String(name));
        }
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QStringLiteral("EditID1"));
        auto* menu = new QMenu(&form);
        menu->setObjectName(QStringLiteral("PopupCopy"));
        for (const char* name : {"CB_PartNo", "CB_TypePartNoDesignation", "F5", "CopyLinkPhoto", "RET_PDM"})
            menu->addAction(QString())->setObjectName(QLatin1String(name));
        auto* list = new QTreeView(panel);
        list->setObjectName(QStringLiteral("ProductList"));
        list->setModel(new QStandardItemModel(0, 15, list));
        settings = new QDialog(&form);
        settings->setObjectName(QStringLiteral("TSettings"));
        auto* group = new QGroupBox(settings);
        group->setObjectName(QStringLiteral("GroupBox_ShopLink"));
        auto* check = new QCheckBox(settings);
        check->setObjectName(QStringLiteral("CheckBoxStayOnTop"));
        form.RegisterCaptionForm(QStringLiteral("TSettings"), settings);
    }
};

// Every caption whose control exists is shown there; returns the number checked.
int CheckShownCaptions(TMainForm& form) {
    int checked = 0;
    const MainCaptions& captions = form.State().Language.Captions;
    for (const CaptionRow& row : MainCaptionTable()) {
        if (row.Role == TextRole::Carrier || row.Role == TextRole::Field || row.Role == TextRole::HelpKeyword)
            continue;
        const QString key = TextKey(row.Target, row.Role);
        if (!captions.Texts().contains(key))
            continue;
        QObject* object = FindCaptionTarget(&form, form.CaptionFormsRegistered(), row.Target);
        if (!object)
            continue;
        const bool column = row.Target.startsWith(QLatin1String("ProductList.Column"));
        const QString shown =
            ShownText(object, row.Role,
                      column ? row.Target.mid(QStringLiteral("ProductList.Column").size()).toInt() : -1);
        if (shown != captions.Texts().value(key)) {
            qWarning() << key << "shows" << shown << "instead of" << captions.Texts().value(key);
            return -1;
        }
        ++checked;
    }
    return checked;
}

QHash<QString, QString> ShownTexts(TMainForm& form) {
    QHash<QString, QString> shown;
    for (const CaptionRow& row : MainCaptionTable())
        if (QObject* object = FindCaptionTarget(&form, form.CaptionFormsRegistered(), row.Target))
            shown.insert(TextKey(row.Target, row.Role), ShownText(object, row.Role));
    return shown;
}

void Switch(TMainForm& form, int language) {
    form.findChild<QComboBox*>(QStringLiteral("LanguageCB"))->setCurrentIndex(language);
    form.LanguageCB_Change();
}

} // namespace

class TestMainFormLanguage : public QObject {
    Q_OBJECT
    QStringList errors;

private Q_SLOTS:
    void init() {
        errors.clear();
        SetErrorSink([this](QWidget*, const QString& message) { errors << message; });
    }
    void cleanup() { SetErrorSink({}); }

    void startsInTheUsersLanguage() {
        test::FakeSystemInfo system;
        system.localeName = QStringLiteral("de_DE.UTF-8");
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        form.FormCreate();
        QVERIFY(form.CreationFinished());
        QCOMPARE(form.findChild<QComboBox*>(QStringLiteral("LanguageCB"))->count(), 67);
        QCOMPARE(form.findChild<QComboBox*>(QStringLiteral("LanguageCB"))->itemText(10), QStringLiteral("EN – English GB"));
        QCOMPARE(form.LanguageIndex(), 4);
        QCOMPARE(form.State().ProgramStrings.StringsPerLanguage(), 265);
        QCOMPARE(form.ProgramString(13), QStringLiteral("Suchen"));
        QCOMPARE(form.findChild<QComboBox*>(QStringLiteral("LanguageCB"))->toolTip(), QStringLiteral("Spracheinstellungen"));
        QCOMPARE(form.State().WindowsLanguageText, QStringLiteral("DEU"));
        QCOMPARE(form.State().DefaultProductRange, 3);
        QCOMPARE(form.State().Language.Fields.RegionIndex, 3);
        QCOMPARE(form.State().CampaignInfo.Id, CampaignIdOf(4));
        QCOMPARE(form.State().Language.Fields.LangPath, QStringLiteral("de/de"));
        QCOMPARE(form.State().UserAgentText, QStringLiteral("Zembrix") + GetFileVersionText().chopped(2) +
                                           QStringLiteral("[DEU];") + form.State().InstallationId);
        QVERIFY(errors.isEmpty());

        // The campaign stays with the start language.
        Switch(form, 28);
        QCOMPARE(form.ProgramString(13), QStringLiteral("Rechercher"));
        QCOMPARE(form.State().CampaignInfo.Id, CampaignIdOf(4));
        QCOMPARE(form.State().Language.Fields.RegionIndex, 0);

        form.findChild<QComboBox*>(QStringLiteral("LanguageCB"))->setCurrentIndex(-1);
        QCOMPARE(form.ProgramString(13), QString());
    }

    // The id is made once and written at once; a later start keeps it.
    void installationIdKept() {
        test::FakeSystemInfo system;
        QString id;
        {
            TMainForm form(system);
            form.SetCatalogueFolder(test::FixtureCatalogueFolder());
            form.FormCreate();
            id = form.State().InstallationId;
            QCOMPARE(id.size(), 8);
        }
        TMainForm again(system);
        again.SetCatalogueFolder(test::FixtureCatalogueFolder());
        again.FormCreate();
        QCOMPARE(again.State().InstallationId, id);
        QVERIFY(again.State().UserAgentText.endsWith(QStringLiteral("];") + id));
    }

    void captionsOnTheControls() {
        test::FakeSystemInfo system;
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        ExtraControls extra(form);
        form.FormCreate();
        for (int language : {10, 4, 61, 26}) {
            Switch(form, language);
            QVERIFY(errors.isEmpty());
            const int checked = CheckShownCaptions(form);
            QVERIFY2(checked >= 25, qPrintable(QString::number(checked)));
        }
        Switch(form, 4);
        QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("BtnDocumentation"))->text(),
                 QStringLiteral("Dokumentation"));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditID1"))->placeholderText(),
                 QStringLiteral("Suchen"));
        QCOMPARE(form.findChild<QAction*>(QStringLiteral("F5"))->text(),
                 QStringLiteral("Aktion bei Funktionstaste F5"));
        QCOMPARE(form.findChild<QTreeView*>(QStringLiteral("ProductList"))
                     ->model()
                     ->headerData(2, Qt::Horizontal)
                     .toString(),
                 QStringLiteral("Teile-Nr."));
        QCOMPARE(extra.settings->findChild<QCheckBox*>(QStringLiteral("CheckBoxStayOnTop"))->text(),
                 QStringLiteral("Fenster immer im Vordergrund"));
        QCOMPARE(form.findChild<QComboBox*>(QStringLiteral("LanguageCB"))->toolTip(), QStringLiteral("Spracheinstellungen"));
        auto* getPictures = form.findChild<QPushButton*>(QStringLiteral("ButtonGetLocalPIC"));
        QCOMPARE(getPictures->minimumWidth(),
                 getPictures->fontMetrics().horizontalAdvance(getPictures->text()) + 100);
    }

    // Right-to-left languages mirror the window and hide the basket buttons.
    void writingDirection() {
        test::FakeSystemInfo system;
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        ExtraControls extra(form);
        form.FormCreate();
        auto* basket = form.findChild<QPushButton*>(QStringLiteral("BtnAdd2Basket"));
        auto* multi = form.findChild<QPushButton*>(QStringLiteral("BtnAdd2BasketMulti"));
        for (int language : {26, 35}) {
            Switch(form, language);
            QCOMPARE(form.layoutDirection(), Qt::RightToLeft);
            QVERIFY(basket->isHidden() && multi->isHidden());
            QVERIFY(!form.State().Language.Fields.LeftToRight);
        }
        Switch(form, 10);
        QCOMPARE(form.layoutDirection(), Qt::LeftToRight);
        QVERIFY(!basket->isHidden() && !multi->isHidden());
        // The dealer image hides the basket in every direction.
        auto* dealer = new QLabel(form.findChild<QWidget*>(QStringLiteral("ClientPanel")));
        dealer->setObjectName(QStringLiteral("ImageDealer"));
        Switch(form, 10);
        QVERIFY(basket->isHidden());
    }

    void switchingTwiceGivesTheSameCaptions_data() {
        QTest::addColumn<QString>("domain");
        QTest::newRow("internal user") << QStringLiteral("KAVLO");
        QTest::newRow("external user") << QStringLiteral("CORP");
    }
    void switchingTwiceGivesTheSameCaptions() {
        QFETCH(QString, domain);
        test::FakeSystemInfo system;
        system.environment.insert(QStringLiteral("USERDOMAIN"), domain);
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        ExtraControls extra(form);
        form.FormCreate();
        Switch(form, 4);
        const QHash<QString, QString> texts = form.State().Language.Captions.Texts();
        const QHash<QString, QString> shown = ShownTexts(form);
        Switch(form, 4);
        QCOMPARE(form.State().Language.Captions.Texts(), texts);
        QCOMPARE(ShownTexts(form), shown);
        Switch(form, 28);
        Switch(form, 4);
        QCOMPARE(form.State().Language.Captions.Texts(), texts);
        QCOMPARE(ShownTexts(form), shown);
        // The shop-link title is the new language's, for both kinds of user.
        QCOMPARE(extra.settings->findChild<QGroupBox*>(QStringLiteral("GroupBox_ShopLink"))->title(),
                 form.ProgramString(domain == QLatin1String("KAVLO") ? 73 : 74));
    }

    // The language switch relabels every catalogue row and every phased-out row of the result
    // list in one batch; nothing is relabelled while the window is being created.
    void designationsFollowTheLanguage() {
        test::FakeSystemInfo system;
        {
            SettingsStore seed(system.SettingsFilePath());
            seed.WriteBool(QStringLiteral("OutDatedProducts"), true);
            seed.WriteInteger(QStringLiteral("ProductRange"), 2);
            QVERIFY(seed.Save());
        }
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        form.FormCreate();
        QVERIFY(Activate(form));
        const auto designation = [&form](const char* partNo) {
            return form.State().Products.FindProductByPartNo(QString::fromLatin1(partNo))->Designation;
        };
        Switch(form, 10); // English (United States)
        QCOMPARE(designation("100001"), QStringLiteral("Standard cylinder"));
        QCOMPARE(designation("900001"), QStringLiteral("Solenoid valve"));
        Switch(form, 5); // German (Austria)
        QCOMPARE(form.State().CatalogueInputs().DesignationBlock, 4);
        QCOMPARE(designation("100001"), QStringLiteral("Normzylinder"));
        QCOMPARE(designation("900001"), QStringLiteral("Valve terminal")); // translated once only
        QCOMPARE(designation("900003"), QStringLiteral("Schlauch"));
        QCOMPARE(designation("900002"), QStringLiteral("Cylinder \u00D8 40, earlier series"));
        const QModelIndex first = form.State().ListModel.index(0, 3);
        QCOMPARE(first.data().toString(), form.State().ListModel.Node(first)->Data.Designation);
        Switch(form, 10);
        QCOMPARE(designation("900001"), QStringLiteral("Solenoid valve"));
    }

    // A failing step of the switch is reported, and the hourglass goes away.
    void cursorRestoredOnError() {
        test::FakeSystemInfo system;
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        form.FormCreate();
        form.LanguageHooks().ShowProductDetails = [](bool) {
            throw EProgramError(QStringLiteral("details failed"));
        };
        Switch(form, 4);
        QCOMPARE(errors, QStringList{QStringLiteral("details failed")});
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The directory failing and a broken quick-start picture cost nothing else.
    void firstActivationSurvivesFailures() {
        test::FakeSystemInfo system;
        system.environment.insert(QStringLiteral("USERDOMAIN"), QStringLiteral("KAVLO"));
        system.environment.insert(QStringLiteral("COMPUTERNAME"), QStringLiteral("W00-4711"));
        QVERIFY(test::WriteFile(system.programFolder + QStringLiteral("AdditionalSettings.txt"),
                  "[Settings]\nQuickStart1=broken\nQuickStart2=tool\nQuickStart2Description="
                  "Tool\nCloseOnStart2=0\n"));
        QVERIFY(test::WriteFile(system.programFolder + QStringLiteral("QuickStart1.bmp"), "BM not a picture"));
        QVERIFY(QImage(8, 8, QImage::Format_RGB32)
                    .save(system.programFolder + QStringLiteral("QuickStart2.bmp"), "BMP"));
        auto* country = new QLineEdit;
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        country->setParent(form.findChild<QWidget*>(QStringLiteral("ClientPanel")));
        country->setObjectName(QStringLiteral("EditCountry"));
        form.SetDirectoryLookup(std::make_unique<FailingDirectory>());
        int started = 0;
        form.Hooks().QuickStartClicked = [&started](int number) { started = number; };
        form.FormCreate();
        QVERIFY(form.CreationFinished());
        QVERIFY(Activate(form));
        QVERIFY(errors.isEmpty());
        QVERIFY(!form.ProgramString(13).isEmpty());
        QVERIFY(!form.State().InstallationId.isEmpty());
        QCOMPARE(form.LanguageIndex(), 17); // en_US
        QVERIFY(form.State().IsInternalUser());
        QCOMPARE(form.State().InternalUser.Country, QStringLiteral("00"));
        QCOMPARE(country->text(), QStringLiteral("00"));
        QVERIFY(!form.State().InternalUser.Problem.isEmpty());
        QCOMPARE(form.State().QuickStartButtons.size(), 1);
        QToolButton* button = form.findChild<QToolButton*>(QStringLiteral("SpeedButtonAdd%1").arg(2));
        QVERIFY(button->isVisible());
        QVERIFY(!form.findChild<QToolButton*>(QStringLiteral("SpeedButtonAdd%1").arg(1))->isVisible());
        QCOMPARE(button->toolTip(), QStringLiteral("Tool"));
        QCOMPARE(button->property("CloseOnStart").toBool(), false);
        button->click();
        QCOMPARE(started, 2);
        form.close();
    }

    void commandLineAndInternalMenus() {
        test::FakeSystemInfo system;
        system.environment.insert(QStringLiteral("USERDOMAIN"), QStringLiteral("KAVLO"));
        system.arguments = {QStringLiteral("-s"), QStringLiteral("/N"), QStringLiteral("/3")};
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        auto* sap = new QAction(&form);
        sap->setObjectName(QStringLiteral("CopyIDforSAP"));
        form.FormCreate();
        QVERIFY(!form.State().IsInternalUser());
        QVERIFY(!sap->isVisible());
        QVERIFY(form.State().FeedbackAlternateImage);
        QVERIFY(form.State().Identity.Switches.NoAdditionalInformation);
        QVERIFY(form.State().Identity.Switches.SkipAdditionalInformation[2]);
        QCOMPARE(form.State().Identity.DomainCode, DomainCodeFromName(u"KAVLO"));

        system.arguments.clear();
        TMainForm internal(system);
        internal.SetCatalogueFolder(test::FixtureCatalogueFolder());
        auto* sapInternal = new QAction(&internal);
        sapInternal->setObjectName(QStringLiteral("CopyIDforSAP"));
        sapInternal->setVisible(false);
        internal.FormCreate();
        QVERIFY(internal.State().IsInternalUser());
        QVERIFY(sapInternal->isVisible());
        QVERIFY(!internal.State().FeedbackAlternateImage);
    }

    void servicesFromTheInstallationFile() {
        test::FakeSystemInfo system;
        QVERIFY(test::WriteFile(
            system.programFolder + QStringLiteral("AdditionalSettings.txt"),
            "[Services]\nWebSite=http://127.0.0.1:8080\nApiKey=staging-key\nFileServer=not an address\n"));
        system.localeName = QStringLiteral("zh_CN");
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        form.FormCreate();
        QCOMPARE(form.State().Services().ApiKey, QStringLiteral("staging-key"));
        QCOMPARE(form.State().Language.Fields.WebBase, QStringLiteral("http://127.0.0.1:8080/"));
        QCOMPARE(form.State().Services().FileServer, DefaultServiceConfig().FileServer);
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].contains(QLatin1String("FileServer")));
    }

    // The picture archive is read from its verified copy in the application-data folder.
    void pictureArchiveCopy() {
        if (!test::HaveTool(QStringLiteral("zip")))
            QSKIP("zip is not installed");
        test::FakeSystemInfo system;
        QVERIFY(test::WriteFile(system.tempFolder + QStringLiteral("NodePool.txt"), "node 1\r\nnode 2\r\n"));
        const test::ToolResult zip = test::RunTool(
            QStringLiteral("zip"),
            {QStringLiteral("-q"), QStringLiteral("-P"), QStringLiteral("tarnok"),
             system.programFolder + QStringLiteral("202502.PIC"), QStringLiteral("NodePool.txt")},
            {}, system.tempFolder);
        QVERIFY(zip.ok);
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        form.FormCreate();
        QVERIFY(Activate(form));
        const QString copy = system.appDataFolder + QStringLiteral("Kavlo/Zembrix/202502.PIC");
        QVERIFY(QFile::exists(copy));
        QVERIFY(form.State().Archives.HasPicArchive);
        QCOMPARE(form.State().Archives.NodePoolTexts,
                 (QStringList{QStringLiteral("node 1"), QStringLiteral("node 2")}));
        form.close();
    }
};

QTEST_MAIN(TestMainFormLanguage)
#include "tst_main_form_language.moc"
