#pragma once

// Registers the private-work window with the window registry (once).
void registerWorkWindows();
