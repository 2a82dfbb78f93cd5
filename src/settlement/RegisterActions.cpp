#include "settlement/RegisterActions.h"

#include "core/WindowDispatch.h"

void registerSettlementActions() {}
