#pragma once
// The master-data editors' factories in the window registry.

void registerMasterDataWindows();
