// The joystick lives in objects/manette.h, where the level engine can read it too; the
// shell keeps this name for the start-up and shutdown calls.
#pragma once

#include "objects/manette.h"
