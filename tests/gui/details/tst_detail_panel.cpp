// The detail panel alone on a program state: a focused product fills its labels and links, a
// language switch relabels it, and data shows as written, never as markup.
#include "core/settings/language_switch.h"
#include "gui/controls/lnk_label.h"
#include "gui/details/detail_panel.h"
#include "support/drawable_texts.h"
#include "support/menu_clicks.h"
#include "support/panel_state.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace zembrix;

namespace {

constexpr int German = 4;
constexpr int BritishEnglish = 10;

void SwitchLanguage(test::PanelState& fixture, int index) {
    fixture.state.LanguageIndex = index;
    LanguageSwitchInput input;
    input.LanguageIndex = index;
    fixture.state.Language = ComputeLanguageState(fixture.state.ProgramStrings, input);
}

// The pixels of a grabbed widget within a few steps of a colour.
int PixelsOf(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += qAbs(pixel.red() - colour.red()) < 24 && qAbs(pixel.green() - colour.green()) < 24 &&
                     qAbs(pixel.blue() - colour.blue()) < 24;
        }
    return count;
}

TProductNode* NodeOf(test::PanelState& fixture, const QString& partNo) {
    TProductListModel& model = fixture.state.ListModel;
    for (int row = 0; row < model.rowCount(); ++row)
        if (TProductNode* node = model.Node(model.index(row, 0)); node && node->Data.PartNo == partNo)
            return node;
    return nullptr;
}

} // namespace

class TestDetailPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void productFillsThePanel() {
        test::PanelState fixture;
        fixture.state.ProgramStrings = ProgramStringTable::FromResource();
        SwitchLanguage(fixture, BritishEnglish);
        DetailPanel panel(fixture.state, fixture.shown);
        panel.resize(900, 300);
        panel.show();
        QSignalSpy title(&panel, &DetailPanel::WindowTitleChanged);

        TProductNode* node = NodeOf(fixture, QStringLiteral("100001"));
        QVERIFY(node);
        node->Data.Designation = QStringLiteral("<b>x");
        fixture.shown.Refocus(node);
        fixture.shown.SetEditID1(node->Data.TypeCode);
        panel.ShowProductDetails(false);

        const auto text = [&panel](const char* name) { return panel.findChild<QLabel*>(name)->text(); };
        QCOMPARE(text("LabelPartNo"), QStringLiteral("100001"));
        QCOMPARE(text("LabelTypeCode"), QStringLiteral("ALPH-10-25-A"));
        // Shown as written: plain text, and its hint escaped.
        auto* description = panel.findChild<QLabel*>("LabelDESCRIPTION");
        QCOMPARE(description->text(), QStringLiteral("<b>x"));
        QCOMPARE(description->textFormat(), Qt::PlainText);
        QCOMPARE(description->toolTip(), QStringLiteral("&lt;b&gt;x"));
        QCOMPARE(title.last().first().toString(), QStringLiteral("100001 - ALPH-10-25-A  <b>x        "));
        QVERIFY(panel.findChild<TLnkLabel*>("LnkLabelDatasheet")->Link().contains("/datasheet/100001/"));
        auto* delivery = panel.findChild<QPushButton*>("BtnDeliveryDate");
        QVERIFY(delivery->isVisible());
        QCOMPARE(delivery->text(), QStringLiteral("Shipping date [United Kingdom]"));
        // As wide as its text and a margin where the row has room; it gives way to a narrow window.
        QCOMPARE(delivery->maximumWidth(), delivery->fontMetrics().horizontalAdvance(delivery->text()) + 100);
        QVERIFY(delivery->width() <= delivery->maximumWidth());

        // The language switch shows the product again in the new language.
        SwitchLanguage(fixture, German);
        panel.ShowProductDetails(false);
        QCOMPARE(delivery->text(), QStringLiteral("Versanddatum [Deutschland]"));
        QCOMPARE(panel.Details().Captions.ID1CopyCode, QStringLiteral("Kopieren: 'ALPH-10-25-A'"));

        // No focused row empties it.
        fixture.shown.ClearSelection();
        panel.ShowProductDetails(false);
        QVERIFY(text("LabelPartNo").isEmpty());
        QVERIFY(delivery->isHidden());
    }

    // For internal users `BtnFiori` stands 2 pixels right of the delivery-date button.
    void fioriBesideDeliveryDate() {
        test::PanelState fixture;
        fixture.state.ProgramStrings = ProgramStringTable::FromResource();
        SwitchLanguage(fixture, BritishEnglish);
        fixture.state.Hooks.Details.CustomerNumber = [] { return QStringLiteral("4711 & Co"); };
        fixture.state.Identity.IsInternalUser = true;
        DetailPanel panel(fixture.state, fixture.shown);
        panel.resize(1200, 300);
        panel.show();
        fixture.shown.Refocus(NodeOf(fixture, QStringLiteral("100001")));
        panel.ShowProductDetails(false);
        auto* delivery = panel.findChild<QPushButton*>("BtnDeliveryDate");
        // The caption keeps its sign; the button draws it, as its stand-in where the fonts lack it.
        QCOMPARE(fixture.state.Details.Captions.DeliveryDate,
                 QStringLiteral("Shipping date  \U0001F4B24711 & Co  "));
        // The "&" of the number drawn as itself, underlining nothing.
        const QString drawn = test::DrawnMnemonicText(delivery->text());
        QVERIFY2(test::Drawable(drawn, delivery->font()), qPrintable(drawn));
        QVERIFY(drawn.startsWith(QStringLiteral("Shipping date  ")));
        QVERIFY2(drawn.endsWith(QStringLiteral("4711 & Co  ")), qPrintable(drawn));
        auto* fiori = panel.findChild<QPushButton*>("BtnFiori");
        QVERIFY(fiori->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTRY_COMPARE(fiori->x(), delivery->x() + delivery->width() + 2);
    }

    // The configuration status: both buttons' font colour and the check button's picture, as
    // drawn (its disc in the status colour, no other status's colour); a value outside 0 to 2
    // leaves the last status shown.
    void configurationStatusShows_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("unchecked") << 0 << Unchecked;
        QTest::newRow("confirmed") << 1 << Confirmed;
        QTest::newRow("not valid") << 2 << NotValid;
        QTest::newRow("too high") << 3 << Confirmed;
        QTest::newRow("negative") << -1 << Confirmed;
    }
    void configurationStatusShows() {
        QFETCH(int, status);
        QFETCH(QColor, colour);
        test::PanelState fixture;
        DetailPanel panel(fixture.state, fixture.shown);
        auto* configure = panel.findChild<QToolButton*>("BtnConfigure");
        auto* check = panel.findChild<QToolButton*>("BtnCheckConfiguration");
        panel.show();
        check->show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Before any status the button is drawn without a picture.
        const QImage empty = check->grab().toImage();
        for (const QColor& any : {Unchecked, Confirmed, NotValid})
            QCOMPARE(PixelsOf(empty, any), 0);

        panel.ShowConfigurationStatus(1);
        panel.ShowConfigurationStatus(status);
        QCOMPARE(configure->palette().color(QPalette::ButtonText), colour);
        QCOMPARE(check->palette().color(QPalette::ButtonText), colour);
        const QImage drawn = check->grab().toImage();
        QVERIFY2(PixelsOf(drawn, colour) >= 40, qPrintable(QString::number(PixelsOf(drawn, colour))));
        QVERIFY(PixelsOf(drawn, Qt::white) >= 4); // the mark on the disc
        for (const QColor& other : {Unchecked, Confirmed, NotValid})
            if (other != colour)
                QCOMPARE(PixelsOf(drawn, other), 0);
    }

private:
    static inline const QColor Unchecked{255, 150, 0};
    static inline const QColor Confirmed{0, 150, 60};
    static inline const QColor NotValid{208, 0, 25};
};

QTEST_MAIN(TestDetailPanel)
#include "tst_detail_panel.moc"
