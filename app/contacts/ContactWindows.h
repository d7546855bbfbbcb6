#pragma once
// Registers the address book's windows with the window registry.

void registerContactWindows();
