#include "reports/RegisterActions.h"

#include "core/WindowDispatch.h"

void registerReportsActions() {}
