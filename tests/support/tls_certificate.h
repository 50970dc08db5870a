// A self-signed certificate and its key for a test's https server, made by
// the openssl command in a folder of the test's own.
#pragma once

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QTemporaryDir>

namespace tirvolo::testing {

struct SelfSignedCertificate {
    QSslCertificate certificate;
    QSslKey key;
    bool Valid() const { return !certificate.isNull() && !key.isNull(); }

    // For the name 127.0.0.1, valid from now for two days.
    static SelfSignedCertificate Make() {
        SelfSignedCertificate out;
        QTemporaryDir dir;
        if (!dir.isValid()) return out;
        const QString keyFile = dir.filePath(QStringLiteral("key.pem"));
        const QString certFile = dir.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                       QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                       QStringLiteral("-keyout"), keyFile, QStringLiteral("-out"), certFile,
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0) return out;
        QFile k(keyFile), c(certFile);
        if (!k.open(QIODevice::ReadOnly) || !c.open(QIODevice::ReadOnly)) return out;
        out.key = QSslKey(k.readAll(), QSsl::Ec);
        out.certificate = QSslCertificate(c.readAll());
        return out;
    }
};

}  // namespace tirvolo::testing
