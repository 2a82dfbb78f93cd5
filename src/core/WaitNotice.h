#pragma once

// While a statement waits for another workstation to release the shared file, the program says
// so: the wait cursor, a line in the main window's status bar, and windows that keep repainting.
// Installed once by the program; the tests leave it out.
void installWaitNotice();
