#!/usr/bin/env bash
# Runs an `adcfg tune` search with its sessions spread by GNU parallel, one
# batch at a time: every shard reads the same trace, plays its share of the
# next batch the trace lacks and prints it; the lines are added to the trace
# and the next batch follows, until no shard has anything left to play. The
# last run reads the whole search from the trace and prints its outcome.
#   scripts/tune-shards.sh SHARDS TRACE -- ADCFG_TUNE_ARGUMENTS...
# PARALLEL_ARGS (default "-j SHARDS") goes to parallel, e.g. "--sshlogin
# 16/sim1,16/sim2,: --workdir /srv/busgame --basefile TRACE" for other hosts
# that have this tree built at the same path. Arguments are passed quoted (parallel -q),
# so a limit such as session_minutes>=start needs no further quoting.
set -euo pipefail
shards=$1 trace=$2
shift 2
[[ ${1:-} == -- ]] && shift
adcfg=${ADCFG:-$(cd "$(dirname "$0")/.." && pwd)/build/bin/adcfg}
parallel_args=${PARALLEL_ARGS:-"-j $shards"}
batch=$(mktemp)
trap 'rm -f "$batch"' EXIT
while :; do
    # shellcheck disable=SC2086
    parallel -q $parallel_args "$adcfg" tune "$@" --trace "$trace" --shard '{}'/"$shards" \
        ::: $(seq "$shards") >"$batch"
    grep -q '"pending":[1-9]' "$batch" || break
    cat "$batch" >>"$trace"
done
"$adcfg" tune "$@" --trace "$trace"
