#include "gui/main/main_captions_view.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>

#include <map>
#include <memory>

namespace zembrix {

namespace {

const QString ColumnPrefix = QStringLiteral("ProductList.Column");

struct Resolved {
    QObject* object = nullptr;
    int column = -1; // result-list column for "ProductList.ColumnN"
};

// The objects under one root by name, gathered in one walk, each name keeping the object a
// search by name finds: the root itself, else the first in findChild's order (a parent's direct
// children before any of their descendants, then each child's subtree in turn). Showing every
// caption looks up several hundred names; a search of the whole window for each took most of
// a language switch.
class TNamedObjects {
public:
    explicit TNamedObjects(QWidget* root) {
        if (!root)
            return;
        Add(root);
        Walk(root);
    }
    QObject* Find(const QString& name) const { return objects_.value(name); }

private:
    void Add(QObject* object) {
        const QString name = object->objectName();
        if (!name.isEmpty() && !objects_.contains(name))
            objects_.insert(name, object);
    }
    void Walk(QObject* parent) {
        const QObjectList& children = parent->children();
        for (QObject* child : children)
            Add(child);
        for (QObject* child : children)
            Walk(child);
    }

    QHash<QString, QObject*> objects_;
};

// Finds caption targets by name under the main window and the registered dialogs, each
// window walked once, on its first use.
class TCaptionTargets {
public:
    TCaptionTargets(QWidget* mainForm, const CaptionForms& forms) : mainForm_(mainForm), forms_(forms) {}

    QObject* InMainForm(const QString& name) { return Named(mainForm_).Find(name); }

    Resolved Resolve(const QString& target) {
        if (target.startsWith(ColumnPrefix)) {
            bool ok = false;
            const int column = target.mid(ColumnPrefix.size()).toInt(&ok);
            return ok ? Resolved{InMainForm(QStringLiteral("ProductList")), column} : Resolved{};
        }
        if (auto form = forms_.constFind(target); form != forms_.cend())
            return {form->data(), -1};
        const qsizetype dot = target.indexOf(u'.');
        if (dot > 0) {
            const auto form = forms_.constFind(target.left(dot));
            if (form == forms_.cend() || !form->data())
                return {};
            return {Named(form->data()).Find(target.mid(dot + 1)), -1};
        }
        return {InMainForm(target), -1};
    }

private:
    const TNamedObjects& Named(QWidget* root) {
        auto found = named_.find(root);
        if (found == named_.end())
            found = named_.emplace(root, std::make_unique<TNamedObjects>(root)).first;
        return *found->second;
    }

    QWidget* mainForm_;
    const CaptionForms& forms_;
    std::map<QWidget*, std::unique_ptr<TNamedObjects>> named_;
};

bool SetCaption(QObject* object, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(object)) {
        action->setText(text);
        return true;
    }
    if (auto* menu = qobject_cast<QMenu*>(object)) {
        menu->setTitle(text);
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        button->setText(text);
        return true;
    }
    if (auto* label = qobject_cast<QLabel*>(object)) {
        label->setText(text);
        return true;
    }
    if (auto* box = qobject_cast<QGroupBox*>(object)) {
        box->setTitle(text);
        return true;
    }
    if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow()) {
        widget->setWindowTitle(text);
        return true;
    }
    return false;
}

bool SetHint(QObject* object, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(object)) {
        action->setToolTip(text);
        return true;
    }
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        widget->setToolTip(text);
        return true;
    }
    return false;
}

bool SetTextHint(QObject* object, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(object)) {
        edit->setPlaceholderText(text);
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(object)) {
        combo->setPlaceholderText(text);
        return true;
    }
    return false;
}

bool SetColumnText(QObject* object, int column, TextRole role, const QString& text) {
    auto* view = qobject_cast<QAbstractItemView*>(object);
    if (!view || !view->model() || column < 0 || column >= view->model()->columnCount())
        return false;
    return view->model()->setHeaderData(column, Qt::Horizontal, text,
                                        role == TextRole::Header ? Qt::DisplayRole : Qt::ToolTipRole);
}

void FitWidth(QObject* object, const QString& text, int extra) {
    if (auto* widget = qobject_cast<QWidget*>(object))
        widget->setMinimumWidth(widget->fontMetrics().horizontalAdvance(text) + extra);
}

} // namespace

QObject* FindCaptionTarget(QWidget* mainForm, const CaptionForms& forms, const QString& target) {
    return TCaptionTargets(mainForm, forms).Resolve(target).object;
}

int ShowMainCaptions(const MainCaptions& captions, QWidget* mainForm, const CaptionForms& forms) {
    int shown = 0;
    QSet<QString> done;
    const std::vector<CaptionRow>& table = MainCaptionTable();
    TCaptionTargets targets(mainForm, forms);
    // The last row of a key holds its final text; walk backwards so each key is shown once.
    for (auto row = table.rbegin(); row != table.rend(); ++row) {
        if (row->Role == TextRole::Carrier || row->Role == TextRole::Field ||
            row->Role == TextRole::HelpKeyword)
            continue;
        const QString key = TextKey(row->Target, row->Role);
        if (done.contains(key) || !captions.Texts().contains(key))
            continue;
        done.insert(key);
        const Resolved target = targets.Resolve(row->Target);
        if (!target.object)
            continue;
        const QString text = captions.Texts().value(key);
        bool set = false;
        if (target.column >= 0)
            set = SetColumnText(target.object, target.column, row->Role, text);
        else if (row->Role == TextRole::Caption)
            set = SetCaption(target.object, text);
        else if (row->Role == TextRole::Hint)
            set = SetHint(target.object, text);
        else if (row->Role == TextRole::TextHint)
            set = SetTextHint(target.object, text);
        if (set && row->WidthExtra > 0)
            FitWidth(target.object, text, row->WidthExtra);
        shown += set ? 1 : 0;
    }
    for (const VisibilityFollower& follower : MainMenuVisibilityFollowers()) {
        QObject* item = targets.InMainForm(QLatin1String(follower.Item));
        QObject* leader = targets.InMainForm(QLatin1String(follower.Leader));
        if (item && leader) {
            auto* leaderWidget = qobject_cast<QWidget*>(leader);
            item->setProperty("visible", leaderWidget ? !leaderWidget->isHidden()
                                                      : leader->property("visible").toBool());
        }
    }
    return shown;
}

QString ShownText(QObject* object, TextRole role, int column) {
    if (column >= 0) {
        auto* view = qobject_cast<QAbstractItemView*>(object);
        if (!view || !view->model())
            return {};
        return view->model()
            ->headerData(column, Qt::Horizontal, role == TextRole::Header ? Qt::DisplayRole : Qt::ToolTipRole)
            .toString();
    }
    switch (role) {
    case TextRole::Caption:
        if (auto* action = qobject_cast<QAction*>(object))
            return action->text();
        if (auto* menu = qobject_cast<QMenu*>(object))
            return menu->title();
        if (auto* button = qobject_cast<QAbstractButton*>(object))
            return button->text();
        if (auto* label = qobject_cast<QLabel*>(object))
            return label->text();
        if (auto* box = qobject_cast<QGroupBox*>(object))
            return box->title();
        if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow())
            return widget->windowTitle();
        return {};
    case TextRole::Hint:
        if (auto* action = qobject_cast<QAction*>(object))
            return action->toolTip();
        if (auto* widget = qobject_cast<QWidget*>(object))
            return widget->toolTip();
        return {};
    case TextRole::TextHint:
        if (auto* edit = qobject_cast<QLineEdit*>(object))
            return edit->placeholderText();
        if (auto* combo = qobject_cast<QComboBox*>(object))
            return combo->placeholderText();
        return {};
    default:
        return {};
    }
}

} // namespace zembrix
