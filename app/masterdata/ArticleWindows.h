#pragma once
// The factories of the counters, document types, articles and article import windows.

void registerArticleWindows();
