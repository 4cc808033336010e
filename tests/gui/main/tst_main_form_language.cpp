#include "core/base/program_error.h"
#include "core/base/program_version.h"
#include "core/catalogue/result_list_model.h"
#include "core/catalogue/result_list_rules.h"
#include "core/platform/directory_lookup.h"
#include "core/platform/stall_watch.h"
#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"
#include "gui/controls/combo_width.h"
#include "gui/controls/error_report.h"
#include "gui/controls/hint_timing.h"
#include "gui/controls/popup_menu.h"
#include "gui/main/main_captions_view.h"
#include "gui/main/main_form.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/resultlist/result_list_view.h"
#include "gui/tree/product_tree_view.h"
#include "support/drawable_texts.h"
#include "support/fixture_catalogue.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/test_http_server.h"
#include "support/test_ldap_server.h"
#include "support/test_support.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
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

// Every caption whose control exists is shown there; returns the number checked.
// Whether `shown` is `caption` but for symbols that `font` cannot draw, each shown as another.
bool StandsInForUndrawable(const QString& shown, const QString& caption, const QFont& font) {
    const auto a = shown.toUcs4(), b = caption.toUcs4();
    if (a.size() != b.size())
        return false;
    const auto character = [](char32_t c) { return QString::fromUcs4(&c, 1); };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && (test::Drawable(character(b[i]), font) || !test::Drawable(character(a[i]), font)))
            return false;
    return true;
}

int CheckShownCaptions(TMainForm& form) {
    int checked = 0;
    const MainCaptions& captions = form.State().Language.Captions;
    TNamedControls controls(&form, form.CaptionFormsRegistered());
    for (const CaptionRow& row : MainCaptionTable()) {
        if (row.Role == TextRole::Carrier || row.Role == TextRole::Field || row.Role == TextRole::HelpKeyword)
            continue;
        // The delivery-date items take the delivery-date button's caption, country included.
        if (row.Target == u"RET_ShippingDate" || row.Target == u"AT_ShippingDate")
            continue;
        const QString key = TextKey(row.Target, row.Role);
        if (!captions.Texts().contains(key))
            continue;
        int column = -1;
        QObject* object = controls.Resolve(row.Target, &column);
        if (!object)
            continue;
        const QString shown = ShownText(object, row.Role, column);
        if (shown != captions.Texts().value(key) &&
            !StandsInForUndrawable(shown, captions.Texts().value(key), QApplication::font("QMenu"))) {
            qWarning() << key << "shows" << shown << "instead of" << captions.Texts().value(key);
            return -1;
        }
        ++checked;
    }
    return checked;
}

QHash<QString, QString> ShownTexts(TMainForm& form) {
    QHash<QString, QString> shown;
    TNamedControls controls(&form, form.CaptionFormsRegistered());
    for (const CaptionRow& row : MainCaptionTable())
        if (QObject* object = controls.Resolve(row.Target))
            shown.insert(TextKey(row.Target, row.Role), ShownText(object, row.Role));
    return shown;
}

// The texts of the window's visible widgets (caption, placeholder, hint) and of the result
// list's visible column headers and their hints, by name.
QHash<QString, QString> VisibleTexts(TMainForm& form) {
    QHash<QString, QString> texts;
    const auto add = [&texts](const QString& key, const QString& text) {
        if (!text.isEmpty())
            texts.insert(key, text);
    };
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->objectName().isEmpty())
            continue;
        const QString name = widget->objectName();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(name + QStringLiteral(":text"), button->text());
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(name + QStringLiteral(":text"), label->text());
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            add(name + QStringLiteral(":placeholder"), edit->placeholderText());
        add(name + QStringLiteral(":hint"), widget->toolTip());
    }
    auto* list = form.findChild<QTreeView*>(QStringLiteral("ProductList"));
    for (int column = 0; column < list->model()->columnCount(); ++column) {
        if (list->isColumnHidden(column))
            continue;
        add(QStringLiteral("column%1:header").arg(column),
            list->model()->headerData(column, Qt::Horizontal).toString());
        add(QStringLiteral("column%1:hint").arg(column),
            list->model()->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString());
    }
    return texts;
}

// A text without a word: symbols, figures, a count, the zoom.
bool IsSymbol(const QString& text) {
    static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
    return !word.match(text).hasMatch();
}

// The header control `name` of the result list stands over the cells of `column`.
bool ControlOverColumn(const QTreeView& list, const char* name, int column) {
    auto* control = list.header()->findChild<QWidget*>(QLatin1String(name));
    const QRect cell = list.visualRect(list.model()->index(0, column));
    const int left = list.viewport()->mapToGlobal(cell.topLeft()).x();
    const int right = left + cell.width();
    const int centre = control->mapToGlobal(control->rect().center()).x();
    return left <= centre && centre <= right;
}

void Switch(TMainForm& form, int language) {
    form.findChild<QComboBox*>(QStringLiteral("LanguageCB"))->setCurrentIndex(language);
    // Most windows here are made but never shown, so no list opens: the handler its choice runs.
    form.LanguageCB_Change();
}

// The font files the process has mapped: each face the text drawing has loaded.
QSet<QString> MappedFontFiles() {
    QSet<QString> files;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return files;
    static const QRegularExpression fontFile(QStringLiteral("(/\\S+\\.(ttf|otf|ttc|pfb))$"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (const QRegularExpressionMatch match = fontFile.match(QString::fromUtf8(line.trimmed()));
            match.hasMatch())
            files.insert(match.captured(1));
    return files;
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

    // The pointer on the language box (where it may rest as the window comes up under it) loads
    // no font of another script: the names are measured only when the list opens, which is then
    // wide enough for every name. First of this suite, before any test draws those names.
    void pointerOnTheLanguageBoxLoadsNoOtherScript() {
        // The faces the system draws Korean and Thai with, as its font matcher names them.
        QStringList otherScripts;
        for (const char* language : {":lang=ko", ":lang=th"}) {
            QProcess match;
            match.start(QStringLiteral("fc-match"),
                        {QStringLiteral("-f"), QStringLiteral("%{file}"), QString::fromLatin1(language)});
            QVERIFY(match.waitForFinished(10000));
            otherScripts << QString::fromUtf8(match.readAllStandardOutput()).trimmed();
        }
        test::StartedMainForm started;
        QVERIFY(started.Start(QSize(1400, 900)));
        auto* box = started.Find<QComboBox>(QStringLiteral("LanguageCB"));
        QVERIFY(box->isVisible());
        QTest::mouseMove(box);
        QTest::mouseMove(box, box->rect().center() + QPoint(3, 0));
        QApplication::processEvents();
        QVERIFY(box->underMouse());
        for (const QString& face : otherScripts)
            QVERIFY2(!MappedFontFiles().contains(face), qPrintable(face));

        int widest = 0;
        for (int i = 0; i < box->count(); ++i)
            widest = qMax(widest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
        // The names of the list need those faces.
        for (const QString& face : otherScripts)
            QVERIFY2(MappedFontFiles().contains(face), qPrintable(face));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        QVERIFY2(list->width() >= widest + 13,
                 qPrintable(QStringLiteral("%1 < %2").arg(list->width()).arg(widest + 13)));
        box->hidePopup();
    }

    void startsInTheUsersLanguage() {
        test::FakeSystemInfo system;
        system.localeName = QStringLiteral("de_DE.UTF-8");
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        form.FormCreate();
        QVERIFY(form.CreationFinished());
        QCOMPARE(form.findChild<QComboBox*>(QStringLiteral("LanguageCB"))->count(), 67);
        QCOMPARE(form.findChild<QComboBox*>(QStringLiteral("LanguageCB"))->itemText(10),
                 QStringLiteral("EN – English GB"));
        QCOMPARE(form.LanguageIndex(), 4);
        QCOMPARE(form.State().ProgramStrings.StringsPerLanguage(), 265);
        QCOMPARE(form.ProgramString(13), QStringLiteral("Suchen"));
        QCOMPARE(form.findChild<QComboBox*>(QStringLiteral("LanguageCB"))->toolTip(),
                 QStringLiteral("Spracheinstellungen"));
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

    // Every caption whose control the window has is shown there, in every direction.
    void captionsOnTheControls() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        for (int language : {10, 4, 61, 26}) {
            Switch(form, language);
            QVERIFY(started.errors.isEmpty());
            const int checked = CheckShownCaptions(form);
            QVERIFY2(checked >= 10, qPrintable(QString::number(checked)));
        }
        Switch(form, 4);
        QCOMPARE(started.Find<QLineEdit>(QStringLiteral("EditID1"))->placeholderText(),
                 QStringLiteral("Suchen"));
        QCOMPARE(started.Find<QTreeView>(QStringLiteral("ProductList"))
                     ->model()
                     ->headerData(2, Qt::Horizontal)
                     .toString(),
                 QStringLiteral("Teile-Nr."));
        QCOMPARE(started.Find<QComboBox>(QStringLiteral("LanguageCB"))->toolTip(),
                 QStringLiteral("Spracheinstellungen"));
        // The Cancel button of the parts-list window's progress panel speaks the language too.
        auto* progress = form.PartListForm()->findChild<QWidget*>(QStringLiteral("PanelQuickAddInProgress"));
        QVERIFY(progress);
        QCOMPARE(progress->findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->text(),
                 QStringLiteral("Abbrechen"));
    }

    // With a customer number chosen, the delivery-date button and the items of the clipboard and
    // Return menus that name it show its sign before the number drawn, not as an empty box; the
    // caption keeps the sign.
    void deliveryDateSignIsDrawn() {
        test::StartedMainForm started(
            {}, {}, test::FixtureCatalogueFolder(), QStringLiteral("en_GB"),
            [](test::FakeSystemInfo& system) {
                // An internal user who is a price user of the catalogue,
                // with the customer numbers to choose from.
                system.environment.insert(QStringLiteral("USERDOMAIN"), QStringLiteral("KAVLO"));
                system.environment.insert(QStringLiteral("USERNAME"), QStringLiteral("demouser"));
                test::WriteFile(system.programFolder + QStringLiteral("Customers.txt"), "4711\r\n");
            });
        QVERIFY(started.Start());
        auto* custNo = started.Find<QComboBox>(QStringLiteral("CBCustNo"));
        QVERIFY(custNo && custNo->isVisible());
        QVERIFY(test::ChooseInComboList(custNo, 0));
        QTRY_COMPARE(started.State().Details.Captions.DeliveryDate,
                     QStringLiteral("Shipping date  \U0001F4B24711  "));
        auto* button = started.Find<QPushButton>(QStringLiteral("BtnDeliveryDate"));
        QVERIFY(button->text().contains(QStringLiteral("4711")));
        QCOMPARE(test::UndrawableTexts({{QStringLiteral("BtnDeliveryDate"), button->text()}}, button->font()),
                 QStringList());
        const QFont menuFont = QApplication::font("QMenu");
        const auto addTo = test::ShownItemsOfOpenedMenu(
            test::ArrowClick(started.Find<QToolButton>(QStringLiteral("BtnClipBrdMonitoring"))),
            {QStringLiteral("AT_Addto")});
        QVERIFY2(addTo.value(QStringLiteral("AT_ShippingDate")).contains(QStringLiteral("4711")),
                 qPrintable(addTo.value(QStringLiteral("AT_ShippingDate"))));
        QCOMPARE(test::UndrawableTexts(addTo, menuFont), QStringList());
        const auto onReturn = test::ShownItemsOfOpenedMenu(
            test::ArrowClick(started.Find<QToolButton>(QStringLiteral("ButtonActionOnReturn"))));
        QVERIFY(onReturn.value(QStringLiteral("RET_ShippingDate")).contains(QStringLiteral("4711")));
        QCOMPARE(test::UndrawableTexts(onReturn, menuFont), QStringList());
    }

    // The symbols that tell the items apart are drawn, not shown as empty boxes: in German the
    // photo and the line drawing are both "Foto", told apart by a square each, in the clipboard
    // and Return menus and in an F-key's caption; the history puts a square between two ident
    // codes.
    void menuSymbolsAreDrawn() {
        test::StartedMainForm started([](SettingsStore& store) {
            store.WriteString(QStringLiteral("HistPARTNO_0"), QStringLiteral("100001"));
            store.WriteString(QStringLiteral("HistID1_0"), QStringLiteral("ID-ONE"));
            store.WriteString(QStringLiteral("HistID2_0"), QStringLiteral("ID-TWO"));
            store.WriteString(QStringLiteral("HistTIMESTAMP_0"), QStringLiteral("09:00"));
        });
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        Switch(form, 4);
        auto* clipboard = started.Find<QToolButton>(QStringLiteral("BtnClipBrdMonitoring"));
        auto* onReturn = started.Find<QToolButton>(QStringLiteral("ButtonActionOnReturn"));
        auto* fkeys = started.Find<QToolButton>(QStringLiteral("ToolButton7"));
        const QFont menuFont = QApplication::font("QMenu");
        const auto copyItems = test::ShownItemsOfOpenedMenu(test::ArrowClick(clipboard),
                                                            {QStringLiteral("CB_Copybacktoclipboard")});
        QCOMPARE(copyItems.value(QStringLiteral("CB_Photo")).left(5), QStringLiteral("Foto "));
        QCOMPARE(test::UndrawableTexts(copyItems, menuFont), QStringList());
        const auto returnItems =
            test::ShownItemsOfOpenedMenu(test::ArrowClick(onReturn), {QStringLiteral("RET_CopyToClip")});
        QVERIFY(returnItems.contains(QStringLiteral("RET_Photo")));
        QCOMPARE(test::UndrawableTexts(returnItems, menuFont), QStringList());
        // F1 given the photo copy: its item in the F-key menu names the action.
        QVERIFY(test::ClickPathOfOpenedMenu(
            test::ArrowClick(fkeys),
            {QStringLiteral("F1"), QStringLiteral("FKeyCopy"), QStringLiteral("FKeyAction87")}));
        const auto keys = test::ShownItemsOfOpenedMenu(test::ArrowClick(fkeys));
        QVERIFY2(keys.value(QStringLiteral("F1")).contains(QStringLiteral("Foto")),
                 qPrintable(keys.value("F1")));
        QCOMPARE(test::UndrawableTexts(keys, menuFont), QStringList());
        // The history list.
        QTest::mouseClick(started.Find<QToolButton>(QStringLiteral("ButtonHistory")), Qt::LeftButton);
        TPopupForm* history = form.PopupMenuHistory()->ListWindow();
        QVERIFY(history);
        QMap<QString, QString> lines;
        for (int row = 0; row < history->List()->count(); ++row)
            lines.insert(QString::number(row), history->List()->item(row)->text());
        QVERIFY2(lines.value(QStringLiteral("0")).contains(QStringLiteral("ID-ONE")),
                 qPrintable(lines.value("0")));
        QCOMPARE(test::UndrawableTexts(lines, history->List()->font()), QStringList());
        history->close();
    }

    // The language box keeps its width; each name of the Latin, Greek and Cyrillic scripts
    // fits in it, and the list the user opens is wide enough for every name.
    void languageNamesShownWhole() {
        test::StartedMainForm started;
        QVERIFY(started.Start(QSize(1400, 900)));
        auto* box = started.Find<QComboBox>(QStringLiteral("LanguageCB"));
        QVERIFY(box->isVisible());
        const int width = box->width();
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        const QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        static const QRegularExpression otherScripts(
            QStringLiteral("[^\\p{Latin}\\p{Greek}\\p{Cyrillic}\\p{Common}\\p{Inherited}]"));
        int widest = 0;
        for (int i = 0; i < box->count(); ++i) {
            const QString name = box->itemText(i);
            const int advance = box->fontMetrics().horizontalAdvance(name);
            widest = qMax(widest, advance);
            if (!otherScripts.match(name).hasMatch())
                QVERIFY2(advance <= field.width(), qPrintable(name));
        }
        Switch(*started.form, 61);
        QCOMPARE(box->width(), width);

        QTest::mouseMove(box);
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        QVERIFY2(list->width() >= widest + 13,
                 qPrintable(QStringLiteral("%1 < %2").arg(list->width()).arg(widest + 13)));
        box->hidePopup();
    }

    // After a switch to German no visible text or hint of the window is the English one, but
    // for symbols; the multi-selection and the sort hints speak German too.
    void nothingStaysEnglish() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        // A product shown, its details' texts with it: a click on the list's first row.
        auto* productList = started.Find<TProductListView>(QStringLiteral("ProductList"));
        QTest::mouseClick(productList->viewport(), Qt::LeftButton, {},
                          productList->visualRect(productList->model()->index(0, ColType)).center());
        QTRY_VERIFY(form.Shown().FocusedRow());
        Switch(form, 10);
        const QHash<QString, QString> english = VisibleTexts(form);
        Switch(form, 4);
        const QHash<QString, QString> german = VisibleTexts(form);
        QVERIFY(english.size() >= 10);
        // A word German writes as English does ("CAD") is German; the product's own data (its
        // type code) is no caption.
        QSet<QString> germanWords;
        for (int i = 0; i < form.State().ProgramStrings.StringsPerLanguage(); ++i) {
            germanWords << form.State().ProgramStrings.Entry(4, i);
            // The same word with its accelerator mark ("&Engineering").
            germanWords << u'&' + form.State().ProgramStrings.Entry(4, i);
        }
        const TProductNode* shown = form.Shown().FocusedRow();
        QVERIFY(shown);
        int compared = 0;
        QStringList same;
        for (auto text = english.cbegin(); text != english.cend(); ++text) {
            // Nor are the parts lists' names, which are the user's (a default name keeps the
            // language it was given in).
            const QString listName = form.PartListForm()->TabName(form.PartListForm()->CurrentListNumber());
            if (IsSymbol(text.value()) || germanWords.contains(text.value()) ||
                text.value() == shown->Data.TypeCode || text.value() == shown->Data.PartNo ||
                text.value().startsWith(listName))
                continue;
            ++compared;
            if (german.value(text.key()) == text.value())
                same << text.key() + QStringLiteral(" stays \"") + text.value() + u'"';
        }
        QVERIFY2(same.isEmpty(), qPrintable(same.join(u'\n')));
        QVERIFY(compared >= 8);

        // Column 0's sort hint names its column.
        QAbstractItemModel* model = started.Find<QTreeView>(QStringLiteral("ProductList"))->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 form.ProgramString(228) + u' ' + model->headerData(0, Qt::Horizontal).toString());

        // Two selected rows: the German multi-selection text.
        auto* list = started.Find<TProductListView>(QStringLiteral("ProductList"));
        QItemSelectionModel& selection = form.Shown().Selection();
        const QModelIndex first = model->index(0, ColType);
        const QModelIndex second = model->index(1, ColType);
        selection.setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        selection.select(second, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Q_EMIT list->ListClicked();
        QCOMPARE(started.Find<QLabel>(QStringLiteral("LabelMultiSelect"))->text(),
                 QStringLiteral("2 ") + form.ProgramString(150));
        QVERIFY(form.ProgramString(150) != QLatin1String("products selected"));
        // The phased-out legend follows the switch.
        QCOMPARE(started.Find<QLabel>(QStringLiteral("LabelOutdatedProductLegend"))->text(),
                 u' ' + form.ProgramString(182));
    }

    // The result list's context menu, opened by a right click on the shown product, and its
    // parts-list sub-menus speak the language chosen: no item with a word keeps its English
    // text in German (but words German writes as English does, a product's own name, and the
    // lists' own names).
    void resultListMenuSpeaksTheLanguage() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        auto* list = started.Find<TProductListView>(QStringLiteral("ProductList"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, ColType)).center());
        QTRY_VERIFY(form.Shown().FocusedRow());
        const auto menuTexts = [&] {
            const QPoint row = list->viewport()->mapTo(list, list->visualRect(list->currentIndex()).center());
            QMap<QString, QString> texts;
            for (const QStringList& path : {QStringList(), QStringList{QStringLiteral("Add2PL")},
                                            QStringList{QStringLiteral("DelAllPL")}}) {
                const QMap<QString, QString> shown =
                    test::ShownItemsOfOpenedMenu(test::RightClick(list, row), path);
                for (auto item = shown.cbegin(); item != shown.cend(); ++item)
                    texts.insert(path.join(u'/') + u'/' + item.key(), item.value());
            }
            return texts;
        };
        Switch(form, 10);
        const QMap<QString, QString> english = menuTexts();
        Switch(form, 4);
        const QMap<QString, QString> german = menuTexts();
        QCOMPARE(german.keys(), english.keys());
        QVERIFY(english.size() >= 10);
        QSet<QString> germanWords{QStringLiteral("EPLAN Data Portal")};
        for (int i = 0; i < form.State().ProgramStrings.StringsPerLanguage(); ++i)
            germanWords << form.State().ProgramStrings.Entry(4, i);
        const QString listName = form.PartListForm()->TabName(1).section(u' ', 0, 0);
        QStringList same;
        for (auto item = english.cbegin(); item != english.cend(); ++item) {
            const QString drawn = test::DrawnMnemonicText(item.value().section(u'\t', 0, 0));
            if (!IsSymbol(drawn) && !germanWords.contains(drawn) && !drawn.startsWith(listName) &&
                german.value(item.key()) == item.value())
                same << item.key() + QStringLiteral(" stays \"") + item.value() + u'"';
        }
        QVERIFY2(same.isEmpty(), qPrintable(same.join(u'\n')));
        // The sub-menu that clears a list reads as its German caption.
        QVERIFY(german.values().contains(form.ProgramString(45)));
    }

    // Rows selected with the mouse stay selected through a switch chosen in the language box or
    // by an F-key, and so does their multi-selection view with its tool bar in the place of the
    // product's, which then reads in the new language: the count's text and the rows'
    // designations.
    void multiSelectionStaysThroughASwitch_data() {
        QTest::addColumn<bool>("byFKey");
        QTest::newRow("language box") << false;
        QTest::newRow("F-key") << true;
    }
    void multiSelectionStaysThroughASwitch() {
        QFETCH(bool, byFKey);
        // Every article in the list; F2 chooses German.
        test::StartedMainForm started([](SettingsStore& store) {
            store.WriteInteger(QStringLiteral("ProductRange"), 2);
            WriteSetting(store, Setting::FKeyAction, 2, 100 + 4);
        });
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        auto* list = started.Find<TProductListView>(QStringLiteral("ProductList"));
        const auto click = [&](const char* partNo, Qt::KeyboardModifiers modifiers) {
            const TProductNode* node = form.State().Products.FindNodeByPartNo(QLatin1String(partNo));
            QVERIFY(node);
            const QModelIndex index = form.State().ListModel.IndexOf(node, ColType);
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(index).center());
        };
        auto* lines = started.Find<QListWidget>(QStringLiteral("ListBoxMultiSelect"));
        const auto shownLines = [lines] {
            QStringList texts;
            for (int i = 0; i < lines->count(); ++i)
                texts << lines->item(i)->text();
            return texts;
        };
        // What the view should show of the selected rows as they stand.
        const auto rowLines = [&form] {
            QStringList texts;
            for (const TProductNode* node : form.Shown().SelectedRowsInListOrder())
                texts << node->Data.TypeCode + u'\t' + node->Data.PartNo + u'\t' + node->Data.Designation;
            return texts;
        };
        click("100001", {});
        click("100003", Qt::ControlModifier);
        QTRY_VERIFY(lines->isVisible());
        const QStringList english = shownLines();
        QCOMPARE(english, rowLines());
        QCOMPARE(english.size(), 2);

        if (byFKey) {
            list->setFocus();
            QTest::keyClick(form.windowHandle(), Qt::Key_F2);
            QTRY_COMPARE(form.State().LanguageIndex, 4);
        } else {
            QVERIFY(test::ChooseInComboList(started.Find<QComboBox>(QStringLiteral("LanguageCB")), 4));
        }
        QCOMPARE(form.State().LanguageIndex, 4);
        QCOMPARE(form.Shown().SelectedCount(), 2);
        QVERIFY2(lines->isVisible(), "the multi-selection view closed while two rows stay selected");
        QVERIFY(started.Find<QWidget>(QStringLiteral("PanelMultiSelect"))->isVisible());
        QVERIFY(!started.Find<QWidget>(QStringLiteral("PanelInput"))->isVisible());
        QVERIFY(started.Find<QToolBar>(QStringLiteral("ToolBarMulitSelect"))->isVisible());
        QVERIFY(!started.Find<QToolBar>(QStringLiteral("ToolBarMain"))->isVisible());
        QVERIFY(!started.Find<QWidget>(QStringLiteral("Image_SI0"))->isVisible());
        QCOMPARE(started.Find<QLabel>(QStringLiteral("LabelMultiSelect"))->text(),
                 QStringLiteral("2 ") + form.ProgramString(150));
        QCOMPARE(shownLines(), rowLines());
        QVERIFY(shownLines() != english);

        // A click on one row leaves the view as before.
        click("100001", {});
        QTRY_VERIFY(!lines->isVisible());
        QVERIFY(started.Find<QWidget>(QStringLiteral("PanelInput"))->isVisible());
        QVERIFY(started.Find<QToolBar>(QStringLiteral("ToolBarMain"))->isVisible());
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'|')));
    }

    // A search typed without a hit leaves no product shown and offers the online search for the
    // text; a language chosen then keeps both (the list takes the focus, but no row with it).
    void typedSearchStaysThroughASwitch() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        auto* edit = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("ZB-1"));
        QTRY_COMPARE(started.Focused(), QStringLiteral("none"));
        auto* online = started.Find<QLabel>(QStringLiteral("LabelSearchSP"));
        QTRY_VERIFY(online->isVisible());
        QVERIFY(online->text().contains(QLatin1String(">ZB-1<")));
        for (int language : {4, 35}) {
            QVERIFY(test::ChooseInComboList(started.Find<QComboBox>(QStringLiteral("LanguageCB")), language));
            QCOMPARE(edit->text(), QStringLiteral("ZB-1"));
            QCOMPARE(started.Focused(), QStringLiteral("none"));
            QVERIFY2(online->isVisible(), qPrintable(QString::number(language)));
            QCOMPARE(online->text(), form.ProgramString(13) + QStringLiteral(" >ZB-1< Online"));
            QCOMPARE(started.Find<QLabel>(QStringLiteral("LabelPartNo"))->text(), QString());
        }
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'|')));
    }

    // With the customer's files loaded and no product shown (the last search found nothing), a
    // start offers the online search of the search field's text, and a language chosen and
    // chosen back shows every label, button and hint of the window as the start showed them.
    void switchShowsWhatAStartShows_data() {
        QTest::addColumn<int>("other");
        QTest::newRow("German and back") << 4;
        QTest::newRow("Arabic and back") << 35;
    }
    void switchShowsWhatAStartShows() {
        QFETCH(int, other);
        const auto started = [](test::StartedMainForm& run) {
            const QString folder = run.system.ProgramFolder();
            return test::WriteFile(folder + QStringLiteral("AdditionalInformation1.txt"),
                                   "[Settings]\r\nAdditionalInformationDescription=Customer no.\r\n"
                                   "[Additional_Information]\r\n100001=C-1\r\n") &&
                   test::WriteFile(folder + QStringLiteral("AdditionalInformation2.txt"),
                                   "[Settings]\r\nAdditionalInformationDescription=Group\r\n"
                                   "[Additional_Information]\r\n100001=G-7\r\n") &&
                   test::WriteFile(folder + QStringLiteral("AdditionalMessage.txt"),
                                   "[Settings]\r\n[Additional_Information]\r\n100001=Note\r\n") &&
                   run.Start();
        };
        // The fixture catalogue lacks the product a first start shows: the search field holds
        // its type, and no product is shown.
        test::StartedMainForm fresh;
        QVERIFY(started(fresh));
        QCOMPARE(fresh.Focused(), QStringLiteral("none"));
        const QString typed = fresh.Find<QLineEdit>(QStringLiteral("EditID1"))->text();
        QVERIFY(!typed.isEmpty());
        QCOMPARE(fresh.Find<QLabel>(QStringLiteral("LabelSearchSP"))->text(),
                 fresh.form->ProgramString(13) + QStringLiteral(" >") + typed + QStringLiteral("< Online"));
        const int language = fresh.Find<QComboBox>(QStringLiteral("LanguageCB"))->currentIndex();
        const QHash<QString, QString> expected = VisibleTexts(*fresh.form);
        QStringList shownLabels;
        for (const char* name : {"Label_Add_Info1", "Label_Add_Info2", "Label_Add_Info3"})
            if (fresh.Find<QLabel>(QLatin1String(name))->isVisible())
                shownLabels << QLatin1String(name);

        test::StartedMainForm switched;
        QVERIFY(started(switched));
        auto* languages = switched.Find<QComboBox>(QStringLiteral("LanguageCB"));
        QVERIFY(test::ChooseInComboList(languages, other));
        QVERIFY(test::ChooseInComboList(languages, language));
        QCOMPARE(switched.Focused(), QStringLiteral("none"));
        const QHash<QString, QString> shown = VisibleTexts(*switched.form);
        QStringList differences;
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (shown.value(it.key()) != it.value())
                differences << it.key() + QStringLiteral(": start \"") + it.value() +
                                   QStringLiteral("\", after the switch \"") + shown.value(it.key()) + u'"';
        for (auto it = shown.begin(); it != shown.end(); ++it)
            if (!expected.contains(it.key()))
                differences << it.key() + QStringLiteral(": only after the switch \"") + it.value() + u'"';
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
        QStringList shownAfter;
        for (const char* name : {"Label_Add_Info1", "Label_Add_Info2", "Label_Add_Info3"})
            if (switched.Find<QLabel>(QLatin1String(name))->isVisible())
                shownAfter << QLatin1String(name);
        QCOMPARE(shownAfter, shownLabels);
        QCOMPARE(shownLabels,
                 QStringList({QStringLiteral("Label_Add_Info1"), QStringLiteral("Label_Add_Info2")}));
    }

    // Right-to-left languages mirror the window; the filters stay over their columns.
    void writingDirection() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        auto* list = started.Find<TProductListView>(QStringLiteral("ProductList"));
        for (int language : {26, 35}) {
            Switch(form, language);
            QCOMPARE(form.layoutDirection(), Qt::RightToLeft);
            QVERIFY(!form.State().Language.Fields.LeftToRight);
        }
        // Each filter control stands over its own column, in both directions.
        const auto overColumn = [list](const char* name, int column) {
            return ControlOverColumn(*list, name, column);
        };
        for (int language : {35, 10}) {
            Switch(form, language);
            list->header()->resize(list->header()->size()); // a layout pass
            form.LayoutFilterButtons();
            QVERIFY2(overColumn("BtnFilterCoreRange", ColType), qPrintable(QString::number(language)));
            QVERIFY2(overColumn("PanelFilterType", ColType), qPrintable(QString::number(language)));
            QVERIFY2(overColumn("PanelFilterDesignation", ColDesignation),
                     qPrintable(QString::number(language)));
        }
        QCOMPARE(form.layoutDirection(), Qt::LeftToRight);
    }

    // A language chosen in the combo that changes the writing direction moves the filter
    // controls over their columns with no other change of the window, there and back.
    void filtersFollowAChosenDirection() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        auto* list = started.Find<TProductListView>(QStringLiteral("ProductList"));
        auto* languages = started.Find<QComboBox>(QStringLiteral("LanguageCB"));
        for (int language : {35, 10, 26}) {
            QVERIFY(test::ChooseInComboList(languages, language));
            for (const auto& [name, column] :
                 {std::pair{"BtnFilterCoreRange", int(ColType)}, std::pair{"PanelFilterType", int(ColType)},
                  std::pair{"PanelFilterDesignation", int(ColDesignation)}})
                QTRY_VERIFY2(ControlOverColumn(*list, name, column),
                             qPrintable(QStringLiteral("%1 %2").arg(language).arg(QLatin1String(name))));
        }
    }

    // The result list's captions stand at their columns' start in either writing direction, as
    // the cells below them do, clear of the filter controls at the columns' end.
    void captionsStartTheirColumnsInBothDirections() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        auto* list = started.Find<TProductListView>(QStringLiteral("ProductList"));
        auto* languages = started.Find<QComboBox>(QStringLiteral("LanguageCB"));
        QHeaderView* header = list->header();
        for (int language : {10, 35}) {
            QVERIFY(test::ChooseInComboList(languages, language));
            const bool mirrored = header->isRightToLeft();
            QCOMPARE(mirrored, language == 35);
            for (const auto& [column, filter] : {std::pair{int(ColType), "PanelFilterType"},
                                                 std::pair{int(ColDesignation), "PanelFilterDesignation"}}) {
                const QString caption = list->model()->headerData(column, Qt::Horizontal).toString();
                const QString where = QStringLiteral("%1 in %2").arg(caption).arg(language);
                QTRY_VERIFY2(ControlOverColumn(*list, filter, column), qPrintable(where));
                const QImage drawn = header->grab().toImage();
                const int left =
                    header->viewport()->mapTo(header, QPoint(header->sectionViewportPosition(column), 0)).x();
                const QRect section(left, 0, header->sectionSize(column), header->height());
                // Dark pixels of the section left of the filter controls (right of them when
                // mirrored): the caption's drawn extent.
                const QRect control = header->findChild<QWidget*>(QLatin1String(filter))->geometry();
                int first = -1, last = -1;
                for (int x = section.left() + 2; x < section.right() - 1; ++x) {
                    if (mirrored ? x <= control.right() + 2 : x >= control.left() - 2)
                        continue;
                    for (int y = 2; y < section.height() - 2; ++y)
                        if (qGray(drawn.pixel(x * drawn.width() / header->width(),
                                              y * drawn.height() / header->height())) < 110) {
                            last = x;
                            if (first < 0)
                                first = x;
                            break;
                        }
                }
                QVERIFY2(first >= 0, qPrintable(where));
                // Whole, and at the column's start.
                const int advance = header->fontMetrics().horizontalAdvance(caption);
                QVERIFY2(last - first + 1 >= advance - 4,
                         qPrintable(QStringLiteral("%1: drawn %2 of %3 pixels")
                                        .arg(where)
                                        .arg(last - first + 1)
                                        .arg(advance)));
                const int fromStart = mirrored ? section.right() - last : first - section.left();
                QVERIFY2(
                    fromStart < 12,
                    qPrintable(QStringLiteral("%1: %2 pixels from the start").arg(where).arg(fromStart)));
            }
        }
    }

    // Codes and Latin designations read the same in a right-to-left window as in a left-to-right
    // one, a cut text included: its dashes and its "…" stay at its end.
    void latinCellTextsDrawnAlike() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        auto* list = started.Find<TProductListView>(QStringLiteral("ProductList"));
        auto* languages = started.Find<QComboBox>(QStringLiteral("LanguageCB"));
        // A type column too narrow for the codes, as the user may drag it.
        list->header()->resizeSection(ColType,
                                      list->fontMetrics().horizontalAdvance(QStringLiteral("ALPH-10-2")));
        // The ink of the cells' texts, cut to its extent, by row and column; rows selected or not
        // wholly shown are left out, and type codes under a core-range star (the star covers the
        // code's end, on either side).
        const auto drawnTexts = [list] {
            const QImage drawn = list->viewport()->grab().toImage();
            const qreal scale = qreal(drawn.width()) / list->viewport()->width();
            const auto isInk = [](QRgb pixel) {
                const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
                const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
                return high < 128 && high - low < 40;
            };
            QMap<std::pair<int, int>, QImage> texts;
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                if (list->selectionModel()->isRowSelected(row, {}))
                    continue;
                for (int column : {int(ColType), int(ColPartNo), int(ColDesignation)}) {
                    const QRect cell = list->visualRect(list->model()->index(row, column));
                    if (!list->viewport()->rect().contains(cell))
                        continue;
                    const QImage image = drawn.copy(QRect(cell.topLeft() * scale, cell.size() * scale));
                    const QRgb star = ColorFromBgr(ResultColours::CodeCoreRange).rgb();
                    bool starred = false;
                    for (int y = 0; y < image.height() && !starred; ++y)
                        for (int x = 0; x < image.width() && !starred; ++x)
                            starred = image.pixel(x, y) == star;
                    if (starred)
                        continue;
                    QRect ink;
                    for (int y = 0; y < image.height(); ++y)
                        for (int x = 0; x < image.width(); ++x)
                            if (isInk(image.pixel(x, y)))
                                ink |= QRect(x, y, 1, 1);
                    QImage mask(ink.size(), QImage::Format_Mono);
                    for (int y = 0; y < ink.height(); ++y)
                        for (int x = 0; x < ink.width(); ++x)
                            mask.setPixel(x, y, isInk(image.pixel(ink.left() + x, ink.top() + y)) ? 1 : 0);
                    texts.insert({row, column}, mask);
                }
            }
            return texts;
        };
        QVERIFY(test::ChooseInComboList(languages, 10));
        const auto leftToRight = drawnTexts();
        QVERIFY(test::ChooseInComboList(languages, 35));
        QTRY_VERIFY(list->isRightToLeft());
        const auto rightToLeft = drawnTexts();
        QVERIFY(leftToRight.size() >= 6);
        // Glyphs placed at another fraction of a pixel differ at their edges, so the texts are
        // compared by the extent of their ink and where its weight lies: a dash or "…" moved from
        // one end to the other moves the weight by several pixels.
        for (auto i = leftToRight.cbegin(); i != leftToRight.cend(); ++i) {
            if (!rightToLeft.contains(i.key()))
                continue;
            const QString where =
                list->model()->index(i.key().first, i.key().second).data().toString() + QStringLiteral(": ");
            const QImage& a = i.value();
            const QImage& b = rightToLeft[i.key()];
            QVERIFY2(std::abs(a.width() - b.width()) <= 1,
                     qPrintable(where + QStringLiteral("width %1 against %2").arg(b.width()).arg(a.width())));
            const auto weightAt = [](const QImage& mask) {
                qreal sum = 0;
                int ink = 0;
                for (int y = 0; y < mask.height(); ++y)
                    for (int x = 0; x < mask.width(); ++x)
                        if (mask.pixelIndex(x, y) == 1) {
                            sum += x;
                            ++ink;
                        }
                return sum / std::max(1, ink);
            };
            QVERIFY2(std::abs(weightAt(a) - weightAt(b)) < 3,
                     qPrintable(where +
                                QStringLiteral("weight at %1 against %2").arg(weightAt(b)).arg(weightAt(a))));
        }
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
        QCOMPARE(form.State().Language.Captions.Text(QStringLiteral("TSettings.GroupBox_ShopLink")),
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

        // German: every catalogue row takes its group's designation from the German block.
        Switch(form, 4);
        const TCatalogue& catalogue = form.State().Catalogue;
        const qsizetype block = catalogue.ProductStrings.Count() / 31;
        const int column = form.State().CatalogueInputs().DesignationBlock;
        int rows = 0;
        for (const auto& row : form.State().Products.Rows()) {
            if (row->Data.GroupId.isEmpty() || row->Data.Kind == QLatin1String("O"))
                continue;
            const qsizetype k = catalogue.BnnIdList.IndexOf(row->Data.GroupId);
            const QString expected =
                k < 0 ? QStringLiteral("XXX") : catalogue.ProductStrings.Line((column - 1) * block + k);
            QCOMPARE(row->Data.Designation, expected);
            ++rows;
        }
        QVERIFY(rows >= 5);
    }

    // A switch with a column filter on keeps only the rows that match in the new language.
    void columnFilterAfterSwitch() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TMainForm& form = *started.form;
        Switch(form, 10);
        QTest::mouseClick(started.Find<QToolButton>(QStringLiteral("ImageFilterDesignationOFF")),
                          Qt::LeftButton);
        started.Find<QLineEdit>(QStringLiteral("FilterByDesignation"))->setText(QStringLiteral("*CYLINDER*"));
        const auto visible = [&form] {
            QStringList designations;
            for (const auto& row : form.State().Products.Rows())
                if (row->Visible)
                    designations << row->Data.Designation;
            return designations;
        };
        QVERIFY(!visible().isEmpty());
        Switch(form, 4);
        for (const QString& designation : visible())
            QVERIFY2(designation.toUpper().contains(QLatin1String("CYLINDER")), qPrintable(designation));
        QCOMPARE(form.VisibleCount(), int(visible().size()));
    }

    // Internal user on a catalogue with price users: the country field and the customer-number
    // combo show, and the combo only ever widens.
    void internalUserControls() {
        test::FakeSystemInfo system;
        system.environment.insert(QStringLiteral("USERDOMAIN"), QStringLiteral("KAVLO"));
        system.environment.insert(QStringLiteral("USERNAME"), QStringLiteral("demouser"));
        system.environment.insert(QStringLiteral("COMPUTERNAME"), QStringLiteral("WDE-4711"));
        // The customer-number file of the data folder (the program folder here).
        QVERIFY(test::WriteFile(system.programFolder + QStringLiteral("Customers.txt"),
                                "4711 A customer with a rather long name\r\n4712\r\n"));
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        form.FormCreate();
        QVERIFY(Activate(form));
        auto* custNo = form.findChild<QComboBox*>(QStringLiteral("CBCustNo"));
        QVERIFY(custNo->isVisible());
        QCOMPARE(custNo->count(), 2);
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditCountry"))->text(), QStringLiteral("DE"));
        // Freed after use.
        QVERIFY(form.State().Catalogue.PriceUsers.IsEmpty());
        const int fitted = custNo->minimumWidth();
        QVERIFY(fitted >= custNo->fontMetrics().horizontalAdvance(custNo->itemText(0)));
        custNo->clear();
        custNo->addItem(QStringLiteral("1"));
        FitComboWidth(custNo);
        QCOMPARE(custNo->minimumWidth(), fitted);
        custNo->setMinimumWidth(0);
        custNo->resize(10, custNo->height());
        FitComboWidth(custNo);
        QVERIFY(custNo->minimumWidth() > 10);
        form.close();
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
        QVERIFY(
            test::WriteFile(system.programFolder + QStringLiteral("QuickStart1.bmp"), "BM not a picture"));
        QVERIFY(QImage(8, 8, QImage::Format_RGB32)
                    .save(system.programFolder + QStringLiteral("QuickStart2.bmp"), "BMP"));
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        auto* country = form.findChild<QLineEdit*>(QStringLiteral("EditCountry"));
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

    // An internal user whose computer name carries no country gets it from the directory at the
    // first activation: the installation names a directory server (started here), and the user's
    // entry has the country "c".
    void firstActivationAsksTheDirectory() {
        if (!test::TestLdapServer::Available())
            QSKIP("slapd is not installed (scripts/setup-deps)");
        qputenv("LDAPNOINIT", "1");
        test::TestLdapServer directory("dn: uid=anna,ou=people,dc=example,dc=com\n"
                                       "objectClass: inetOrgPerson\nobjectClass: extensibleObject\n"
                                       "uid: anna\ncn: Anna\nsn: A\nc: pl\n\n");
        QVERIFY2(directory.Running(), qPrintable(directory.Problem()));
        test::FakeSystemInfo system;
        system.environment.insert(QStringLiteral("USERDOMAIN"), QStringLiteral("KAVLO"));
        system.environment.insert(QStringLiteral("COMPUTERNAME"), QStringLiteral("W00-4711"));
        system.environment.insert(QStringLiteral("USERNAME"), QStringLiteral("anna"));
        QVERIFY(test::WriteFile(system.programFolder + QStringLiteral("AdditionalSettings.txt"),
                                "[Services]\nDirectory=" + directory.Uri().toUtf8() + "/dc=example,dc=com\n"));
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        form.FormCreate();
        QVERIFY(Activate(form));
        QVERIFY(errors.isEmpty());
        QCOMPARE(form.State().InternalUser.Country, QStringLiteral("PL"));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("EditCountry"))->text(), QStringLiteral("PL"));
        QVERIFY(form.State().InternalUser.Problem.isEmpty());
        form.close();
    }

    // The same against a directory server that takes the connection and never answers: the
    // window is served while the sign-in waits for its time-out (it stalled for those seconds
    // before), and the country stays the one of the computer name.
    void firstActivationServedWhileTheDirectoryIsSilent() {
        test::TestHttpServer silent;
        silent.SetResponse(test::CannedResponse::Never());
        qputenv("LDAPNOINIT", "1");
        test::FakeSystemInfo system;
        system.environment.insert(QStringLiteral("USERDOMAIN"), QStringLiteral("KAVLO"));
        system.environment.insert(QStringLiteral("COMPUTERNAME"), QStringLiteral("W00-4711"));
        system.environment.insert(QStringLiteral("USERNAME"), QStringLiteral("anna"));
        QVERIFY(test::WriteFile(system.programFolder + QStringLiteral("AdditionalSettings.txt"),
                                "[Services]\nDirectory=ldap://127.0.0.1:" +
                                    QByteArray::number(silent.Port()) + "/dc=example,dc=com\n"));
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        form.FormCreate();
        stall_watch::Start(std::chrono::milliseconds(1000));
        QSignalSpy ended(&form, &TMainForm::FirstActivationEnded);
        form.show();
        QVERIFY(ended.wait(15000));
        QTest::qWait(1000); // a stall is noted once it has ended
        const QStringList reports = stall_watch::Reports();
        stall_watch::Stop();
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QLatin1Char('\n'))));
        QVERIFY(ended.first().first().toBool());
        QVERIFY(errors.isEmpty());
        QCOMPARE(silent.ConnectionCount(), 1);
        QCOMPARE(form.State().InternalUser.Country, QStringLiteral("00"));
        QVERIFY(!form.State().InternalUser.Problem.isEmpty());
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

    // The window title names the data folder's description from the installation file.
    void windowTitleFromTheInstallation() {
        test::FakeSystemInfo system;
        QVERIFY(QDir().mkpath(system.programFolder + QStringLiteral("data")));
        QVERIFY(test::WriteFile(
            system.programFolder + QStringLiteral("AdditionalSettings.txt"),
            "[Settings]\nFolderLocation=" + (system.programFolder + QStringLiteral("data")).toUtf8() +
                "\nDescription=Plant North\nDescriptionLocalUsage=local data\n"));
        {
            TMainForm form(system);
            form.SetCatalogueFolder(test::FixtureCatalogueFolder());
            form.FormCreate();
            QCOMPARE(form.windowTitle(), QStringLiteral("Zembrix Plant North"));
        }
        QVERIFY(QDir(system.programFolder + QStringLiteral("data")).removeRecursively());
        TMainForm form(system);
        form.SetCatalogueFolder(test::FixtureCatalogueFolder());
        form.FormCreate();
        QCOMPARE(form.windowTitle(), QStringLiteral("Zembrix local data"));
    }

    // A hint shows at once and stays five seconds.
    void hintTiming() {
        QToolButton button;
        button.setToolTip(QStringLiteral("Hint"));
        button.resize(40, 20);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QCOMPARE(HintStyleHint(QStyle::SH_ToolTip_WakeUpDelay), HintPause);
        std::unique_ptr<QObject> filter(NewHintTimingFilter(nullptr));
        button.installEventFilter(filter.get());
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&button, &help);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Hint"));
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), HintHidePause + 2000);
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
        QCOMPARE(form.State().Archives.NodePoolTexts.Lines(),
                 (QStringList{QStringLiteral("node 1"), QStringLiteral("node 2")}));
        form.close();
    }
};

QTEST_MAIN(TestMainFormLanguage)
#include "tst_main_form_language.moc"
