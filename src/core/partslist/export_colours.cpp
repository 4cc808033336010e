/*
 * Recodes stored line colours for output: LegendColourOf swaps four pale shades for strong ones
 * and stays in the stored form, so it has to run before ExportColour makes the QColor.
 */
#include "core/partslist/export_colours.h"

#include <array>

namespace zembrix {

QColor ExportColour(quint32 colour) {
    if (colour & 0xFF000000u) {
        // The default desktop colours of the system colour indexes 0 to 30, as 0xRRGGBB.
        static constexpr std::array<quint32, 31> defaults = {
            0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
            0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0,
            0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
            0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x0078D7, 0xF0F0F0};
        // Only the low byte selects the entry; 31 and above fall back to #F0F0F0.
        const quint32 index = colour & 0xFFu;
        return QColor::fromRgb(index < defaults.size() ? defaults[index] : 0xF0F0F0u);
    }
    // Red is the lowest byte: 0xDC9100 gives red 0x00, green 0x91, blue 0xDC.
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

quint32 LegendColourOf(quint32 colour) {
    switch (colour) {
    case 0xFCF8F2:
        return 0xDC9100;
    case 0xF0F7FF:
        return 0x0096FF;
    case 0xF7FFF0:
        return 0x3C9600;
    case 0xF3EBFF:
        return 0x1900D0;
    default:
        return colour;
    }
}

} // namespace zembrix
