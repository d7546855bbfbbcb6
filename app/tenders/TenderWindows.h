#pragma once

// Registers the tender windows with the window registry (once).
void registerTenderWindows();
