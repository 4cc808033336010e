#pragma once
// The demo pictures: for every picture id a photo and its small list symbol, for every symbol
// id a schematic symbol in two sizes, drawn without text so that they look alike everywhere.
#include "demo_catalogue.h"

namespace zembrix::demo {

// Writes "pic/", "si0/", "sy1/" and "sym/" below `folder`, which is emptied first.
bool WritePictures(const DemoCatalogue& demo, const QString& folder, QString* error);

} // namespace zembrix::demo
