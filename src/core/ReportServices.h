#pragma once

// The report services of the data module are members of TdmData (core/DataModule.h, section
// "report printing and design"); this header adds what the main window calls at creation.
#include "core/DataModule.h"
#include "core/RegisterReportFunctions.h"

// The category of the report variables that the print services declare (with its leading blank).
inline const QString ReportVariableCategory = QStringLiteral(" 自定义变量");
