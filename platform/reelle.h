// What the real platform shows its benchmark (bench/bench_reel.cpp) and nothing else: a watcher
// called just before and just after every flip the game asks for, so that each frame can be
// timed whole (from one flip's end to the next) and the flip alone. The game never sets it;
// with nobody watching (both null, the default) a flip is exactly the same.
#pragma once

struct GuetteurFlip {
    void (*avant)();
    void (*apres)();
};
void reel_guetter_flip(GuetteurFlip guetteur);
