/*
 * Loads the certificate and key the service presents over TLS, first making a self-signed pair
 * with the openssl command when that is allowed and a file is missing. A pair just made is read
 * back along the same path as one supplied by the user, so both meet the same checks.
 */
#include "certificate.h"

#include "base/log.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>

namespace zelk {

namespace {

bool MakeSelfSigned(const QString& certificatePath, const QString& keyPath, const QStringList& names,
                    QString* error) {
    QStringList alternatives;
    for (const QString& name : names) {
        QHostAddress address;
        alternatives << (address.setAddress(name) ? QStringLiteral("IP:") : QStringLiteral("DNS:")) + name;
    }
    alternatives.removeDuplicates();
    QProcess openssl;
    // openssl reports problems on its error stream; merging lets readAll below pick them up for
    // the error text.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("825"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=Zelk stand-in service"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=") + alternatives.join(QChar(',')),
                   QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certificatePath});
    if (!openssl.waitForStarted(10000)) {
        *error =
            QStringLiteral("the openssl command is needed to make a certificate (or pass --cert and --key)");
        return false;
    }
    openssl.waitForFinished(60000);
    if (openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        *error = QStringLiteral("openssl failed: ") + QString::fromLocal8Bit(openssl.readAll()).trimmed();
        return false;
    }
    QFile::setPermissions(keyPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Log::Info("Made a self-signed certificate for {0}",
              alternatives.join(QStringLiteral(", ")).toStdString());
    return true;
}

} // namespace

std::optional<TlsIdentity> LoadOrMakeIdentity(const QString& certificatePath, const QString& keyPath,
                                              bool mayCreate, const QStringList& names, QString* error) {
    // One missing file is enough to make both anew, since a certificate is of use only with its
    // own key; the file still there is overwritten. Without mayCreate, a missing file fails at the
    // open below.
    if (mayCreate && (!QFileInfo::exists(certificatePath) || !QFileInfo::exists(keyPath)) &&
        !MakeSelfSigned(certificatePath, keyPath, names, error))
        return std::nullopt;
    QFile certificateFile(certificatePath);
    QFile keyFile(keyPath);
    if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the certificate or its key");
        return std::nullopt;
    }
    TlsIdentity identity;
    const QList<QSslCertificate> chain = QSslCertificate::fromData(certificateFile.readAll(), QSsl::Pem);
    const QByteArray keyBytes = keyFile.readAll();
    // QSslKey must be told the algorithm and is null when it does not fit. The pair made here is
    // EC, but a supplied key may be RSA.
    for (QSsl::KeyAlgorithm algorithm : {QSsl::Ec, QSsl::Rsa}) {
        identity.Key = QSslKey(keyBytes, algorithm, QSsl::Pem);
        if (!identity.Key.isNull())
            break;
    }
    if (chain.isEmpty() || identity.Key.isNull()) {
        *error = QStringLiteral("the certificate or its key is not PEM");
        return std::nullopt;
    }
    // With several certificates in the file, the service's own must come first.
    identity.Certificate = chain.first();
    identity.CertificatePath = QFileInfo(certificatePath).absoluteFilePath();
    return identity;
}

} // namespace zelk
