/*
 * Keeps one registered depot chooser and forwards calls to it; setting another replaces the first.
 */
#include "core/PickerServices.h"

#include "core/ActionRegistry.h"
#include "platform/ui/Services.h"

namespace pickers {
namespace {

// The static is created on first use, so registration works however early at start-up it runs.
DepotListChooser &depotListChooser() {
    static DepotListChooser chooser;
    return chooser;
}

} // namespace

void setDepotListChooser(DepotListChooser chooser) {
    depotListChooser() = std::move(chooser);
}

bool ChooseDepotList(QWidget *owner, const QString &current, QString &list) {
    list = current;
    if (!depotListChooser()) {
        ui::ShowMess(actions::NotAvailableText, ui::mkInformation);
        return false;
    }
    return depotListChooser()(owner, current, list);
}

} // namespace pickers
