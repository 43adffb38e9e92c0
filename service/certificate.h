// The service's TLS identity: a certificate and key given on the command line, or a self-signed pair
// made with the openssl command line at first start and kept in the data folder (the key readable by
// its owner only). Qt reads certificates but cannot make them.
#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelk {

struct TlsIdentity {
    QSslCertificate Certificate;
    QSslKey Key;
    QString CertificatePath;
};

// `names` are the host names and addresses the certificate must name (IP addresses and DNS names).
std::optional<TlsIdentity> LoadOrMakeIdentity(const QString& certificatePath, const QString& keyPath,
                                              bool mayCreate, const QStringList& names, QString* error);

} // namespace zelk
