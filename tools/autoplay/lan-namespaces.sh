#!/usr/bin/env bash
# Plays one LAN game between two network namespaces joined by a virtual cable, so that the guest
# finds the host only through LAN discovery on a real (if virtual) network, not on the loopback.
# Needs unprivileged user namespaces. Usage: lan-namespaces.sh path/to/zelk-autoplay [seed]
set -euo pipefail
autoplay=$(realpath "$1")
seed=${2:-1}
if [[ "${ZELK_IN_NAMESPACE:-}" != "1" ]]; then
    exec unshare -rn env ZELK_IN_NAMESPACE=1 "$0" "$@"
fi
# This shell is the host's namespace; the guest's is a child namespace holding the other end.
unshare -n sleep 600 &
guest_ns=$!
trap 'kill $guest_ns 2>/dev/null || true' EXIT
sleep 0.2
ip link set lo up
ip link add lanhost type veth peer name languest
ip link set languest netns "$guest_ns"
ip addr add 10.77.0.1/24 broadcast 10.77.0.255 dev lanhost
ip link set lanhost up
nsenter -t "$guest_ns" -n sh -c 'ip link set lo up; ip addr add 10.77.0.2/24 broadcast 10.77.0.255 dev languest; ip link set languest up'
sleep 1 # the links come up
"$autoplay" net-device --role host --via lan --players 2 --port 5728 --seed "$seed" > host.json &
host=$!
nsenter -t "$guest_ns" -n "$autoplay" net-device --role guest --via lan --players 2 --port 5728 \
    --seed $((seed + 1)) > guest.json
wait $host
tail -n 1 host.json
tail -n 1 guest.json
