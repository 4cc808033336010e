#pragma once
// The user's entry in the organisation's directory. Only the country attribute is read, for
// internal users whose computer name carries no country. This machine has no directory, so
// the implementation here finds nothing; tests give a fake.
#include <QString>
#include <optional>

namespace zembrix {

class DirectoryLookup {
public:
    virtual ~DirectoryLookup() = default;
    // The country attribute "c" of the logged-on user's directory object; nothing when the
    // user has no object. May throw EProgramError when the directory cannot be asked.
    virtual std::optional<QString> CurrentUserCountry() const = 0;
};

class NoDirectoryLookup final : public DirectoryLookup {
public:
    std::optional<QString> CurrentUserCountry() const override { return std::nullopt; }
};

} // namespace zembrix
