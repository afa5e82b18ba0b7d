// The one published view of the running level (see engine/observation.h).
#include "engine/observation.h"

namespace {
const Observation* courante = nullptr;
}

const Observation* observation_niveau() { return courante; }

void publier_observation(const Observation* o) { courante = o; }
