#pragma once
// A read-only view of the registry keys where installed tools, browsers and CAD programs record
// themselves. This machine has none, so every look-up reports "not found"; tests give fake keys.
#include <QHash>
#include <QString>
#include <optional>

namespace zembrix {

enum class RegistryRoot { CurrentUser, LocalMachine };

class ToolRegistry {
public:
    virtual ~ToolRegistry() = default;
    // The text of value `name` under `key`, or nothing when key or value is absent.
    virtual std::optional<QString> ReadText(RegistryRoot root, const QString& key, const QString& name) const = 0;
};

class NoToolRegistry final : public ToolRegistry {
public:
    std::optional<QString> ReadText(RegistryRoot, const QString&, const QString&) const override {
        return std::nullopt;
    }
};

// Keys and values held in memory, matched without regard to case.
class MemoryToolRegistry final : public ToolRegistry {
public:
    void Set(RegistryRoot root, const QString& key, const QString& name, const QString& value);
    std::optional<QString> ReadText(RegistryRoot root, const QString& key, const QString& name) const override;

private:
    QHash<QString, QString> values_;
};

} // namespace zembrix
