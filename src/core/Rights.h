#pragma once

#include <QString>

// The rights step of a login: every action visible by the role's rights (the super user "000"
// holds them all), then the main window's menus, groups and the super user's own items follow.
void SetLimits(const QString &operatorCode);
