#include "core/platform/tool_registry.h"

namespace zembrix {

namespace {
QString Slot(RegistryRoot root, const QString& key, const QString& name) {
    QString k = key;
    while (k.endsWith(u'\\'))
        k.chop(1);
    return (root == RegistryRoot::CurrentUser ? QStringLiteral("HKCU\\") : QStringLiteral("HKLM\\")) +
           k.toCaseFolded() + u'|' + name.toCaseFolded();
}
} // namespace

void MemoryToolRegistry::Set(RegistryRoot root, const QString& key, const QString& name, const QString& value) {
    values_.insert(Slot(root, key, name), value);
}

std::optional<QString> MemoryToolRegistry::ReadText(RegistryRoot root, const QString& key, const QString& name) const {
    const auto it = values_.constFind(Slot(root, key, name));
    if (it == values_.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace zembrix
