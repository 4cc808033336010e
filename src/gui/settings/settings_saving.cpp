/*
 * Holds up the close with a question for as long as something is unsaved and the user has not
 * given it up.
 */
#include "gui/settings/settings_saving.h"

#include "core/settings/settings_store.h"
#include "gui/controls/error_report.h"

namespace zembrix {

void SaveSettingsAtClose(QWidget* window, SettingsStore& store,
                         const SaveListsElsewhere& saveListsElsewhere) {
    // Each pass saves anew with a fresh error text; a success ends the loop without a question.
    for (QString error; !store.Save(&error);) {
        const int choice = ReportErrorWithChoices(
            window,
            QStringLiteral("The settings and parts lists were not saved, and the settings file was left as it "
                           "was.\n\n%1\n\nFree some space and retry, or save each parts list as its own file "
                           "in a folder you choose.")
                .arg(error),
            {QStringLiteral("Retry"), QStringLiteral("Save the lists elsewhere..."),
             QStringLiteral("Close without saving")});
        if (choice == 0)
            continue;
        // Going on runs store.Save again, so a cancelled folder choice retries the settings file
        // too. An unset function falls through to the break.
        if (choice == 1 && saveListsElsewhere && !saveListsElsewhere())
            continue;
        break;
    }
}

void OfferListsElsewhereAtClose(QWidget* window, const QString& message,
                                const SaveListsElsewhere& saveListsElsewhere) {
    for (;;) {
        const int choice = ReportErrorWithChoices(
            window, message,
            {QStringLiteral("Save the lists elsewhere..."), QStringLiteral("Close without saving")});
        // Only answer 0 with a failed saving asks again.
        if (choice != 0 || !saveListsElsewhere || saveListsElsewhere())
            return;
    }
}

} // namespace zembrix
