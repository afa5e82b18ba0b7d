# Sourced by the install tests (test_installation.sh, test_paquet_deb.sh), which define echec
# and kill JPID in their exit trap.
# lancer_jeu_installe LAUNCHER LOG: starts an installed game by its launcher, from / and on
# the dummy drivers; it must still be running a few seconds later with nothing printed
# (loading the catalogue takes well under a second; a failed start ends at once). Then it
# is ended.
lancer_jeu_installe() {
    (cd / && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec "$1") >"$2" 2>&1 &
    JPID=$!
    sleep 3
    kill -0 "$JPID" 2>/dev/null || { wait "$JPID"; echec "the installed game ended (status $?)"; }
    [ -s "$2" ] && echec "the installed game printed an error"
    kill -KILL "$JPID"
    wait "$JPID" 2>/dev/null
    JPID=""
}
