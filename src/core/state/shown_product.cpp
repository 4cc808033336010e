#include "core/state/shown_product.h"

namespace zembrix {

ShownProduct::ShownProduct(TProductListModel& model, QObject* parent)
    : QObject(parent), model_(model), selection_(&model) {
    connect(&selection_, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (model_.Node(current) != model_.Node(previous))
                    Q_EMIT FocusedRowChanged();
            });
}

TProductNode* ShownProduct::FocusedRow() const {
    return model_.Node(selection_.currentIndex());
}

bool ShownProduct::Select(TProductNode* node, bool scroll) {
    if (!node)
        return false;
    const QModelIndex index = model_.IndexOf(node, ColType);
    if (!index.isValid())
        return false;
    selection_.setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (scroll)
        Q_EMIT ScrollRequested(index);
    return true;
}

void ShownProduct::Refocus(TProductNode* node) {
    const QModelIndex index = model_.IndexOf(node, ColType);
    if (index.isValid())
        selection_.setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ShownProduct::ClearSelection() {
    selection_.clear();
}

void ShownProduct::SetEditID1(const QString& text) {
    if (text == editID1_)
        return;
    editID1_ = text;
    Q_EMIT IdentifiersChanged();
}

void ShownProduct::SetEditID2(const QString& text) {
    if (text == editID2_)
        return;
    editID2_ = text;
    Q_EMIT IdentifiersChanged();
}

void ShownProduct::SetEditX(const QString& text) {
    if (text == editX_)
        return;
    editX_ = text;
    Q_EMIT IdentifiersChanged();
}

void ShownProduct::SetIdentCodesFromType(const QString& typeCode) {
    const qsizetype bar = typeCode.indexOf(QStringLiteral(" | "));
    const QString id1 = bar >= 0 ? typeCode.left(bar) : typeCode;
    const QString id2 = bar >= 0 ? typeCode.mid(bar + 3) : QString();
    if (id1 == editID1_ && id2 == editID2_)
        return;
    editID1_ = id1;
    editID2_ = id2;
    Q_EMIT IdentifiersChanged();
}

} // namespace zembrix
