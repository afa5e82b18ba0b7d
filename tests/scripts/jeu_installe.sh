# Sourced by the install test (test_installation.sh), which defines echec
# and kill JPID in its exit trap.
# lancer_jeu_installe LAUNCHER LOG: starts an installed game by its launcher, from / and on
# the dummy drivers; it must get through its start to the intro (its main thread found in
# the intro's paced sleep, however long a busy machine takes) with nothing printed; a failed
# start ends instead. Then it is ended.
. "$(dirname "${BASH_SOURCE[0]}")/processus.sh"
lancer_jeu_installe() {
    (cd / && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec "$1") >"$2" 2>&1 &
    JPID=$!
    attendre_pause_ou_fin "$JPID"
    case $? in
    1) wait "$JPID"; echec "the installed game ended (status $?)" ;;
    2) echec "the installed game neither ended nor reached the intro in $PLAFOND s" ;;
    esac
    [ -s "$2" ] && echec "the installed game printed an error"
    kill -KILL "$JPID"
    wait "$JPID" 2>/dev/null
    JPID=""
}
