#pragma once

#include <QString>
#include <QStringList>

struct Session;

// Filling the session: the operator part at each login, the settings when the main window first
// shows.

// The names of a stored depot list ('A','B'). Reads quotes doubled by SQL literal rules and also
// lists written with a bare quote inside a name.
QStringList ParseDepotList(const QString &list);
// The names as an SQL list of literals: 'A','O''Neil'.
QString QuoteDepotList(const QStringList &names);
// The four depot-restriction fragments from OperDepotList when OwnDepotsOnly is 1, else empty.
void BuildDepotFilters(Session &s);

// Everything a login sets, in this order: the operator code (also remembered in config.ini) and
// name, role, right flags and depot scope, the depot fragments, company values, custom field
// captions and the price-hiding suffix. The rights step and the status bar are the login's.
void LoadSession(const QString &operatorCode, const QString &operatorName);
void LoadCompanyValues();
// The KeyValue rows in F_ID order into slots 1..12; later slots stay empty and hidden.
void LoadCustomFields();

// config.ini of this workstation: ibak, iPrintNum, bTM, bRX (section "config").
void ReadWorkstationSettings();
// The SysInfo options, the price-recall mode they give and the display formats.
void ReadDatabaseOptions();
