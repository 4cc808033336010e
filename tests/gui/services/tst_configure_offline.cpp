// The main window's configure button on its offline road, with the offline configurator and the
// material-information server faked: what each answer does to the edits, the product, the
// buttons' status colour, the messages and the cursor.
#include "core/services/material_info_lookup.h"
#include "core/state/shown_product.h"
#include "gui/services/configurator_actions.h"
#include "support/fake_offline_configurator.h"
#include "support/main_form_fixture.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// The material information of the shown product: its own part number and two codes.
class FakeMis final : public TOfflineMisServer {
public:
    void Start() override {}
    void Stop() override {}
    // The request is ignored, so the answer is the same for whatever is asked. MIS-CODE-1 differs
    // from the OLD1 put in the field and from the CFG-9 of the configurator, so finding it in a
    // call shows that it came from here.
    QString Call(const QString&) override {
        return QStringLiteral("<Answer><Optimal>100003</Optimal><Part1>MIS-CODE-1</Part1><Part2>9</Part2></Answer>");
    }
};

} // namespace

class TestConfigureOffline : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One row for each outcome. The first argument of OfflineAnswer is the status: 0 gives green
    // only when the items hold a code 1, while 1, 2 and 7 leave the edits as they were and turn
    // the button orange.
    void roads_data() {
        QTest::addColumn<bool>("misAnswers");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("edit1");
        QTest::addColumn<QString>("edit2");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("callHasMisCode");
        const QColor orange(255, 150, 0), green(0, 150, 60);
        const QString none;
        QTest::newRow("configured") << true << OfflineAnswer(0, Items("100003", "CFG-9", "12")) << "CFG-9" << "12" << green << none
                                    << true;
        QTest::newRow("material information ERROR: codes not sent")
            << false << OfflineAnswer(0, Items("100003", "CFG-9", "12")) << "CFG-9" << "12" << green << none << false;
        // The answer carries "12" as its second code, yet the second edit is expected empty:
        // without a code 1 nothing of the answer is taken over.
        QTest::newRow("no code 1") << true << OfflineAnswer(0, Items("100003", "", "12")) << "OLD1" << "" << orange
                                   << "The configurator returned no configuration." << true;
        QTest::newRow("items null") << true << OfflineAnswer(0, QString()) << "OLD1" << "" << orange
                                    << "The configurator returned no configuration." << true;
        // The only orange row without a message: a cancelled configuration changes the colour but
        // reports no error.
        QTest::newRow("cancelled") << true << OfflineAnswer(1, QString()) << "OLD1" << "" << orange << none << true;
        QTest::newRow("error") << true << OfflineAnswer(2, QString()) << "OLD1" << "" << orange
                               << "Unexpected error during configuration: m" << true;
        // A status outside 0 to 2, whose number has to appear in the message.
        QTest::newRow("other status") << true << OfflineAnswer(7, QString()) << "OLD1" << "" << orange
                                      << "Unexpected status during configuration: 7" << true;
    }
    void roads() {
        QFETCH(bool, misAnswers);
        QFETCH(QString, answer);
        QFETCH(QString, edit1);
        QFETCH(QString, edit2);
        QFETCH(QColor, colour);
        QFETCH(QString, message);
        QFETCH(bool, callHasMisCode);
        // The form takes ownership of the fake. This plain pointer stays only to set the answer
        // and read the calls, so it must not be used after the form is gone.
        FakeOfflineConfigurator* configurator = nullptr;
        StartedMainForm started([](SettingsStore& store) { store.WriteInteger(QStringLiteral("ProductRange"), 2); },
                                [&](TMainForm& form) {
                                    auto fake = std::make_unique<FakeOfflineConfigurator>();
                                    configurator = fake.get();
                                    form.SetOfflineConfiguratorServer(std::move(fake));
                                    if (misAnswers)
                                        form.SetOfflineMisServer(std::make_unique<FakeMis>());
                                });
        QVERIFY(started.Start());
        configurator->answer = answer;
        auto* offline = started.Find<QToolButton>(QStringLiteral("BtnOffline"));
        offline->show();
        offline->click();
        QCOMPARE(offline->text(), QStringLiteral("✖Offline"));
        QVERIFY(started.form->SearchProduct(QStringLiteral("100003"), true, false));
        // Set after the search and before the click, so that OLD1 afterwards means the configure
        // action left the field alone.
        started.form->Shown().SetEditID1(QStringLiteral("OLD1"));
        auto* configure = started.Find<QToolButton>(QStringLiteral("BtnConfigure"));
        QVERIFY(configure->isVisible());
        QTest::mouseClick(configure, Qt::LeftButton);

        // Index 1 is the second call the fake recorded. value() gives an empty text when there is
        // no such call, so a row expecting the code then fails here instead of stopping the
        // program.
        QCOMPARE(configurator->calls.value(1).contains(QLatin1String("MIS-CODE-1")), callHasMisCode);
        QCOMPARE(started.form->Shown().EditID1(), edit1);
        QCOMPARE(started.form->Shown().EditID2(), edit2);
        QCOMPARE(started.State().Details.LabelPartNo, QStringLiteral("100003"));
        QCOMPARE(configure->palette().color(QPalette::ButtonText), colour);
        // The list is compared whole: an empty message stands for no errors at all, any other for
        // exactly one.
        QCOMPARE(started.errors, message.isEmpty() ? QStringList() : QStringList{message});
        // A null pointer means no override cursor is left, which must hold after cancelled and
        // failed answers too.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(TestConfigureOffline)
#include "tst_configure_offline.moc"
