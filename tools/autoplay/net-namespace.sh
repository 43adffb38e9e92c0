#!/usr/bin/env bash
# Runs a command in a network namespace of its own that holds only the loopback and a LAN of one
# virtual cable (10.77.1.1/24, both ends inside), so that the listeners and LAN broadcasts of the games it plays never reach a real
# network. Exits 77 (skipped) where the machine allows no such namespace.
# Usage: net-namespace.sh command [arguments...]
set -euo pipefail
if [[ "${ZELK_IN_NAMESPACE:-}" != "1" ]]; then
    if ! unshare -rn true 2>/dev/null; then
        echo "net-namespace.sh: this machine allows no network namespace of our own; skipped"
        exit 77
    fi
    exec unshare -rn env ZELK_IN_NAMESPACE=1 "$0" "$@"
fi
ip link set lo up
ip link add zelklan type veth peer name zelkend
ip addr add 10.77.1.1/24 broadcast 10.77.1.255 dev zelklan
ip link set zelkend up
ip link set zelklan up
# The cable's IPv6 link-local addresses stay tentative for a second or two while the kernel checks
# that no one else holds them, and a datagram sent from one meanwhile fails: wait until they are
# settled, as a real network's are by the time a game starts (at most 5 s).
for _ in $(seq 50); do
    [[ -z "$(ip -6 addr show tentative)" ]] && break
    sleep 0.1
done
exec "$@"
