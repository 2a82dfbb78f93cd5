#pragma once

// Registers the openers of the core windows (administration, desktop, About box, SQL console)
// and the main window's own special actions. Called once at start-up.
void registerCoreActions();
