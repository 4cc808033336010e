#pragma once
// A main window on a catalogue folder (by default the fixture catalogue) with its own settings
// file and program folder, started and its first activation awaited. The GUI suites share it;
// widgets are found by the names the window gives them.
#include "core/services/version_check.h"
#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"
#include "gui/controls/error_report.h"
#include "gui/details/photo_panel.h"
#include "gui/main/main_form.h"
#include "support/fixture_catalogue.h"
#include "support/recording_transport.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

namespace zembrix::test {

// Marks today's version check as done, so a started window asks no version service (the
// real one's host, or a test's server that counts its requests) unless a test asks for it.
inline void NoVersionCheckToday(SettingsStore& store) {
    WriteSetting(store, Setting::LastUpdateChecked, TodayAsDayNumber());
}

// Photos and symbols ask no web server unless a test gives one: the suites that count their
// server's requests are not about pictures, and no test asks the real sites.
inline void NoWebPictures(TMainForm& form) {
    auto none = std::make_unique<RecordingTransport>();
    none->failure = QStringLiteral("no web pictures in this test");
    form.Photos().SetTransport(std::move(none));
}

struct StartedMainForm {
    FakeSystemInfo system;
    std::unique_ptr<TMainForm> form;
    QStringList errors;

    // `settings` writes the stored values before the window is made; `prepare` runs on the
    // window before its creation steps (hooks, customer data, transports); `user` sets up the
    // system the window sees (its environment: the user, the domain) before it is made.
    explicit StartedMainForm(const std::function<void(SettingsStore&)>& settings = {},
                             const std::function<void(TMainForm&)>& prepare = {},
                             const QString& catalogueFolder = FixtureCatalogueFolder(),
                             const QString& locale = QStringLiteral("en_GB"),
                             const std::function<void(FakeSystemInfo&)>& user = {})
        : catalogueFolder_(catalogueFolder), prepare_(prepare) {
        system.localeName = locale;
        if (user)
            user(system);
        {
            SettingsStore store(system.SettingsFilePath());
            NoVersionCheckToday(store);
            // The parts-list window floats where it was put, as the suites about the window
            // and its lists expect; a suite about its placement writes its own.
            WriteSetting(store, Setting::PL_INTEGRATED, false);
            WriteSetting(store, Setting::PL_NONE, true);
            if (settings)
                settings(store);
            store.Save();
        }
        SetErrorSink([this](QWidget*, const QString& message) { errors << message; });
        form = std::make_unique<TMainForm>(system);
        form->SetCatalogueFolder(catalogueFolder);
        test::NoWebPictures(*form);
        if (prepare)
            prepare(*form);
        form->FormCreate();
    }
    ~StartedMainForm() {
        form.reset();
        SetErrorSink({});
    }
    StartedMainForm(const StartedMainForm&) = delete;
    StartedMainForm& operator=(const StartedMainForm&) = delete;

    // Shows the window and waits for the end of its first activation; true when it finished
    // without an error box.
    bool Start(QSize size = QSize(1000, 700)) {
        QSignalSpy ended(form.get(), &TMainForm::FirstActivationEnded);
        form->resize(size);
        form->show();
        return ended.wait(30000) && ended.first().first().toBool() && errors.isEmpty();
    }

    // Closes the window, which saves as a close does, and starts a new one on the same settings
    // file and folders; true when its first activation finished without an error box.
    bool Restart(QSize size = QSize(1000, 700)) {
        form->close();
        form.reset();
        form = std::make_unique<TMainForm>(system);
        form->SetCatalogueFolder(catalogueFolder_);
        test::NoWebPictures(*form);
        if (prepare_)
            prepare_(*form);
        form->FormCreate();
        return Start(size);
    }

    // Shows the parts-list window as a user does, with a click on the main window's parts-list
    // button away from its menu arrow while the window is hidden; true when it is shown.
    bool ShowPartsList() const {
        auto* window = Find<QWidget>(QStringLiteral("PartListForm"));
        if (!window)
            return false;
        if (!window->isVisible() && !ClickPartsListButton())
            return false;
        return window->isVisible() && QTest::qWaitForWindowExposed(window);
    }
    // A click on the main window's parts-list button away from its menu arrow (at the end the
    // writing direction gives it), which shows or hides the parts-list window.
    bool ClickPartsListButton() const {
        auto* button = Find<QToolButton>(QStringLiteral("ShowPartslist"));
        if (!button || !button->isVisible())
            return false;
        const int x = button->isRightToLeft() ? button->width() - 4 : 4;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(x, button->height() / 2));
        return true;
    }

    // The window's widget of that name.
    template <typename W = QWidget> W* Find(const QString& name) const { return form->findChild<W*>(name); }

    ProgramState& State() const { return form->State(); }
    // The part number of the focused row, "none" without one.
    QString Focused() const {
        const TProductNode* node = form->Shown().FocusedRow();
        return node ? node->Data.PartNo : QStringLiteral("none");
    }

private:
    QString catalogueFolder_;
    std::function<void(TMainForm&)> prepare_;
};

} // namespace zembrix::test
