/*
 * Brings up a private slapd: the constructor writes a configuration and an LDIF into the temporary
 * folder, fills the database with slapadd, starts the server and returns once a TCP connection
 * succeeds. A step that fails puts its reason in problem_ and ends the constructor, and Running()
 * only looks at that text, so ask it before using Uri(). The database is loaded before the server
 * opens it, and the port is chosen before Uri() builds the listen address.
 */
#include "support/test_ldap_server.h"

#include "support/test_http_server.h"
#include "support/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTcpSocket>
#include <QThread>

namespace zembrix::test {

namespace {
const QString Slapd = QStringLiteral("/usr/sbin/slapd");
const QString Slapadd = QStringLiteral("/usr/sbin/slapadd");
} // namespace

bool TestLdapServer::Available() { return QFileInfo(Slapd).isExecutable() && QFileInfo(Slapadd).isExecutable(); }

TestLdapServer::TestLdapServer(const QByteArray& ldifUsers) {
    if (!Available()) {
        problem_ = QStringLiteral("slapd is not installed");
        return;
    }
    const QString folder = dir_.path();
    const QString database = folder + QStringLiteral("/db");
    // The mdb backend does not create its own directory, so slapadd would fail without this.
    QDir().mkpath(database);
    // Order counts here: each schema builds on the ones before it, the backend module is loaded
    // before "database mdb" names it, and the lines after that belong to this database.
    const QByteArray conf = "include /etc/ldap/schema/core.schema\n"
                            "include /etc/ldap/schema/cosine.schema\n"
                            "include /etc/ldap/schema/inetorgperson.schema\n"
                            "pidfile " + folder.toUtf8() + "/slapd.pid\n"
                            "modulepath /usr/lib/ldap\n"
                            "moduleload back_mdb\n"
                            "database mdb\n"
                            "maxsize 10485760\n"
                            "suffix \"" + QByteArray(Base) + "\"\n"
                            "rootdn \"cn=admin," + QByteArray(Base) + "\"\n"
                            "rootpw secret\n"
                            "directory " + database.toUtf8() + "\n";
    // Parents come before children: the base, then "ou=people", then the users. The blank line
    // before `ldifUsers` ends the previous entry.
    const QByteArray ldif = "dn: " + QByteArray(Base) + "\nobjectClass: dcObject\nobjectClass: organization\n"
                            "o: Example\ndc: example\n\n"
                            "dn: ou=people," + QByteArray(Base) + "\nobjectClass: organizationalUnit\nou: people\n\n" +
                            ldifUsers;
    const QString confFile = folder + QStringLiteral("/slapd.conf");
    const QString ldifFile = folder + QStringLiteral("/data.ldif");
    if (!WriteFile(confFile, conf) || !WriteFile(ldifFile, ldif)) {
        problem_ = QStringLiteral("cannot write the configuration");
        return;
    }
    const ToolResult added = RunTool(Slapadd, {QStringLiteral("-f"), confFile, QStringLiteral("-l"), ldifFile});
    if (!added.ok) {
        problem_ = QStringLiteral("slapadd failed: ") + QString::fromUtf8(added.out + added.err);
        return;
    }
    port_ = UnusedLocalPort();
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // "-d 0" keeps slapd in the foreground; otherwise it would detach and no longer be the process
    // that server_ watches and stops.
    server_.start(Slapd, {QStringLiteral("-f"), confFile, QStringLiteral("-h"), Uri() + u'/', QStringLiteral("-d"),
                          QStringLiteral("0")});
    if (!server_.waitForStarted(5000)) {
        problem_ = QStringLiteral("slapd did not start");
        return;
    }
    QElapsedTimer clock;
    clock.start();
    // A started process may not be listening yet, so a fresh socket tries again after each pause.
    // Returning from here with problem_ still empty is what counts as success.
    while (clock.elapsed() < 15000) {
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), port_);
        if (probe.waitForConnected(200))
            return;
        if (server_.state() == QProcess::NotRunning) {
            problem_ = QStringLiteral("slapd ended: ") + QString::fromUtf8(server_.readAll());
            return;
        }
        QThread::msleep(100);
    }
    problem_ = QStringLiteral("slapd did not listen");
}

TestLdapServer::~TestLdapServer() {
    // Also reached after a failed start, when there may be no process to stop. dir_ is declared
    // before server_, so the folder is removed after the process object is gone.
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(2000);
        }
    }
}

QString TestLdapServer::Uri() const { return QStringLiteral("ldap://127.0.0.1:%1").arg(port_); }

} // namespace zembrix::test
