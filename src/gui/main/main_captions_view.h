#pragma once
// Shows the captions of the main window and its dialogs on the controls that exist: each
// text goes to the object (widget or action) of the target's name, under the main window or
// under a registered dialog ("TSettings.GroupBox2" is GroupBox2 of the dialog registered as
// "TSettings"). Texts kept only for other operations (carriers, help words, fields) are not
// shown. A target without an object is skipped, so controls added later show their captions
// as soon as they exist.
#include "core/settings/main_captions.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>

class QObject;
class QWidget;

namespace zembrix {

using CaptionForms = QHash<QString, QPointer<QWidget>>;

// The objects of the main window and of the registered dialogs by name, for a stretch of work
// that makes and renames no control (a language switch): each window is walked once, on its
// first use, and every name after that is a lookup instead of a search of the whole window.
// Each name finds the object findChild finds; an object deleted meanwhile is found as none.
class TNamedControls {
public:
    TNamedControls(QWidget* mainForm, const CaptionForms& forms);
    ~TNamedControls();
    TNamedControls(const TNamedControls&) = delete;
    TNamedControls& operator=(const TNamedControls&) = delete;

    // The object of the main window named `name`, or nullptr.
    QObject* InMainForm(const QString& name);
    // The object a caption target names, or nullptr: "Form.Control" under the dialog registered
    // as "Form", a registered dialog itself, "ProductList.ColumnN" (the result list, with N
    // in `column`), else a name under the main window.
    QObject* Resolve(const QString& target, int* column = nullptr);

private:
    class TNamedObjects;
    const TNamedObjects& Named(QWidget* root);

    QWidget* mainForm_;
    const CaptionForms& forms_;
    std::map<QWidget*, std::unique_ptr<TNamedObjects>> named_;
};

// Shows every caption, hint, text hint and column header, finding the controls through
// `controls`; returns how many were shown.
int ShowMainCaptions(const MainCaptions& captions, TNamedControls& controls);

// The text an object shows in a role (what ShowMainCaptions set), for checks; empty when the
// object cannot show that role.
QString ShownText(QObject* object, TextRole role, int column = -1);

} // namespace zembrix
