// The directory lookup of the current user against a real directory server started by the test,
// and the reading of the LDAP settings.
#include "core/base/program_error.h"
#include "core/platform/directory_lookup.h"
#include "support/test_http_server.h"
#include "support/test_ldap_server.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

// LDIF with a blank line ending each entry. The class extensibleObject is added where an entry has
// a country, since inetOrgPerson does not allow "c". The backslash in the third name is written
// \5c in the dn but plain in uid. The fourth name resembles the third and has another country, so
// a wrong match would show as "it" instead of "fr".
const QByteArray Users = "dn: uid=anna,ou=people,dc=example,dc=com\n"
                         "objectClass: inetOrgPerson\nobjectClass: extensibleObject\n"
                         "uid: anna\ncn: Anna\nsn: A\nc: de\n\n"
                         "dn: uid=bert,ou=people,dc=example,dc=com\n"
                         "objectClass: inetOrgPerson\nuid: bert\ncn: Bert\nsn: B\n\n"
                         "dn: uid=k*(a)\\5c,ou=people,dc=example,dc=com\n"
                         "objectClass: inetOrgPerson\nobjectClass: extensibleObject\n"
                         "uid: k*(a)\\\ncn: K\nsn: K\nc: fr\n\n"
                         "dn: uid=kz(a)x,ou=people,dc=example,dc=com\n"
                         "objectClass: inetOrgPerson\nobjectClass: extensibleObject\n"
                         "uid: kz(a)x\ncn: Kz\nsn: Kz\nc: it\n\n";

// True when the directory library is mapped into this process.
bool DirectoryLibraryLoaded() {
    // Linux lists the mapped files here. If the list cannot be opened, the answer is false, the
    // same as for a library that is not loaded.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libldap");
}

// The lambda holds its own copy of the map, so it can outlive a temporary argument. A name not in
// the map gives a null string, like an unset variable.
std::function<QString(const QString&)> Environment(const QHash<QString, QString>& values) {
    return [values](const QString& name) { return values.value(name); };
}

} // namespace

// One directory server serves the whole class. Config() dereferences it, so it may only be called
// between initTestCase and cleanupTestCase. A lookup has three outcomes, which the slots keep
// apart: an entry, no entry, or an EProgramError when the directory cannot be asked.
class TestDirectoryLookup : public QObject {
    Q_OBJECT
    std::unique_ptr<TestLdapServer> server;

    LdapDirectoryConfig Config() const {
        LdapDirectoryConfig config;
        config.Uri = server->Uri();
        config.Base = QString::fromLatin1(TestLdapServer::Base);
        config.Timeout = 3s;
        return config;
    }

private Q_SLOTS:
    void initTestCase() {
        // The library reads no configuration of the machine's: everything is passed to it.
        qputenv("LDAPNOINIT", "1");
        // A skip in initTestCase skips all the tests of the class, including those that need no
        // server.
        if (!TestLdapServer::Available())
            QSKIP("slapd is not installed (scripts/setup-deps)");
        server = std::make_unique<TestLdapServer>(Users);
        QVERIFY2(server->Running(), qPrintable(server->Problem()));
    }
    void cleanupTestCase() { server.reset(); }

    // The program does not load the directory library with itself: the first lookup does.
    void libraryLoadedByTheFirstLookup() {
        // This has to stay the first test slot. Qt Test runs slots in the order of their
        // declaration, and any earlier lookup against a server would already have loaded the
        // library.
        QVERIFY(!DirectoryLibraryLoaded());
        QVERIFY(!GetCurrentAdUser(LdapDirectoryConfig{}, QStringLiteral("anna")));
        QVERIFY(!DirectoryLibraryLoaded()); // no directory configured: nothing asked
        QCOMPARE(GetCurrentAdUser(Config(), QStringLiteral("anna"))->Country, QStringLiteral("de"));
        QVERIFY(DirectoryLibraryLoaded());
    }

    void countryOfAUser_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("country");
        QTest::newRow("with a country") << "anna" << true << "de";
        // Bert exists but has no country: the entry is found and its Country is empty, which
        // differs from an unknown user.
        QTest::newRow("without") << "bert" << true << "";
        QTest::newRow("name that needs escaping") << "k*(a)\\" << true << "fr";
        QTest::newRow("unknown") << "nobody" << false << "";
        // The name must be escaped before it goes into the search filter. Left as it is, "*" would
        // match all four entries instead of a user literally called "*".
        QTest::newRow("wildcard matches nothing") << "*" << false << "";
    }
    void countryOfAUser() {
        QFETCH(QString, user);
        QFETCH(bool, found);
        QFETCH(QString, country);
        const std::optional<TAdUser> entry = GetCurrentAdUser(Config(), user);
        QCOMPARE(entry.has_value(), found);
        // The entry may be dereferenced only when one was found.
        if (found)
            QCOMPARE(entry->Country, country);
    }

    // Nothing configured: none, no error, and nobody was asked (not even the local host's
    // standard port, where a machine with a directory server installed runs one).
    void noDirectoryAsksNobody() {
        QTcpServer standardPort;
        // Binding port 389 usually needs privileges and fails when a directory server already uses
        // it. The test then goes on without the connection check at its end.
        const bool listening = standardPort.listen(QHostAddress::LocalHost, 389);
        QTemporaryDir dir;
        const QString conf = dir.filePath(QStringLiteral("ldap.conf"));
        // The file names a server but no BASE, and that is not enough for IsSet.
        QVERIFY(WriteFile(conf, "# nothing here\nTLS_CACERT /etc/ssl/certs/ca-certificates.crt\nURI ldap://127.0.0.1\n"));
        const LdapDirectoryConfig config = ReadLdapDirectoryConfig({}, {conf}, Environment({}));
        QVERIFY(!config.IsSet());
        QVERIFY(!GetCurrentAdUser(config, QStringLiteral("anna")));
        // The three functions supply the installation's entry, the environment and the user's
        // name. Here LDAPCONF leads the lookup to the same incomplete file.
        LdapDirectoryLookup lookup([] { return QString(); },
                                   Environment({{QStringLiteral("LDAPCONF"), conf}}),
                                   [] { return QStringLiteral("anna"); });
        QVERIFY(!lookup.CurrentUserCountry());
        if (listening) {
            // Runs the event loop briefly, since QTcpServer only notices a connection attempt
            // while events are processed.
            QTest::qWait(100);
            QVERIFY(!standardPort.hasPendingConnections());
        }
    }

    void settingsAreRead() {
        QTemporaryDir dir;
        const QString system = dir.filePath(QStringLiteral("ldap.conf"));
        const QString user = dir.filePath(QStringLiteral(".ldaprc"));
        QVERIFY(WriteFile(system, "URI ldap://dc1.example.com\nBASE dc=corp,dc=example\n"));
        QVERIFY(WriteFile(user, "  # the user's own\nSASL_MECH GSSAPI\nbase   dc=user,dc=example\n"));
        // Later files override earlier ones setting by setting: BASE comes from the user's file
        // while the URI of the system file stays. The user's file also covers an indented comment,
        // a lower-case keyword and several blanks before the value.
        LdapDirectoryConfig config = ReadLdapDirectoryConfig({}, {system, user}, Environment({}));
        QCOMPARE(config.Uri, QStringLiteral("ldap://dc1.example.com"));
        QCOMPARE(config.Base, QStringLiteral("dc=user,dc=example"));
        QCOMPARE(config.SaslMech, QStringLiteral("GSSAPI"));
        // The environment beats the file: LDAPBASE replaces dc=corp,dc=example.
        config = ReadLdapDirectoryConfig({}, {system}, Environment({{QStringLiteral("LDAPBASE"), QStringLiteral("o=x")}}));
        QCOMPARE(config.Base, QStringLiteral("o=x"));
        // The installation's entry decides alone.
        config = ReadLdapDirectoryConfig(QStringLiteral("ldaps://dir.example.com:636/dc=a%20b,dc=c"), {system},
                                         Environment({}));
        // The entry is split at the slash after the port: the front part is the URI and the rest,
        // percent-decoded, is the base, so "a%20b" becomes "a b". Neither value of the system file
        // shows through.
        QCOMPARE(config.Uri, QStringLiteral("ldaps://dir.example.com:636"));
        QCOMPARE(config.Base, QStringLiteral("dc=a b,dc=c"));
        QVERIFY(config.SaslMech.isEmpty());
        // An entry with another scheme leaves the configuration unset; it does not fall back to
        // the valid URI and BASE in the file.
        QVERIFY(!ReadLdapDirectoryConfig(QStringLiteral("http://x/dc=a"), {system}, Environment({})).IsSet());
    }

    // The installation's entry, through the lookup the program uses.
    void lookupThroughTheInstallationEntry() {
        LdapDirectoryLookup lookup([this] { return server->Uri() + QStringLiteral("/dc=example,dc=com"); },
                                   Environment({}), [] { return QStringLiteral("anna"); });
        // With value_or, a missing country fails as a comparison with "de" instead of
        // dereferencing an empty optional.
        QCOMPARE(lookup.CurrentUserCountry().value_or(QString()), QStringLiteral("de"));
    }

    // A server that takes the connection and never answers: the lookup ends within its time-out.
    void silentServerEndsInTime() {
        // The HTTP test server serves merely as a TCP listener that accepts and stays quiet, so
        // connecting succeeds and the wait for an answer has to time out.
        TestHttpServer silent;
        silent.SetResponse(CannedResponse::Never());
        LdapDirectoryConfig config;
        config.Uri = QStringLiteral("ldap://127.0.0.1:%1").arg(silent.Port());
        config.Base = QStringLiteral("dc=example,dc=com");
        config.Timeout = 1500ms;
        QElapsedTimer clock;
        clock.start();
        QVERIFY_THROWS_EXCEPTION(EProgramError, GetCurrentAdUser(config, QStringLiteral("anna")));
        // The limit is four times the 1500 ms time-out, leaving room for a slow machine while
        // still catching a lookup that hangs.
        QVERIFY2(clock.elapsed() < 6000, qPrintable(QString::number(clock.elapsed())));
    }

    void refusedConnectionIsAnError() {
        LdapDirectoryConfig config;
        config.Uri = QStringLiteral("ldap://127.0.0.1:%1").arg(RefusingLocalPort());
        config.Base = QStringLiteral("dc=example,dc=com");
        try {
            GetCurrentAdUser(config, QStringLiteral("anna"));
            QFAIL("no error");
        } catch (const EProgramError& e) {
            // The message must name the server's URI, so that a user can tell which directory
            // failed.
            QVERIFY2(e.Message().startsWith(QStringLiteral("The directory ") + config.Uri), qPrintable(e.Message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestDirectoryLookup)
#include "tst_directory_lookup.moc"
