#pragma once
// The factories of the counters, document types, articles, article import and article
// print windows.

void registerArticleWindows();
