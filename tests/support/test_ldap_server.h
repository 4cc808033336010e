#pragma once
// A real directory server (slapd) of the test's own on 127.0.0.1 and a free port: a throwaway
// configuration and database in a temporary folder, loaded offline from a small LDIF, the
// server in the foreground as a child of the test, stopped with it. Never the system's own.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace zembrix::test {

class TestLdapServer {
public:
    // The base of the directory; users live below "ou=people," + Base.
    static constexpr const char* Base = "dc=example,dc=com";

    // Loads `ldifUsers` (entries below the base, the base and "ou=people" are made here) and
    // starts the server. `Problem()` says why when it did not start.
    explicit TestLdapServer(const QByteArray& ldifUsers);
    ~TestLdapServer();
    TestLdapServer(const TestLdapServer&) = delete;
    TestLdapServer& operator=(const TestLdapServer&) = delete;

    bool Running() const { return problem_.isEmpty(); }
    QString Problem() const { return problem_; }
    // "ldap://127.0.0.1:<port>".
    QString Uri() const;
    quint16 Port() const { return port_; }

    // True when slapd and slapadd are installed.
    static bool Available();

private:
    QTemporaryDir dir_;
    QProcess server_;
    quint16 port_ = 0;
    QString problem_;
};

} // namespace zembrix::test
