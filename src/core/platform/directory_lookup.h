#pragma once
// The user's entry in the organisation's directory. Only the country attribute is read, for
// internal users whose computer name carries no country. On this system the directory is LDAP
// (an Active Directory answers LDAP too): the server and the search base come from the system's
// LDAP configuration or from the "Directory" entry of the installation settings; tests give a
// fake or a server of their own.
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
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

// Where the directory is and how to sign in to it.
struct LdapDirectoryConfig {
    QString Uri;      // "ldap://host:port" (or ldaps, ldapi); empty: none configured
    QString Base;     // the search base, "dc=example,dc=com"; empty: no directory
    QString SaslMech; // e.g. "GSSAPI" (with the user's Kerberos ticket); empty: anonymous bind
    std::chrono::milliseconds Timeout{4000}; // for the connection, the bind and the search each
    bool IsSet() const { return !Uri.isEmpty() && !Base.isEmpty(); }
};

// The directory settings: the installation's "Directory" entry, an LDAP address with the base
// as its path ("ldap://dc.example.com/dc=example,dc=com"), when given; otherwise "URI" (or
// "HOST" and "PORT"), "BASE" and "SASL_MECH" of the LDAP configuration files, later files
// overriding earlier ones, and then the variables LDAPURI, LDAPBASE and LDAPSASL_MECH of
// `environment`. Without a base or an address there is no directory (never libldap's default
// of the local host).
LdapDirectoryConfig ReadLdapDirectoryConfig(const QString& servicesEntry, const QStringList& configFiles,
                                            const std::function<QString(const QString& name)>& environment);

// The system's LDAP configuration files in the order they apply: LDAPCONF (else
// /etc/ldap/ldap.conf), then ~/ldaprc, ~/.ldaprc and LDAPRC in the working folder.
QStringList SystemLdapConfigFiles(const std::function<QString(const QString& name)>& environment);

// The directory entry of the user `userName`.
struct TAdUser {
    QString Dn;
    QString Country; // the attribute "c"; empty when the entry has none
};

// Finds the entry of `userName` (matched as "uid", "sAMAccountName" or "cn", the name escaped
// for the filter) below the base, after an anonymous bind or one with the SASL mechanism
// given. Nothing, without connecting, when `config` names no directory; nothing when the user
// has no entry. Raises EProgramError with the library's reason when the directory cannot be
// reached, refuses the bind or the search, or does not answer within the time-out.
std::optional<TAdUser> GetCurrentAdUser(const LdapDirectoryConfig& config, const QString& userName);

// The lookup of the program: the settings are read when it is asked (the installation's
// entry may come later than the lookup is made).
class LdapDirectoryLookup final : public DirectoryLookup {
public:
    LdapDirectoryLookup(std::function<QString()> servicesEntry, std::function<QString(const QString&)> environment,
                        std::function<QString()> userName)
        : servicesEntry_(std::move(servicesEntry)), environment_(std::move(environment)),
          userName_(std::move(userName)) {}
    std::optional<QString> CurrentUserCountry() const override;

private:
    std::function<QString()> servicesEntry_;
    std::function<QString(const QString&)> environment_;
    std::function<QString()> userName_;
};

} // namespace zembrix
