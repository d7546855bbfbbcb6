#pragma once
// Registers the protocol register's windows with the window registry.

void registerProtocolWindows();
