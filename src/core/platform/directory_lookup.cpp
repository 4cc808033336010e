/*
 * Collects the LDAP settings, asks the directory for one user's entry and hands back the country
 * in it. CurrentUserCountry drives the whole path: it lists the configuration files, merges them
 * with the environment, and passes the result to GetCurrentAdUser, which binds, searches and
 * copies the values out. The LDAP calls go through one shared table of functions, filled on first
 * use. Missing settings, a missing user or a missing country give nothing, while a directory that
 * fails raises EProgramError.
 */
#include "core/platform/directory_lookup.h"

#include "core/base/program_error.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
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
    // A file that is missing or unreadable changes nothing, so the values of earlier files stay.
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // The first blank or tab ends the key: "BASE   dc=example" gives "BASE" and "dc=example".
        // The line is already trimmed, so no blank means a key without a value, which leaves an
        // earlier value alone.
        const qsizetype blank = line.indexOf(QRegularExpression(QStringLiteral("\\s")));
        if (blank < 0)
            continue;
        const QString key = line.left(blank).toUpper();
        const QString value = line.mid(blank).trimmed();
        // Host and port go back separately from the configuration, because they count only when no
        // address turns up in any file or variable. Of several hosts on the line the first is
        // kept.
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

// The directory library is loaded on the first lookup, not with the program: it and the
// libraries it needs (TLS, SASL, Kerberos) are a dozen files, a millisecond and a few MiB that
// every start would pay, for a lookup that only some internal users' starts make.
class LdapLibrary {
public:
    // The types come from the library's header through decltype, which does not evaluate its
    // operand and so creates no link-time need for the library.
    decltype(&ldap_initialize) Initialize = nullptr;
    decltype(&ldap_set_option) SetOption = nullptr;
    decltype(&ldap_sasl_bind_s) SaslBind = nullptr;
    decltype(&ldap_sasl_interactive_bind_s) SaslInteractiveBind = nullptr;
    decltype(&ldap_bv2escaped_filter_value) EscapeFilterValue = nullptr;
    decltype(&ber_memfree) BerMemFree = nullptr;
    decltype(&ldap_search_ext_s) Search = nullptr;
    decltype(&ldap_first_entry) FirstEntry = nullptr;
    decltype(&ldap_get_dn) GetDn = nullptr;
    decltype(&ldap_memfree) MemFree = nullptr;
    decltype(&ldap_get_values_len) GetValues = nullptr;
    decltype(&ldap_value_free_len) FreeValues = nullptr;
    decltype(&ldap_msgfree) MessageFree = nullptr;
    decltype(&ldap_unbind_ext_s) Unbind = nullptr;
    decltype(&ldap_err2string) ErrorText = nullptr;

    // The library, loaded once for the whole program; raises EProgramError when it cannot be
    // loaded or lacks a function.
    static const LdapLibrary& Get() {
        // The constructor records a failure instead of throwing. The static object therefore
        // counts as built, and later calls raise the same message without trying to load again.
        static const LdapLibrary library;
        if (!library.problem_.isEmpty())
            throw EProgramError(library.problem_);
        return library;
    }

private:
    LdapLibrary() : file_(QStringLiteral(ZEMBRIX_LDAP_LIBRARY)) {
        if (!file_.load()) {
            problem_ =
                QStringLiteral("The directory library could not be loaded: %1").arg(file_.errorString());
            return;
        }
        Resolve(Initialize, "ldap_initialize");
        Resolve(SetOption, "ldap_set_option");
        Resolve(SaslBind, "ldap_sasl_bind_s");
        Resolve(SaslInteractiveBind, "ldap_sasl_interactive_bind_s");
        Resolve(EscapeFilterValue, "ldap_bv2escaped_filter_value");
        Resolve(BerMemFree, "ber_memfree"); // from the library's own dependency
        Resolve(Search, "ldap_search_ext_s");
        Resolve(FirstEntry, "ldap_first_entry");
        Resolve(GetDn, "ldap_get_dn");
        Resolve(MemFree, "ldap_memfree");
        Resolve(GetValues, "ldap_get_values_len");
        Resolve(FreeValues, "ldap_value_free_len");
        Resolve(MessageFree, "ldap_msgfree");
        Resolve(Unbind, "ldap_unbind_ext_s");
        Resolve(ErrorText, "ldap_err2string");
    }
    // Keeps the first missing name as the problem; later ones do not replace it. Get then throws,
    // so no caller receives a table with a null function.
    template <typename Function> void Resolve(Function& function, const char* name) {
        function = reinterpret_cast<Function>(file_.resolve(name));
        if (!function && problem_.isEmpty())
            problem_ = QStringLiteral("The directory library %1 has no function %2")
                           .arg(file_.fileName(), QLatin1String(name));
    }

    QLibrary file_; // never unloaded: its functions stay in use until the program ends
    QString problem_;
};

// Closes the connection and frees the handle on every way out, also after a refused bind. Get
// cannot throw here, since a handle exists only once the library has loaded.
struct LdapHandle {
    void operator()(LDAP* ld) const { LdapLibrary::Get().Unbind(ld, nullptr, nullptr); }
};

struct LdapMessage {
    void operator()(LDAPMessage* message) const { LdapLibrary::Get().MessageFree(message); }
};

// No questions to answer: the mechanism takes what it needs from the user's session (the
// Kerberos ticket of GSSAPI).
int NoInteraction(LDAP*, unsigned, void*, void*) { return LDAP_SUCCESS; }

[[noreturn]] void Fail(const QString& what, const LdapDirectoryConfig& config, int code) {
    throw EProgramError(QStringLiteral("The directory %1 %2: %3")
                            .arg(config.Uri, what, QString::fromUtf8(LdapLibrary::Get().ErrorText(code))));
}

} // namespace

QStringList SystemLdapConfigFiles(const std::function<QString(const QString& name)>& environment) {
    QStringList files;
    const QString conf = environment(QStringLiteral("LDAPCONF"));
    // LDAPCONF takes the place of the system-wide file only; the user's files still follow and
    // override it.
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
    // An entry that is not a usable LDAP address gives an empty configuration, hence no lookup,
    // and does not fall back to the files. The mechanism stays empty here, so the bind is
    // anonymous.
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
    // This comes after the variables, so LDAPURI too wins over HOST and PORT.
    if (config.Uri.isEmpty() && !host.isEmpty())
        config.Uri = QStringLiteral("ldap://") + host + (port.isEmpty() ? QString() : u':' + port);
    return config;
}

std::optional<TAdUser> GetCurrentAdUser(const LdapDirectoryConfig& config, const QString& userName) {
    if (!config.IsSet() || userName.isEmpty())
        return std::nullopt;

    // Fetched only after the checks above, so a program without a configured directory never loads
    // the library.
    const LdapLibrary& lib = LdapLibrary::Get();
    LDAP* raw = nullptr;
    // This only creates the handle; the connection is made by the first operation, the bind below.
    int code = lib.Initialize(&raw, config.Uri.toUtf8().constData());
    if (code != LDAP_SUCCESS || !raw)
        Fail(QStringLiteral("cannot be used"), config, code);
    const std::unique_ptr<LDAP, LdapHandle> ld(raw);

    // At least 1 ms, since a zero limit would not mean "at once". The server's limit is in whole
    // seconds and is rounded up: 1500 ms gives 1 s and 500,000 µs for the time-outs and 2 s for
    // the search.
    const qint64 ms = qMax<qint64>(1, config.Timeout.count());
    timeval timeout{time_t(ms / 1000), suseconds_t((ms % 1000) * 1000)};
    int version = LDAP_VERSION3;
    int seconds = int(qMax<qint64>(1, (ms + 999) / 1000));
    lib.SetOption(ld.get(), LDAP_OPT_PROTOCOL_VERSION, &version);
    lib.SetOption(ld.get(), LDAP_OPT_NETWORK_TIMEOUT, &timeout); // the connection
    lib.SetOption(ld.get(), LDAP_OPT_TIMEOUT, &timeout);         // every answer awaited
    lib.SetOption(ld.get(), LDAP_OPT_TIMELIMIT, &seconds);       // the server's search
    // Without this the library could follow a referral to servers other than the configured one.
    lib.SetOption(ld.get(), LDAP_OPT_REFERRALS, LDAP_OPT_OFF);

    if (config.SaslMech.isEmpty()) {
        // No name and an empty password make a simple bind anonymous.
        berval none{0, nullptr};
        code = lib.SaslBind(ld.get(), nullptr, LDAP_SASL_SIMPLE, &none, nullptr, nullptr, nullptr);
    } else {
        code = lib.SaslInteractiveBind(ld.get(), nullptr, config.SaslMech.toUtf8().constData(), nullptr,
                                       nullptr, LDAP_SASL_QUIET, NoInteraction, nullptr);
    }
    if (code != LDAP_SUCCESS)
        Fail(QStringLiteral("refused the sign-in"), config, code);

    QByteArray name = userName.toUtf8();
    // Points into the bytes of name, which must stay alive and unchanged until the escaping is
    // done.
    berval raw_name{ber_len_t(name.size()), name.data()};
    berval escaped{0, nullptr};
    if (lib.EscapeFilterValue(&raw_name, &escaped) != 0)
        Fail(QStringLiteral("cannot be asked for that user"), config, LDAP_NO_MEMORY);
    // Copied before the library's buffer is released. Escaping makes a "*" or a bracket in the
    // name match literally, so it cannot change the filter built below.
    const QByteArray value(escaped.bv_val, qsizetype(escaped.bv_len));
    lib.BerMemFree(escaped.bv_val);
    const QByteArray filter = "(|(uid=" + value + ")(sAMAccountName=" + value + ")(cn=" + value + "))";

    char country[] = "c";
    char* attributes[] = {country, nullptr};
    LDAPMessage* found = nullptr;
    // The size limit is 1. When several entries match, the server reports the limit as exceeded
    // but can still send one entry, so that code is accepted below.
    code = lib.Search(ld.get(), config.Base.toUtf8().constData(), LDAP_SCOPE_SUBTREE, filter.constData(),
                      attributes, 0, nullptr, nullptr, &timeout, 1, &found);
    // Taken over before the code is checked, because a failed search can leave a message as well.
    // Declared after ld, it is freed before the connection is closed.
    const std::unique_ptr<LDAPMessage, LdapMessage> answer(found);
    // A search base that does not exist counts as a user without an entry, not as a failure.
    if (code == LDAP_NO_SUCH_OBJECT)
        return std::nullopt;
    if (code != LDAP_SUCCESS && code != LDAP_SIZELIMIT_EXCEEDED)
        Fail(QStringLiteral("could not be searched"), config, code);
    // The entry lies inside the answer and is not freed separately; what is needed from it is
    // copied into user.
    LDAPMessage* entry = lib.FirstEntry(ld.get(), answer.get());
    if (!entry)
        return std::nullopt;

    TAdUser user;
    if (char* dn = lib.GetDn(ld.get(), entry)) {
        user.Dn = QString::fromUtf8(dn);
        lib.MemFree(dn);
    }
    if (berval** values = lib.GetValues(ld.get(), entry, "c")) {
        // The list ends with a null pointer, so an empty one leaves the country empty; of several
        // values the first counts.
        if (values[0])
            user.Country = QString::fromUtf8(values[0]->bv_val, qsizetype(values[0]->bv_len)).trimmed();
        lib.FreeValues(values);
    }
    return user;
}

std::optional<QString> LdapDirectoryLookup::CurrentUserCountry() const {
    // Calling an empty std::function would throw, so a missing one counts as a variable that is
    // not set.
    const auto environment = [this](const QString& name) { return environment_ ? environment_(name) : QString(); };
    const LdapDirectoryConfig config = ReadLdapDirectoryConfig(servicesEntry_ ? servicesEntry_() : QString(),
                                                               SystemLdapConfigFiles(environment), environment);
    // Without a user name source the name is empty, and GetCurrentAdUser gives nothing without
    // connecting.
    const std::optional<TAdUser> user = GetCurrentAdUser(config, userName_ ? userName_() : QString());
    if (!user || user->Country.isEmpty())
        return std::nullopt;
    return user->Country;
}

} // namespace zembrix
