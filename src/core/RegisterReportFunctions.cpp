#include "core/RegisterReportFunctions.h"

void registerReportFunctions() {}
