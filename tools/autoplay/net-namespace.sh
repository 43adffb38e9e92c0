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
exec "$@"
