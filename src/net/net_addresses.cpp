/*
 * Decides whether an address is on a local network by comparing raw bytes under a netmask, and
 * lists and prints this device's own addresses. IPv4 addresses wrapped in IPv6 are unwrapped
 * first, so a host is judged alike in either form. The one-argument `IsLanIP` collects the
 * interface data and passes it to the three-argument one, which asks nothing of the device itself.
 */
#include "net/net_addresses.h"

#include <QNetworkInterface>

namespace zelk {

namespace {

QByteArray RawBytes(const QHostAddress& address) {
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        quint32 value = address.toIPv4Address();
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
        return bytes;
    }
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        Q_IPV6ADDR value = address.toIPv6Address();
        return QByteArray(reinterpret_cast<const char*>(value.c), 16);
    }
    return {};
}

// A dual-stack socket reports an IPv4 peer as ::ffff:a.b.c.d; without this step it would be put to
// the IPv6 link-local test.
QHostAddress Unmapped(const QHostAddress& address) {
    bool isV4 = false;
    quint32 v4 = address.toIPv4Address(&isV4);
    if (isV4 && address.protocol() == QAbstractSocket::IPv6Protocol)
        return QHostAddress(v4);
    return address;
}

} // namespace

bool CheckMask(const QHostAddress& address, const QHostAddress& mask, const QHostAddress& target) {
    QByteArray a = RawBytes(address);
    QByteArray m = RawBytes(mask);
    QByteArray t = RawBytes(target);
    // Equal sizes keep the loop's index in range for all three arrays, and an IPv4 address is not
    // compared with an IPv6 one.
    if (m.isEmpty() || a.size() != m.size() || a.size() != t.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if ((a[i] & m[i]) != (t[i] & m[i]))
            return false;
    return true;
}

bool IsLanIP(const QHostAddress& original, const QList<QNetworkAddressEntry>& interfaceAddresses,
             bool anyInterfaces) {
    QHostAddress address = Unmapped(original);
    if (address.protocol() == QAbstractSocket::IPv6Protocol)
        return address.isLinkLocal();
    if (address.isLoopback())
        return true;
    if (!anyInterfaces)
        return true;
    for (const QNetworkAddressEntry& entry : interfaceAddresses) {
        QHostAddress ip = entry.ip();
        if (ip.protocol() != QAbstractSocket::IPv4Protocol || ip.isLoopback() || entry.netmask().isNull())
            continue;
        if (CheckMask(ip, entry.netmask(), address))
            return true;
    }
    return false;
}

bool IsLanIP(const QHostAddress& address) {
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    QList<QNetworkAddressEntry> entries;
    for (const QNetworkInterface& nic : interfaces)
        entries.append(nic.addressEntries());
    return IsLanIP(address, entries, !interfaces.isEmpty());
}

QList<QHostAddress> EnumerateActiveInterfaceAddresses() {
    QList<QHostAddress> addresses;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& nic : interfaces) {
        if (!nic.flags().testFlag(QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry& entry : nic.addressEntries()) {
            QHostAddress ip = Unmapped(entry.ip());
            if (ip.protocol() == QAbstractSocket::IPv4Protocol ||
                ip.protocol() == QAbstractSocket::IPv6Protocol)
                addresses.append(ip);
        }
    }
    return addresses;
}

std::string AddressText(const QHostAddress& address) {
    QString scope = address.scopeId();
    if (scope.isEmpty())
        return address.toString().toStdString();
    bool numeric = false;
    scope.toInt(&numeric);
    // An interface name is turned into its index, so fe80::1%eth0 prints as fe80::1%2 when eth0
    // has index 2; a name that cannot be resolved stays as it is.
    if (!numeric) {
        int index = QNetworkInterface::interfaceIndexFromName(scope);
        if (index > 0)
            scope = QString::number(index);
    }
    // The scope is cleared on a copy because `toString` would otherwise append it a second time.
    QHostAddress bare = address;
    bare.setScopeId(QString());
    return (bare.toString() + '%' + scope).toStdString();
}

} // namespace zelk
