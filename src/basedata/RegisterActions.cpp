#include "basedata/RegisterActions.h"

#include "core/WindowDispatch.h"

void registerBasedataActions() {}
