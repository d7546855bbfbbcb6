#pragma once
// The fleet's windows in the window registry.

void registerFleetWindows();
