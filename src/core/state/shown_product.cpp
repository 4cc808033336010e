#include "core/state/shown_product.h"

#include <QVarLengthArray>

#include <algorithm>
#include <utility>
#include <vector>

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

QList<TProductNode*> ShownProduct::SelectedRowsInListOrder() const {
    // The selection model lists its ranges in the order they were selected. A row's place in
    // the list is its path of row numbers from the top level down; paths compare in the order
    // the rows are drawn. Rows are one or two levels deep, so a path lives beside its row
    // without an allocation of its own, and a selection made in the list's order (Ctrl+A, a
    // range dragged down) is taken as it comes: a whole list of rows stays cheap.
    using Path = QVarLengthArray<int, 4>;
    std::vector<std::pair<Path, TProductNode*>> selected;
    const QModelIndexList indexes = selection_.selectedRows();
    selected.reserve(size_t(indexes.size()));
    for (const QModelIndex& index : indexes) {
        TProductNode* node = model_.Node(index);
        if (!node)
            continue;
        Path path;
        for (QModelIndex i = index; i.isValid(); i = i.parent())
            path.append(i.row());
        std::reverse(path.begin(), path.end());
        selected.emplace_back(std::move(path), node);
    }
    const auto listOrder = [](const auto& a, const auto& b) {
        return std::lexicographical_compare(a.first.cbegin(), a.first.cend(), b.first.cbegin(),
                                            b.first.cend());
    };
    if (!std::is_sorted(selected.cbegin(), selected.cend(), listOrder))
        std::sort(selected.begin(), selected.end(), listOrder);
    QList<TProductNode*> rows;
    rows.reserve(qsizetype(selected.size()));
    for (const auto& entry : selected)
        rows.append(entry.second);
    return rows;
}

QList<const TProductNodeData*> ShownProduct::SelectedDataInListOrder() const {
    QList<const TProductNodeData*> rows;
    for (const TProductNode* node : SelectedRowsInListOrder())
        rows.append(&node->Data);
    return rows;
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
