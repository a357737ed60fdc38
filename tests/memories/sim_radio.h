#pragma once

#include "tests/support/sim_radio.h"

using SimRadio = ravtune::testsupport::SimRadio;
