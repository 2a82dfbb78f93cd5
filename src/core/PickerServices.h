#pragma once

#include <QString>

#include <functional>

class QWidget;

// Pickers that live in a higher layer but serve core windows. The layer that owns a picker
// registers it at start-up, as the action openers are registered, so core never includes it.
namespace pickers {

// The depot multi-select: list := current first; on OK the ticked depots as a quoted list
// ('A','B'). False when nothing was chosen.
using DepotListChooser = std::function<bool(QWidget *owner, const QString &current, QString &list)>;
void setDepotListChooser(DepotListChooser chooser);
// Runs the registered depot multi-select; without one it says the function is not available.
bool ChooseDepotList(QWidget *owner, const QString &current, QString &list);

} // namespace pickers
