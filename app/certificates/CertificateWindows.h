#pragma once
// Registers the conformity certificates' windows with the window registry.

void registerCertificateWindows();
