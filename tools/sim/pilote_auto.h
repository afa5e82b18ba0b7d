// The autopilot: plays a level through the simulated platform's input alone, from what the
// engine's observation view shows at the start of each frame. It holds fire, flies under
// the boss (or the nearest enemy before the boss comes), takes the colour of the nearest
// enemy bullet and spends the gauge as soon as it is full. It keeps no clock and draws no
// random numbers: the same level gives the same moves.
//
// In whole-game mode it also presses RETURN, every PERIODE_RETURN frames, while no level
// is running, so the screens between levels move on.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/simulation.h"

enum class ModePilote {
    NIVEAU,   // one level: nothing to do outside it
    JEU,      // the whole game: RETURN on the screens too
};

constexpr uint64_t PERIODE_RETURN = 30;

// The hands the autopilot plays with: hold or release a key, and press one (a key-down event
// the game reads in this frame's drain). The simulated platform's input by default; the
// real platform's benchmark gives its own.
struct MainsPilote {
    void (*tenir)(SDLKey touche, bool tenue);
    void (*presser)(SDLKey touche);
};
inline constexpr MainsPilote MAINS_SIMULEES{sim_tenir_touche, sim_pousser_touche};

// One frame's decisions (held keys, presses), for a pilot of one's own that adds to it.
void piloter_auto(uint64_t trame, ModePilote mode, const MainsPilote& mains = MAINS_SIMULEES);

// Installs the autopilot as the simulated platform's pilot. A script pilot given here runs
// first in every frame, so a script can add presses (Escape, say) to the autopilot's play;
// the keys the autopilot holds or releases itself (arrows and G) are its own.
inline void installer_pilote_auto(ModePilote mode, std::function<void(uint64_t)> script = {}) {
    sim_fixer_pilote([mode, script = std::move(script)](uint64_t trame) {
        if (script) script(trame);
        piloter_auto(trame, mode);
    });
}
