// Empty stand-ins for the levels whose content has not landed yet, so that scenario_niveau
// links. Each goes away in the commit that lands the real level file; this file goes away
// with the last of them. An empty roster has no boss: these levels cannot be played yet.
#include "levels/contenus.h"

namespace {
const Scenario& vide() {
    static const Scenario s = {0, true, {}};
    return s;
}
}  // namespace

const Scenario& scenario_2() { return vide(); }
const Scenario& scenario_3() { return vide(); }
const Scenario& scenario_4() { return vide(); }
const Scenario& scenario_5() { return vide(); }
const Scenario& scenario_final() { return vide(); }
