#pragma once
// The registry keys where installed tools, browsers and CAD programs record themselves. This
// machine has no registry: the current user's hive is an ini file beside the settings file (the
// one place the program writes, the CAD set-up), every other root reports "not found"; tests
// give fake keys. Key names ignore case and a leading "\"; the empty value name is a key's
// default value.
#include "core/platform/file_writing.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace zembrix {

enum class RegistryRoot { CurrentUser, LocalMachine, ClassesRoot };

// The process's own (32-bit) view of the registry, or the 64-bit view of 64-bit Windows.
enum class RegistryView { Default, Registry64 };

// A text value of the current user to write: its key, its name, its text.
struct TRegistryValue {
    QString Key;
    QString Name;
    QString Value;
};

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
    // Writes text values of the current user together (keys created when missing): all of them,
    // or none and false with `error` when any cannot be stored. Only the current user's hive is
    // writable.
    virtual bool WriteTexts(const QList<TRegistryValue>& values, QString* error) = 0;
    // One value.
    bool WriteText(const QString& key, const QString& name, const QString& value, QString* error) {
        return WriteTexts({{key, name, value}}, error);
    }
    // How the writes of the hive's file run (a window's: on a worker while it paints); empty for
    // in place.
    void SetWriteRunner(WriteRunner runner) { writeRunner_ = std::move(runner); }

protected:
    WriteRunner writeRunner_;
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
    bool WriteTexts(const QList<TRegistryValue>& values, QString* error) override;

    bool wow64 = false;

private:
    QHash<QString, QString> values_;
};

// The current user's hive as an ini file: one section per key (its path as written, without a
// leading "\"), one line per value, the value in double quotes so blanks and quotes survive.
// Each write replaces the whole file atomically; later reads see it. Other roots hold nothing.
class HiveFileToolRegistry final : public ToolRegistry {
public:
    using ToolRegistry::ReadText;
    explicit HiveFileToolRegistry(QString path);
    std::optional<QString> ReadText(RegistryRoot root, RegistryView view, const QString& key,
                                    const QString& name) const override;
    bool WriteTexts(const QList<TRegistryValue>& values, QString* error) override;
    const QString& Path() const { return path_; }

private:
    struct Key {
        QString Name;                   // as first written
        QList<QPair<QString, QString>> Values; // in file order, names as written
    };
    void Load();
    QString path_;
    QList<Key> keys_;
};

// The hive file of a settings file: "ToolRegistry.ini" in its folder.
QString HiveFilePathBeside(const QString& settingsFilePath);

} // namespace zembrix
