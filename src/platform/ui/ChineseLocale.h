#pragma once

class QCoreApplication;

namespace ui {

// Before the application object exists: the dates Qt writes with the workstation's own locale
// (the file dialog's modification dates) are written the Chinese way.
void prepareChineseLocale();

// Makes Qt's own texts and formats Chinese whatever the environment's language: the default
// locale becomes zh_CN (calendars, month and day names) and Qt's Chinese translations are loaded
// (message-box buttons, file, print and page-setup dialogs, the print preview), with the few
// texts they lack. The program's own file dialog is used in place of the desktop's, which would
// speak the desktop's language. False when Qt's translation file is not installed; the locale is
// set either way.
bool useChineseLocale(QCoreApplication &app);

} // namespace ui
