#pragma once
// The list-wide online actions of the parts-list window: the whole list handed to the online
// basket, the configuration check of every configurable line, the delivery date of every line
// and the mass download of documents and pictures. Each run holds the list it started on (a
// tab switch during the run changes nothing), shows the progress panel with Cancel, keeps the
// window painting between lines and, on every way out, hides the panel, enables the
// delivery-date button and restores the cursor. The steps are computed in core (list_runs.h).
#include "core/partslist/list_runs.h"

#include <QObject>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;

namespace zembrix {

class ProgramState;
class TPartListForm;

class TListRuns : public QObject {
    Q_OBJECT
public:
    // Puts the download and delivery-date buttons on `bar` and the check button on `bottomBar`.
    // Every run goes through the window's run guard (its progress panel, Cancel and locks).
    TListRuns(ProgramState& state, TPartListForm& form, QToolBar* bar, QToolBar* bottomBar);
    ~TListRuns() override;

    // The services are asked through this transport (tests hand in their own).
    void SetTransport(std::unique_ptr<HttpTransport> transport);
    // The pause after each online file of the mass download (1000 ms; tests shorten it).
    void SetDownloadPause(int milliseconds) { downloadPause_ = milliseconds; }

    // A run over a list is active (this window's or another through the same guard).
    bool Running() const;

    // Ctrl+B, the basket button and F-key action 23.
    void BtnAddPartslistToOnlineBasketClick();
    void ButtonICCheckClick();
    // The delivery-date button and F-key action 15.
    void ButtonDeliveryDatePartsListClick();
    // The mass download of the kinds of menu Tag `tag` (F-key action 16: Tag 1, datasheets).
    void MassDownloadClick(int tag);

    // The folder the mass download writes to; empty when the picker was cancelled.
    void SetFolderPicker(std::function<QString()> picker) { pickFolder_ = std::move(picker); }

private:
    class Run;
    QString PickFolder();
    HttpTransport& Transport();

    ProgramState& state_;
    TPartListForm& form_;
    std::unique_ptr<HttpTransport> transport_;
    QToolButton* deliveryDate_ = nullptr;
    QToolButton* icCheck_ = nullptr;
    QToolButton* massDownload_ = nullptr;
    QAction* basketRoundUp_ = nullptr;
    int downloadPause_ = 1000;
    std::function<QString()> pickFolder_;
    QString offlineCallXml_; // the offline check's last call XML, the next one's template
};

} // namespace zembrix
