#pragma once
// Registers the chart of accounts, payment terms, bank and article-print windows.
void registerAccountWindows();
