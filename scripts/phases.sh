# Phase timing for the test scripts. `phase_start NAME` before a phase and `phase_end` after it
# print the time the phase took and the time since the first phase of the run began;
# `phase_summary` lists every phase of the run with its time, those of the scripts it called
# included (they share one log through the environment).
# shellcheck shell=bash
# The log is build/test-phases.log, begun anew by the first script of a run.
if [[ -z "${GUNSIM_PHASE_LOG:-}" ]]; then
  GUNSIM_PHASE_LOG="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/test-phases.log"
  GUNSIM_PHASES_BEGAN=$(date +%s)
  export GUNSIM_PHASE_LOG GUNSIM_PHASES_BEGAN
  mkdir -p "$(dirname "$GUNSIM_PHASE_LOG")"
  : >"$GUNSIM_PHASE_LOG"
fi
gunsim_phase_name=""
gunsim_phase_began=0

gunsim_since_start() { echo $(($(date +%s) - GUNSIM_PHASES_BEGAN)); }

phase_start() {
  gunsim_phase_name=$1
  gunsim_phase_began=$(date +%s)
  echo "test: $gunsim_phase_name ($(gunsim_since_start) s in)"
}

phase_end() {
  local line
  line="$gunsim_phase_name: $(($(date +%s) - gunsim_phase_began)) s"
  echo "$line" >>"$GUNSIM_PHASE_LOG"
  echo "test: done $line ($(gunsim_since_start) s in)"
}

phase_summary() {
  echo "test: time by phase"
  sed 's/^/test:   /' "$GUNSIM_PHASE_LOG"
  echo "test: all phases: $(gunsim_since_start) s"
}
