#pragma once
// The windows of the commercial documents, registered once.

void registerDocumentWindows();
