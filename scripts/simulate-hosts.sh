#!/usr/bin/env bash
# Runs one adcfg simulate over several hosts as shards (GNU parallel over ssh) and merges them.
#   scripts/simulate-hosts.sh --sshlogin LOGINS --workdir DIR --shards N [--retries R]
#       [--basefile FILE]... [--out DIR] [--json] [--html FILE] -- SIMULATE-ARGUMENTS...
# Each host has this tree built under DIR (relative to its login folder, or absolute); the
# shards' lines come back into OUT (shards/ by default) with GNU parallel's joblog there. A shard
# that fails (its host gone, a lost connection) is tried again on another host, up to R times
# (3); one that still fails is named with its host and the merge is not drawn. Running the same
# command again runs only the shards the joblog does not hold as done.
set -euo pipefail

usage() {
  sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
}

here=$(cd "$(dirname "$0")/.." && pwd)
adcfg=${ADCFG:-$here/build/bin/adcfg}
sshlogin="" workdir="" shards="" retries=3 out=shards
basefiles=() merge_args=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --sshlogin) sshlogin=$2; shift 2 ;;
    --workdir) workdir=$2; shift 2 ;;
    --shards) shards=$2; shift 2 ;;
    --retries) retries=$2; shift 2 ;;
    --basefile) basefiles+=(--basefile "$2"); shift 2 ;;
    --out) out=$2; shift 2 ;;
    --json) merge_args+=(--json); shift ;;
    --html) merge_args+=(--html "$2"); shift 2 ;;
    -h|--help) usage; exit 0 ;;
    --) shift; break ;;
    *) echo "simulate-hosts.sh: unknown argument $1" >&2; usage >&2; exit 2 ;;
  esac
done
if [[ -z $sshlogin || -z $workdir || -z $shards || $# -eq 0 ]]; then
  echo "simulate-hosts.sh: --sshlogin, --workdir, --shards and the simulate arguments are needed" >&2
  usage >&2
  exit 2
fi
if ! [[ $shards =~ ^[1-9][0-9]*$ && $retries =~ ^[0-9]+$ ]]; then
  echo "simulate-hosts.sh: --shards and --retries take whole numbers" >&2
  exit 2
fi
for arg in "$@"; do
  case $arg in
    --shard|--shard=*|--html|--html=*|--json)
      echo "simulate-hosts.sh: $arg is this script's to set, not the shards'" >&2; exit 2 ;;
  esac
done

mkdir -p "$out"
joblog=$out/joblog
# A joblog of an earlier try of the same command: its finished shards stand.
resume=()
[[ -s $joblog ]] && resume=(--resume-failed)

# Each shard's standard output lands in a file of its own, so a shard tried again replaces what
# its failed try left instead of adding to it.
status=0
parallel --will-cite -q --sshlogin "$sshlogin" --workdir "$workdir" "${basefiles[@]}" \
  --retries "$retries" --joblog "$joblog" "${resume[@]}" --results "$out/shard-{}.jsonl" \
  build/bin/adcfg simulate "$@" --shard "{}/$shards" ::: $(seq "$shards") >/dev/null || status=$?

# The last line of each shard in the joblog tells how it ended, and where.
failed=$(awk -F'\t' -v n="$shards" 'NR > 1 { exitval[$1] = $7; signal[$1] = $8; host[$1] = $2 }
  END { for (i = 1; i <= n; i++)
          if (!(i in exitval)) printf "shard %d/%d did not run\n", i, n
          else if (exitval[i] != 0 || signal[i] != 0)
            printf "shard %d/%d failed on %s (exit %s, signal %s)\n", i, n, host[i], exitval[i], signal[i] }' \
  "$joblog")
if [[ -n $failed || $status -ne 0 ]]; then
  [[ -n $failed ]] && sed 's/^/simulate-hosts.sh: /' <<<"$failed" >&2
  echo "simulate-hosts.sh: not merged; $joblog has every shard, and running this again runs only the failed ones" >&2
  exit 1
fi
shard_files=()
for i in $(seq "$shards"); do shard_files+=("$out/shard-$i.jsonl"); done
exec "$adcfg" simulate merge "${merge_args[@]}" "${shard_files[@]}"
