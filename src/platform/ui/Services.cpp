/*
 * Hands out the installed implementation, or a Qt one built on the first call.
 */
#include "platform/ui/Services.h"

#include "platform/ui/QtServices.h"

namespace ui {

namespace {
Services *installed = nullptr;
}

Services &services() {
    static QtServices qt;
    return installed ? *installed : qt;
}

void setServices(Services *s) {
    installed = s;
}

} // namespace ui
