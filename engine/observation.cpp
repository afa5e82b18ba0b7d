// The one published view of the running level (see engine/observation.h).
#include "engine/observation.h"

namespace {
const ObservationNiveau* courante = nullptr;
}

const ObservationNiveau* observation_niveau() { return courante; }

void publier_observation(const ObservationNiveau* o) { courante = o; }
