#pragma once
// Registers the accounting windows with the window registry.

void registerAccountingWindows();
