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

class QObject;
class QWidget;

namespace zembrix {

using CaptionForms = QHash<QString, QPointer<QWidget>>;

// The object a target names, or nullptr.
QObject* FindCaptionTarget(QWidget* mainForm, const CaptionForms& forms, const QString& target);

// Shows every caption, hint, text hint and column header; returns how many were shown.
int ShowMainCaptions(const MainCaptions& captions, QWidget* mainForm, const CaptionForms& forms);

// The text an object shows in a role (what ShowMainCaptions set), for checks; empty when the
// object cannot show that role.
QString ShownText(QObject* object, TextRole role, int column = -1);

} // namespace zembrix
