// Capture of the area under the zone into snapshot windows.
#include "app/app.h"

void CAPTUREZONA(app::ZoneRect& zone) { (void)zone; }
