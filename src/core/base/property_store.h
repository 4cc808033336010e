#pragma once
// The one helper of property setters (the controls, the QR generator): store the new value and
// tell the setter whether anything changed, so that it repaints, lays out or regenerates only
// then.

namespace zembrix {

// Stores `value` in `field`; true when the field held another value.
template <typename T> bool Store(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace zembrix
