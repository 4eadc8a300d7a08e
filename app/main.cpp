// Process entry: the kit starts, then the program's start-up runs.
#include <windows.h>

#include "app/app.h"
#include "kit/kit.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  kit::Guarded([] {
    kit::Start();
    MAIN();
  });
  return 0;
}
