#pragma once

// Registers the functions that report templates may call (MoneyMinToBig), once, when the main
// window is created.
void registerReportFunctions();
