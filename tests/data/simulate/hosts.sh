#!/usr/bin/env bash
# Three ssh hosts of the test's own on 127.0.0.1, in a network (and mount) namespace of its
# own, each with its own key, port and working folder, then the README's multi-host example
# run over them twice: once whole, once with the second host dropping out mid-run.
#   hosts.sh WORK TREE BIN    (TREE: the source tree; BIN: its built programs; WORK: empty)
# Exit 77 with a "skip:" line where sshd, GNU parallel, rsync or a namespace cannot be had.
set -euo pipefail
work=$1 tree=$2 bin=$3

skip() { echo "skip: $*"; exit 77; }
if [[ ${SIMULATE_HOSTS_INSIDE:-} != 1 ]]; then
  for tool in /usr/sbin/sshd ssh ssh-keygen parallel rsync unshare ip perl; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
  # Root makes the namespaces as it is (sshd's privilege separation needs more than one user);
  # anyone else maps their user and subordinate ones.
  if [[ $(id -u) -eq 0 ]]; then ns=(unshare --net --mount)
  else ns=(unshare --map-root-user --map-auto --net --mount); fi
  "${ns[@]}" true 2>/dev/null || skip "no network namespace here"
  SIMULATE_HOSTS_INSIDE=1 exec "${ns[@]}" bash "$0" "$@"
fi

ip link set lo up
# sshd's privilege separation folder, on a /run of our own.
mount -t tmpfs tmpfs /run && mkdir -p /run/sshd && chmod 755 /run/sshd
cd "$work"
ssh-keygen -q -t ed25519 -N '' -f client_key
pids=()
stop_hosts() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap stop_hosts EXIT
: >ssh_config
for n in 1 2 3; do
  host=$work/sim$n
  mkdir -p "$host/busgame/build"
  # "This tree built at the same path": the host's working folder holds it.
  ln -s "$bin" "$host/busgame/build/bin"
  ln -s "$tree/assets" "$host/busgame/assets"
  ssh-keygen -q -t ed25519 -N '' -f "$host/host_key"
  cat >"$host/sshd_config" <<CONFIG
Port 220$n
ListenAddress 127.0.0.1
HostKey $host/host_key
PidFile $host/sshd.pid
AuthorizedKeysFile $work/client_key.pub
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
# Each host logs in to its own folder and keeps a line per command it was given.
ForceCommand cd $host && printf '%s\\n' "\$SSH_ORIGINAL_COMMAND" >>commands.log && exec bash -c "\$SSH_ORIGINAL_COMMAND"
CONFIG
  /usr/sbin/sshd -D -f "$host/sshd_config" -E "$host/sshd.log" &
  pids+=($!)
  echo $! >"$host/listener.pid"
  cat >>ssh_config <<CONFIG
Host sim$n
  HostName 127.0.0.1
  Port 220$n
  User root
  IdentityFile $work/client_key
  IdentitiesOnly yes
  BatchMode yes
  StrictHostKeyChecking no
  UserKnownHostsFile /dev/null
  LogLevel ERROR
CONFIG
done
export PARALLEL_SSH="ssh -F $work/ssh_config"
for n in 1 2 3; do
  for _ in $(seq 50); do $PARALLEL_SSH sim$n true 2>/dev/null && break; sleep 0.1; done
  $PARALLEL_SSH sim$n true || { echo "host sim$n does not answer"; exit 1; }
done

# The README's multi-host example, with these hosts and a run small enough for a test.
example=$(awk '/^    scripts\/simulate-hosts.sh/ { on = 1 } on { print } on && !/\\$/ { exit }' \
  "$tree/README.md" | sed 's/\\$//' | tr -s ' \n' ' ')
[[ -n $example ]] || { echo "no multi-host example in the README"; exit 1; }
example=$(sed -e 's/--sshlogin [^ ]*/--sshlogin 1\/sim1,1\/sim2,1\/sim3/' \
  -e 's/--shards [0-9]*/--shards 6/' -e 's/--sessions [0-9]*/--sessions 24 --minutes 10/' \
  -e 's/--out [^ ]*/--out OUT --json/' <<<"$example")
echo "example: $example"
cp "$tree/assets/simulate/BusSim_full_round_robin.xml" variant.xml
ln -s "$tree/scripts" scripts
mkdir -p build && ln -s "$bin" build/bin
ln -s "$tree/assets" assets

single_args=$(sed 's/.* -- //; s/--jobs [0-9]*/--jobs 4/' <<<"$example")
build/bin/adcfg simulate $single_args --json >single.json 2>/dev/null
eval "${example/OUT/whole}" >whole.json

# Again, the second host dropping out while it plays a shard: its sshd and everything under it
# end at once, as when the machine goes away.
eval "${example/OUT/dropped}" >dropped.json 2>dropped.err &
run=$!
tree_of() { echo "$1"; for c in $(ps -o pid= --ppid "$1"); do tree_of "$c"; done; }
for _ in $(seq 400); do
  played=$(ps -o args= -p "$(tree_of "$(cat sim2/listener.pid)" | paste -sd,)" | grep -- '--shard' | grep -v -- '-c ' | head -1 || true)
  [[ -n $played ]] && break
  sleep 0.05
done
[[ -n $played ]] || { echo "the second host never played a shard"; exit 1; }
sleep 0.2
kill -KILL $(tree_of "$(cat sim2/listener.pid)") 2>/dev/null || true
grep -o -- '--shard [0-9]*/[0-9]*' <<<"$played" | head -1 >killed.txt
wait "$run" || { cat dropped.err; exit 1; }
