#pragma once

// Registers the openers of this layer's windows with the main window's actions. Called once at
// start-up, before the main window is created.
void registerInventoryActions();
