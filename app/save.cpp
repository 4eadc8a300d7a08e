// Saving a snapshot as a picture file.
#include "app/app.h"

void SAVECAPTZONA(int saveType) { (void)saveType; }
