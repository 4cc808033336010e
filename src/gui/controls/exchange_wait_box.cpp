#include "gui/controls/exchange_wait_box.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QUrl>

namespace zembrix {

namespace {

class ExchangeWaitBox final : public ExchangeWaitNotice {
public:
    ExchangeWaitBox(const QString& url, std::function<void()> cancel) {
        QWidget* owner = QApplication::activeModalWidget();
        if (!owner)
            owner = QApplication::activeWindow();
        box_ = new QProgressDialog(owner);
        box_->setObjectName(QStringLiteral("ExchangeWaitBox"));
        box_->setWindowTitle(QStringLiteral("Zembrix"));
        const QUrl address(url);
        const QString server = address.host().isEmpty() ? url : address.host();
        box_->setLabelText(QStringLiteral("Waiting for the answer of %1…").arg(server));
        box_->setCancelButtonText(QStringLiteral("Cancel"));
        box_->setRange(0, 0); // a busy bar: the call cannot tell how far it is
        box_->setWindowModality(Qt::ApplicationModal);
        box_->setAutoReset(false);
        box_->setAutoClose(false);
        box_->setMinimumDuration(0);
        // Cancel, Escape and the window's close button all end the call.
        QObject::connect(box_, &QProgressDialog::canceled, box_, cancel);
        QObject::connect(box_, &QDialog::rejected, box_, cancel);
        box_->show();
    }

    ~ExchangeWaitBox() override { delete box_.data(); }

private:
    QPointer<QProgressDialog> box_; // gone already when its owner went first
};

} // namespace

void InstallExchangeWaitBox() {
    SetExchangeWaitNotice(
        [](const QString& url, std::function<void()> cancel) -> std::unique_ptr<ExchangeWaitNotice> {
            return std::make_unique<ExchangeWaitBox>(url, std::move(cancel));
        });
}

} // namespace zembrix
