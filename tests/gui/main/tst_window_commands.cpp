// Commands of the main window as a user reaches them, one row each: the delivery-date caption
// in the action menus, and the support-portal search label opening in the browser chosen in
// the settings.
#include "core/settings/value_table.h"
#include "support/main_form_fixture.h"
#include "support/recording_launcher.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// The item `name` anywhere in the menu a button offers (its sub-menus included).
QAction* MenuItem(QToolButton* button, const QString& name) {
    return button && button->menu() ? button->menu()->findChild<QAction*>(name) : nullptr;
}

} // namespace

class TestWindowCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commands_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("delivery-date caption in the action menus") << "deliveryCaption";
        QTest::newRow("support-portal label opens in the chosen browser") << "searchLabelBrowser";
    }
    void commands() {
        QFETCH(QString, command);
        QTemporaryDir bin;
        RecordingLauncher* launcher = nullptr;
        StartedMainForm run([](SettingsStore& store) { WriteSetting(store, Setting::Browser, 1); }, // Firefox
                            [&launcher](TMainForm& form) {
                                auto own = std::make_unique<RecordingLauncher>();
                                launcher = own.get();
                                form.State().Launch = std::move(own);
                            });
        // A Firefox on the path, as the browser locator finds it.
        const QString firefox = bin.filePath(QStringLiteral("firefox"));
        QVERIFY(WriteFile(firefox, "#!/bin/sh\n"));
        QFile::setPermissions(firefox, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        run.system.environment.insert(QStringLiteral("PATH"), bin.path());
        QVERIFY(run.Restart());

        if (command == u"deliveryCaption") {
            QVERIFY(run.form->SearchProduct(QStringLiteral("100001"), true, false));
            const QString caption = run.Find<QPushButton>(QStringLiteral("BtnDeliveryDate"))->text();
            QVERIFY(caption.contains(u'['));
            for (const auto& [button, item] : {std::pair{"BtnClipBrdMonitoring", "AT_ShippingDate"},
                                               std::pair{"ButtonActionOnReturn", "RET_ShippingDate"}}) {
                QAction* action = MenuItem(run.Find<QToolButton>(QLatin1String(button)), QLatin1String(item));
                QVERIFY2(action, item);
                QCOMPARE(action->text(), caption);
            }
        } else if (command == u"searchLabelBrowser") {
            // No product: the label offers the support portal's search for the typed text.
            run.form->Shown().ClearSelection();
            run.form->ShowProductDetails(false);
            auto* label = run.Find<QWidget>(QStringLiteral("LabelSearchSP"));
            QVERIFY(label && label->isVisible());
            launcher->calls.clear();
            QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, label->height() / 2));
            QCOMPARE(launcher->calls.size(), 1);
            QVERIFY2(launcher->calls.first().startsWith(QStringLiteral("program:") + firefox + u' '),
                     qPrintable(launcher->calls.first()));
            QVERIFY(launcher->calls.first().contains(QStringLiteral("/search/?text=")));
        }
    }
};

QTEST_MAIN(TestWindowCommands)
#include "tst_window_commands.moc"
