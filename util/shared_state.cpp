/*
 * Holds the single definition of the palette; it starts as an empty vector.
 */
#include "util/shared_state.h"

std::vector<core::Rgb> ACLR;
