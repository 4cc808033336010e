#pragma once
// Composes a button's hint at the moment it is about to show (the hint reads the state of that
// moment, not of the last refresh).
#include "core/partslist/parts_list_hints.h"

#include <functional>

class QWidget;

namespace zembrix {

// Before each hint of `button`, its hint becomes compose(kind); an empty text shows none.
void ComposeHintAtShowTime(QWidget* button, TPartsListButton kind,
                           std::function<QString(TPartsListButton)> compose);

} // namespace zembrix
