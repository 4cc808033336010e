#include "core/platform/directory_lookup.h"

#include "core/base/program_error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <ldap.h>
#include <memory>
#include <sys/time.h>

namespace zembrix {

namespace {

// The keys of one LDAP configuration file ("KEY value", "#" comments); names in upper case.
void ReadConfigFile(const QString& path, LdapDirectoryConfig& config, QString& host, QString& port) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype blank = line.indexOf(QRegularExpression(QStringLiteral("\\s")));
        if (blank < 0)
            continue;
        const QString key = line.left(blank).toUpper();
        const QString value = line.mid(blank).trimmed();
        if (key == u"URI")
            config.Uri = value;
        else if (key == u"BASE")
            config.Base = value;
        else if (key == u"SASL_MECH")
            config.SaslMech = value;
        else if (key == u"HOST")
            host = value.section(u' ', 0, 0, QString::SectionSkipEmpty);
        else if (key == u"PORT")
            port = value;
    }
}

struct LdapHandle {
    void operator()(LDAP* ld) const { ldap_unbind_ext_s(ld, nullptr, nullptr); }
};

struct LdapMessage {
    void operator()(LDAPMessage* message) const { ldap_msgfree(message); }
};

// No questions to answer: the mechanism takes what it needs from the user's session (the
// Kerberos ticket of GSSAPI).
int NoInteraction(LDAP*, unsigned, void*, void*) { return LDAP_SUCCESS; }

[[noreturn]] void Fail(const QString& what, const LdapDirectoryConfig& config, int code) {
    throw EProgramError(QStringLiteral("The directory %1 %2: %3")
                            .arg(config.Uri, what, QString::fromUtf8(ldap_err2string(code))));
}

} // namespace

QStringList SystemLdapConfigFiles(const std::function<QString(const QString& name)>& environment) {
    QStringList files;
    const QString conf = environment(QStringLiteral("LDAPCONF"));
    files << (conf.isEmpty() ? QStringLiteral("/etc/ldap/ldap.conf") : conf);
    const QString home = environment(QStringLiteral("HOME"));
    if (!home.isEmpty())
        files << QDir(home).filePath(QStringLiteral("ldaprc")) << QDir(home).filePath(QStringLiteral(".ldaprc"));
    const QString rc = environment(QStringLiteral("LDAPRC"));
    if (!rc.isEmpty())
        files << rc;
    return files;
}

LdapDirectoryConfig ReadLdapDirectoryConfig(const QString& servicesEntry, const QStringList& configFiles,
                                            const std::function<QString(const QString& name)>& environment) {
    LdapDirectoryConfig config;
    const QString entry = servicesEntry.trimmed();
    if (!entry.isEmpty()) {
        const QUrl url(entry);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && !url.host().isEmpty() &&
            (scheme == u"ldap" || scheme == u"ldaps")) {
            config.Uri = scheme + QStringLiteral("://") + url.host(QUrl::FullyEncoded) +
                         (url.port() > 0 ? u':' + QString::number(url.port()) : QString());
            QString base = url.path(QUrl::FullyDecoded);
            while (base.startsWith(u'/'))
                base.remove(0, 1);
            config.Base = base;
        }
        return config; // the installation's own entry decides alone
    }
    QString host, port;
    for (const QString& file : configFiles)
        ReadConfigFile(file, config, host, port);
    if (const QString uri = environment(QStringLiteral("LDAPURI")); !uri.isEmpty())
        config.Uri = uri;
    if (const QString base = environment(QStringLiteral("LDAPBASE")); !base.isEmpty())
        config.Base = base;
    if (const QString mech = environment(QStringLiteral("LDAPSASL_MECH")); !mech.isEmpty())
        config.SaslMech = mech;
    if (config.Uri.isEmpty() && !host.isEmpty())
        config.Uri = QStringLiteral("ldap://") + host + (port.isEmpty() ? QString() : u':' + port);
    return config;
}

std::optional<TAdUser> GetCurrentAdUser(const LdapDirectoryConfig& config, const QString& userName) {
    if (!config.IsSet() || userName.isEmpty())
        return std::nullopt;

    LDAP* raw = nullptr;
    int code = ldap_initialize(&raw, config.Uri.toUtf8().constData());
    if (code != LDAP_SUCCESS || !raw)
        Fail(QStringLiteral("cannot be used"), config, code);
    const std::unique_ptr<LDAP, LdapHandle> ld(raw);

    const qint64 ms = qMax<qint64>(1, config.Timeout.count());
    timeval timeout{time_t(ms / 1000), suseconds_t((ms % 1000) * 1000)};
    int version = LDAP_VERSION3;
    int seconds = int(qMax<qint64>(1, (ms + 999) / 1000));
    ldap_set_option(ld.get(), LDAP_OPT_PROTOCOL_VERSION, &version);
    ldap_set_option(ld.get(), LDAP_OPT_NETWORK_TIMEOUT, &timeout); // the connection
    ldap_set_option(ld.get(), LDAP_OPT_TIMEOUT, &timeout);         // every answer awaited
    ldap_set_option(ld.get(), LDAP_OPT_TIMELIMIT, &seconds);       // the server's search
    ldap_set_option(ld.get(), LDAP_OPT_REFERRALS, LDAP_OPT_OFF);

    if (config.SaslMech.isEmpty()) {
        berval none{0, nullptr};
        code = ldap_sasl_bind_s(ld.get(), nullptr, LDAP_SASL_SIMPLE, &none, nullptr, nullptr, nullptr);
    } else {
        code = ldap_sasl_interactive_bind_s(ld.get(), nullptr, config.SaslMech.toUtf8().constData(), nullptr,
                                            nullptr, LDAP_SASL_QUIET, NoInteraction, nullptr);
    }
    if (code != LDAP_SUCCESS)
        Fail(QStringLiteral("refused the sign-in"), config, code);

    QByteArray name = userName.toUtf8();
    berval raw_name{ber_len_t(name.size()), name.data()};
    berval escaped{0, nullptr};
    if (ldap_bv2escaped_filter_value(&raw_name, &escaped) != 0)
        Fail(QStringLiteral("cannot be asked for that user"), config, LDAP_NO_MEMORY);
    const QByteArray value(escaped.bv_val, qsizetype(escaped.bv_len));
    ber_memfree(escaped.bv_val);
    const QByteArray filter = "(|(uid=" + value + ")(sAMAccountName=" + value + ")(cn=" + value + "))";

    char country[] = "c";
    char* attributes[] = {country, nullptr};
    LDAPMessage* found = nullptr;
    code = ldap_search_ext_s(ld.get(), config.Base.toUtf8().constData(), LDAP_SCOPE_SUBTREE, filter.constData(),
                             attributes, 0, nullptr, nullptr, &timeout, 1, &found);
    const std::unique_ptr<LDAPMessage, LdapMessage> answer(found);
    if (code == LDAP_NO_SUCH_OBJECT)
        return std::nullopt;
    if (code != LDAP_SUCCESS && code != LDAP_SIZELIMIT_EXCEEDED)
        Fail(QStringLiteral("could not be searched"), config, code);
    LDAPMessage* entry = ldap_first_entry(ld.get(), answer.get());
    if (!entry)
        return std::nullopt;

    TAdUser user;
    if (char* dn = ldap_get_dn(ld.get(), entry)) {
        user.Dn = QString::fromUtf8(dn);
        ldap_memfree(dn);
    }
    if (berval** values = ldap_get_values_len(ld.get(), entry, "c")) {
        if (values[0])
            user.Country = QString::fromUtf8(values[0]->bv_val, qsizetype(values[0]->bv_len)).trimmed();
        ldap_value_free_len(values);
    }
    return user;
}

std::optional<QString> LdapDirectoryLookup::CurrentUserCountry() const {
    const auto environment = [this](const QString& name) { return environment_ ? environment_(name) : QString(); };
    const LdapDirectoryConfig config = ReadLdapDirectoryConfig(servicesEntry_ ? servicesEntry_() : QString(),
                                                               SystemLdapConfigFiles(environment), environment);
    const std::optional<TAdUser> user = GetCurrentAdUser(config, userName_ ? userName_() : QString());
    if (!user || user->Country.isEmpty())
        return std::nullopt;
    return user->Country;
}

} // namespace zembrix
