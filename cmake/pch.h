#pragma once
// Qt Core only, on purpose: every widget header drags in Qt Gui, and <QWidget> alone makes a
// precompiled header of about 165 MB with GCC 12 in C++20, which every unit of the build then
// loads. Without them it stays under 150 MB; each source includes the widgets it uses.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
