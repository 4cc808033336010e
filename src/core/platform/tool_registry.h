#pragma once
// A read-only view of the registry keys where installed tools, browsers and CAD programs record
// themselves. This machine has none, so every look-up reports "not found"; tests give fake keys.
// Key names ignore case and a leading "\"; the empty value name is a key's default value.
#include <QHash>
#include <QString>
#include <optional>

namespace zembrix {

enum class RegistryRoot { CurrentUser, LocalMachine, ClassesRoot };

// The process's own (32-bit) view of the registry, or the 64-bit view of 64-bit Windows.
enum class RegistryView { Default, Registry64 };

class ToolRegistry {
public:
    virtual ~ToolRegistry() = default;
    // The text of value `name` under `key` in `view`, or nothing when key or value is absent.
    virtual std::optional<QString> ReadText(RegistryRoot root, RegistryView view, const QString& key,
                                            const QString& name) const = 0;
    // The same in the process's own view.
    std::optional<QString> ReadText(RegistryRoot root, const QString& key, const QString& name) const {
        return ReadText(root, RegistryView::Default, key, name);
    }
    // Whether this 32-bit program runs on 64-bit Windows; never here.
    virtual bool IsWow64() const { return false; }
};

class NoToolRegistry final : public ToolRegistry {
public:
    using ToolRegistry::ReadText;
    std::optional<QString> ReadText(RegistryRoot, RegistryView, const QString&,
                                    const QString&) const override {
        return std::nullopt;
    }
};

// Keys and values held in memory, matched without regard to case.
class MemoryToolRegistry : public ToolRegistry {
public:
    using ToolRegistry::ReadText;
    void Set(RegistryRoot root, const QString& key, const QString& name, const QString& value,
             RegistryView view = RegistryView::Default);
    std::optional<QString> ReadText(RegistryRoot root, RegistryView view, const QString& key,
                                    const QString& name) const override;
    bool IsWow64() const override { return wow64; }

    bool wow64 = false;

private:
    QHash<QString, QString> values_;
};

} // namespace zembrix
