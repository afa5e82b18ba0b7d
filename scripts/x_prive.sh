# A private X server for the scripts that run the real game under X (tests/scripts/test_binaire.sh,
# bench/bureau.sh): sourced by bash. The script sets TMP, its own folder, and JPID to the
# game's process while one runs; x_prive_finir, its exit trap, stops both and removes TMP.
XPID=""
JPID=""
GPID=""
x_prive_finir() {
    [ -n "$JPID" ] && kill -KILL "$JPID" 2>/dev/null
    [ -n "$GPID" ] && kill "$GPID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$TMP"
}

# x_prive_demarrer LOG [WxHxDEPTH]: Xvfb on a free display, 640 x 480 at 16 bits like the
# game's mode unless another screen is given, its output in LOG; sets XPID and DISPLAY. Status
# 1 when it did not start.
x_prive_demarrer() {
    # Two servers started at the same moment can pick the same free display, and the later one
    # then ends at once ("server already running"): such a start is tried again on the next
    # free display, a few times, before the script says it could not start one.
    local essai
    for essai in 1 2 3 4 5; do
        exec 3>"$TMP/display"
        Xvfb -displayfd 3 -screen 0 "${2:-640x480x16}" -nolisten tcp >"$1" 2>&1 &
        XPID=$!
        exec 3>&-
        # Until it has said its display or ended: a busy machine only makes it slower (a ceiling
        # of PLAFOND seconds, 600 by default, against a hang).
        local fin=$((SECONDS + ${PLAFOND:-600}))
        while [ ! -s "$TMP/display" ] && kill -0 "$XPID" 2>/dev/null && [ "$SECONDS" -le "$fin" ]; do sleep 0.1; done
        if [ -s "$TMP/display" ]; then
            export DISPLAY=":$(head -n1 "$TMP/display")"
            # A server that said its display but does not answer on it (seen once in a hundred
            # starts while others started beside it) is no use to the game: another is started.
            ! command -v xprop >/dev/null || xprop -root -display "$DISPLAY" >/dev/null 2>&1 && return 0
            echo "x_prive.sh: the server on $DISPLAY does not answer; another is started" >&2
        fi
        [ -s "$TMP/display" ] || ! kill -0 "$XPID" 2>/dev/null || return 1   # still starting past the ceiling: no retry
        kill "$XPID" 2>/dev/null
        rm -f "$TMP/display"
        wait "$XPID" 2>/dev/null
        XPID=""
        sleep 0.$((RANDOM % 9 + 1))
    done
    return 1
}

# x_prive_gestionnaire LOG: a window manager (openbox) on that display, its output in LOG;
# sets GPID. Status 1 when it is not installed or did not take the display.
x_prive_gestionnaire() {
    command -v openbox >/dev/null || return 1
    openbox --sm-disable >"$1" 2>&1 &
    GPID=$!
    # It has taken the display once the root window names it (EWMH's supporting window).
    local fin=$((SECONDS + ${PLAFOND:-600}))
    while kill -0 "$GPID" 2>/dev/null && [ "$SECONDS" -le "$fin" ]; do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    return 1
}

# x_prive_arreter: the game, the window manager and the server stopped (another one may follow).
x_prive_arreter() {
    [ -n "$JPID" ] && kill -KILL "$JPID" 2>/dev/null
    [ -n "$GPID" ] && kill "$GPID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    wait 2>/dev/null
    JPID="" GPID="" XPID=""
    rm -f "$TMP/display"
}
