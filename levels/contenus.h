// The content of each level, one function per level file (levels/contenu1.cpp ...
// levels/contenu_final.cpp). Each builds its Scenario on the first call and keeps it for the
// rest of the run; the list of levels (engine/parametres.cpp) names each level's.
#pragma once

#include "levels/modele.h"

const Scenario& scenario_1();
const Scenario& scenario_2();
const Scenario& scenario_3();
const Scenario& scenario_4();
const Scenario& scenario_5();
const Scenario& scenario_final();
