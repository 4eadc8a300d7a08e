// The help window.
#include "app/app.h"

void HELPSHOW() {}
