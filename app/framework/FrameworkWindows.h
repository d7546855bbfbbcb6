#pragma once
// Registers the windows of the framework in the window registry, when missing: the
// code-table editor, the element list, the list preview and the two searches.

void registerFrameworkWindows();
