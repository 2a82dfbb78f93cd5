#pragma once

// Registers the openers of this layer's windows with the main window's actions. Called once at
// start-up, before the main window is created.
void registerReportsActions();

// Registers the openers of every layer's windows: the whole main menu. Here, as this layer alone
// sees all the others.
void registerAllActions();
