#include "inventory/RegisterActions.h"

#include "core/WindowDispatch.h"

void registerInventoryActions() {}
