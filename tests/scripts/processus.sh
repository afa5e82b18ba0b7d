# Sourced (by bash) by the scripts that start the game binary and watch it: what its main
# thread is doing, read from /proc, so that a script waits for the game to get somewhere
# rather than for a number of seconds that a slow or busy machine may not be enough for.
# Every wait here has a ceiling only against a hang; PLAFOND (seconds, default 600) is it.
PLAFOND=${KESTRAVEL_PLAFOND:-600}

# en_vie_pid PID: the process is running (an ended one that nobody waited for yet is not).
en_vie_pid() {
    local etat
    etat=$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1) || return 1
    [ -n "$etat" ] && [ "$etat" != Z ] && [ "$etat" != X ]
}

# en_pause PID: the main thread is, at this moment, in a timed sleep (nanosleep). That is
# where the game's paced screens wait between two passes, and nowhere before them: loading
# the pack never sleeps so, and a screen that spun would never.
en_pause() {
    local w s
    w=$(cat "/proc/$1/task/$1/wchan" 2>/dev/null) || return 1
    case "$w" in *nanosleep*) return 0 ;; esac
    # Where the kernel does not say where a thread waits: the system call it is in
    # (clock_nanosleep or nanosleep, by their numbers on x86-64 and on arm64).
    read -r s _ <"/proc/$1/task/$1/syscall" 2>/dev/null || return 1
    case "$(uname -m):$s" in
    x86_64:230 | x86_64:35 | aarch64:115 | aarch64:101) return 0 ;;
    esac
    return 1
}

# attendre_pause_ou_fin PID: polls until the main thread is seen in a timed sleep (status 0:
# the game got through its start to a paced screen), the process has ended (1), or PLAFOND
# seconds passed (2: it hangs).
attendre_pause_ou_fin() {
    local fin=$((SECONDS + PLAFOND))
    while [ "$SECONDS" -le "$fin" ]; do
        en_vie_pid "$1" || return 1
        en_pause "$1" && return 0
        sleep 0.05
    done
    return 2
}

# sommeils PID: how many times the main thread went to sleep of its own so far (its
# voluntary context switches). Every pass of a screen sleeps at least once, to its pacing
# or to the display's answer, and at most a few times.
sommeils() {
    sed -n 's/^voluntary_ctxt_switches:[[:space:]]*//p' "/proc/$1/task/$1/status" 2>/dev/null
}

# attendre_sommeils PID N: polls until the main thread has gone to sleep N more times than
# when called (status 0), or the process has ended (1), or PLAFOND seconds passed (2).
attendre_sommeils() {
    local depart fin=$((SECONDS + PLAFOND)) n
    depart=$(sommeils "$1")
    [ -n "$depart" ] || return 1
    while [ "$SECONDS" -le "$fin" ]; do
        en_vie_pid "$1" || return 1
        n=$(sommeils "$1")
        [ -n "$n" ] || return 1
        ((n >= depart + $2)) && return 0
        sleep 0.05
    done
    return 2
}

# pauses_vues PID: samples the main thread 400 times, a few hundredths of a second apart,
# and prints how many found it in a timed sleep; stops early once 20 did. A paced screen is
# found asleep most of the time however busy the machine; one that spins, never.
pauses_vues() {
    local vues=0 i
    for ((i = 0; i < 400 && vues < 20; i++)); do
        en_vie_pid "$1" || break
        en_pause "$1" && vues=$((vues + 1))
        sleep 0.02
    done
    echo "$vues"
}
