// Colour corrections of a snapshot.
#include "app/app.h"

void PROC_EFFECT(int correction) { (void)correction; }
