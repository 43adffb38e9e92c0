// Address questions of the transports: whether a datagram's sender is on a local network, and which
// addresses this device can be reached at.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>

#include <string>

namespace zelk {

// Whether `address` and `target` agree on every bit set in `mask`; false without a mask or when the
// three are not of one size.
bool CheckMask(const QHostAddress& address, const QHostAddress& mask, const QHostAddress& target);

// IPv6 (not mapped from IPv4): link-local only. IPv4: loopback, or inside the subnet of one of the
// given interface addresses; true when the device reports no interface at all.
bool IsLanIP(const QHostAddress& address, const QList<QNetworkAddressEntry>& interfaceAddresses,
             bool anyInterfaces);
// The same over this device's interfaces.
bool IsLanIP(const QHostAddress& address);

// Every unicast address of every interface that is up; IPv4 addresses mapped into IPv6 as IPv4.
QList<QHostAddress> EnumerateActiveInterfaceAddresses();

// The address as the join lists show it: dotted quad, compressed IPv6 with "%" and the numeric
// interface index for a scoped one.
std::string AddressText(const QHostAddress& address);

} // namespace zelk
