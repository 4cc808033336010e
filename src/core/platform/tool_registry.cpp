#include "core/platform/tool_registry.h"

namespace zembrix {

namespace {
QString Slot(RegistryRoot root, RegistryView view, const QString& key, const QString& name) {
    QString k = key;
    while (k.startsWith(u'\\'))
        k.remove(0, 1);
    while (k.endsWith(u'\\'))
        k.chop(1);
    static const QString roots[] = {QStringLiteral("HKCU\\"), QStringLiteral("HKLM\\"),
                                    QStringLiteral("HKCR\\")};
    return (view == RegistryView::Registry64 ? QStringLiteral("64:") : QStringLiteral("32:")) +
           roots[int(root)] + k.toCaseFolded() + u'|' + name.toCaseFolded();
}
} // namespace

void MemoryToolRegistry::Set(RegistryRoot root, const QString& key, const QString& name, const QString& value,
                             RegistryView view) {
    values_.insert(Slot(root, view, key, name), value);
}

std::optional<QString> MemoryToolRegistry::ReadText(RegistryRoot root, RegistryView view, const QString& key,
                                                    const QString& name) const {
    const auto it = values_.constFind(Slot(root, view, key, name));
    if (it == values_.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace zembrix
