/*
 * Puts the texts of the caption table onto live Qt objects and reads them back. ShowMainCaptions
 * turns a table row into an object through TNamedControls, then hands it to the setter for the
 * row's role; a setter answers false when the object's class has no place for such a text. The
 * name index of a window is built at the first lookup under it and kept, so a control made or
 * renamed later needs a new TNamedControls. ShownText tests classes in the same order as the
 * setters, so both must change together.
 */
#include "gui/main/main_captions_view.h"

#include "gui/controls/drawable_symbols.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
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

// The order of the casts matters: a QMenu is a widget and a window too, so it has to be caught
// before the window title branch at the end. Group box and window titles are passed on without
// symbol replacement.
bool SetCaption(QObject* object, const QString& text) {
    // A symbol of the caption that the fonts lack is shown as its stand-in (menu items are
    // drawn in the menus' font).
    if (auto* action = qobject_cast<QAction*>(object)) {
        action->setText(DrawableSymbols(text, QApplication::font("QMenu")));
        return true;
    }
    if (auto* menu = qobject_cast<QMenu*>(object)) {
        menu->setTitle(DrawableSymbols(text, menu->font()));
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        button->setText(DrawableSymbols(text, button->font()));
        return true;
    }
    if (auto* label = qobject_cast<QLabel*>(object)) {
        label->setText(DrawableSymbols(text, label->font()));
        return true;
    }
    if (auto* box = qobject_cast<QGroupBox*>(object)) {
        box->setTitle(text);
        return true;
    }
    // Only a top-level widget has a visible title; a child widget of another class falls through
    // to false and is not counted as shown.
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

// With 10 columns, 0 to 9 are accepted. A role other than Header writes the column's tooltip, and
// the model's own answer decides whether the text counts as shown.
bool SetColumnText(QObject* object, int column, TextRole role, const QString& text) {
    auto* view = qobject_cast<QAbstractItemView*>(object);
    if (!view || !view->model() || column < 0 || column >= view->model()->columnCount())
        return false;
    return view->model()->setHeaderData(column, Qt::Horizontal, text,
                                        role == TextRole::Header ? Qt::DisplayRole : Qt::ToolTipRole);
}

// Replaces the earlier minimum instead of raising it, so a shorter language lets the control
// shrink again: a text 80 pixels wide with an extra of 24 gives 104. Actions have no width and are
// left alone.
void FitWidth(QObject* object, const QString& text, int extra) {
    if (auto* widget = qobject_cast<QWidget*>(object))
        widget->setMinimumWidth(widget->fontMetrics().horizontalAdvance(text) + extra);
}

} // namespace

// The objects under one root by name, gathered in one walk, each name keeping the object a
// search by name finds: the root itself, else the first in findChild's order (a parent's direct
// children before any of their descendants, then each child's subtree in turn). Showing every
// caption looks up several hundred names; a search of the whole window for each took most of
// a language switch.
class TNamedControls::TNamedObjects {
public:
    // A null root leaves the index empty, so each lookup under it gives nullptr.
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
    // Two passes keep findChild's order: if child A contains an "X" and its later sibling is
    // itself named "X", the sibling is recorded first and wins. A single pass that descended at
    // once would pick the one inside A.
    void Walk(QObject* parent) {
        const QObjectList& children = parent->children();
        for (QObject* child : children)
            Add(child);
        for (QObject* child : children)
            Walk(child);
    }

    QHash<QString, QPointer<QObject>> objects_;
};

// The forms are held by reference and the main form by plain pointer, so both must outlive this
// object.
TNamedControls::TNamedControls(QWidget* mainForm, const CaptionForms& forms)
    : mainForm_(mainForm), forms_(forms) {}

// Defined here because the header only declares TNamedObjects, and destroying the unique_ptr
// values needs the complete type.
TNamedControls::~TNamedControls() = default;

QObject* TNamedControls::InMainForm(const QString& name) { return Named(mainForm_).Find(name); }

QObject* TNamedControls::Resolve(const QString& target, int* column) {
    if (column)
        *column = -1;
    // Tested before the dot rule, which would otherwise take "ProductList" for a dialog's name.
    // "ProductList.Column3" gives the list with column 3; the range is checked later, in
    // SetColumnText.
    if (target.startsWith(ColumnPrefix)) {
        bool ok = false;
        const int number = target.mid(ColumnPrefix.size()).toInt(&ok);
        if (!ok)
            return nullptr;
        if (column)
            *column = number;
        return InMainForm(QStringLiteral("ProductList"));
    }
    // A registered dialog that has been deleted gives nullptr here; the name is not then sought
    // under the main window.
    if (auto form = forms_.constFind(target); form != forms_.cend())
        return form->data();
    // Splits at the first dot, so "TSettings.A.B" seeks "A.B" in TSettings. An unregistered form
    // ends the search with nullptr, while a name starting with a dot is sought whole in the main
    // window.
    const qsizetype dot = target.indexOf(u'.');
    if (dot > 0) {
        const auto form = forms_.constFind(target.left(dot));
        if (form == forms_.cend() || !form->data())
            return nullptr;
        return Named(form->data()).Find(target.mid(dot + 1));
    }
    return InMainForm(target);
}

// Entries are not erased, so the returned reference stays valid as long as this object lives.
const TNamedControls::TNamedObjects& TNamedControls::Named(QWidget* root) {
    auto found = named_.find(root);
    if (found == named_.end())
        found = named_.emplace(root, std::make_unique<TNamedObjects>(root)).first;
    return *found->second;
}

int ShowMainCaptions(const MainCaptions& captions, TNamedControls& targets) {
    int shown = 0;
    QSet<QString> done;
    const std::vector<CaptionRow>& table = MainCaptionTable();
    // The last row of a key holds its final text; walk backwards so each key is shown once.
    for (auto row = table.rbegin(); row != table.rend(); ++row) {
        if (row->Role == TextRole::Carrier || row->Role == TextRole::Field ||
            row->Role == TextRole::HelpKeyword)
            continue;
        const QString key = TextKey(row->Target, row->Role);
        if (done.contains(key) || !captions.Has(row->Target, row->Role))
            continue;
        // Marked before the object is sought, so a target without an object is not tried again
        // with an earlier row's settings.
        done.insert(key);
        int column = -1;
        QObject* target = targets.Resolve(row->Target, &column);
        if (!target)
            continue;
        const QString text = captions.Texts().value(key);
        bool set = false;
        // The column decides before the role, because the object found for a column is the whole
        // list, not a control with a caption of its own.
        if (column >= 0)
            set = SetColumnText(target, column, row->Role, text);
        else if (row->Role == TextRole::Caption)
            set = SetCaption(target, text);
        else if (row->Role == TextRole::Hint)
            set = SetHint(target, text);
        else if (row->Role == TextRole::TextHint)
            set = SetTextHint(target, text);
        // Measured only after a successful set, and with the table's text, before any symbol was
        // replaced.
        if (set && row->WidthExtra > 0)
            FitWidth(target, text, row->WidthExtra);
        shown += set ? 1 : 0;
    }
    for (const VisibilityFollower& follower : MainMenuVisibilityFollowers()) {
        QObject* item = targets.InMainForm(QLatin1String(follower.Item));
        QObject* leader = targets.InMainForm(QLatin1String(follower.Leader));
        if (item && leader) {
            // For a widget, isHidden is asked instead of "visible", which is also false while a
            // parent is not shown; a leader in a window still waiting to be shown would otherwise
            // hide its item. An action has no such parent state, so its property is read directly.
            auto* leaderWidget = qobject_cast<QWidget*>(leader);
            item->setProperty("visible", leaderWidget ? !leaderWidget->isHidden()
                                                      : leader->property("visible").toBool());
        }
    }
    return shown;
}

// Captions come back as displayed, so one with a replaced symbol differs from the table's text.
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
        // Qt derives an action's tooltip from its text when none was set, so a non-empty result
        // does not prove that a hint was shown.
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
    // A Header role without a column ends here too, as do the roles that are not shown on
    // controls.
    default:
        return {};
    }
}

} // namespace zembrix
