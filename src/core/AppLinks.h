#pragma once

#include <QString>

// The maker's addresses and the desktop tools the auxiliary menu starts: settings of config.ini
// (section "config") with defaults. Programs are given by absolute path.

// "WebSite": the product's web site.
QString WebSiteAddress();
// "Mail": the maker's mail address, as a mailto: link.
QString MailAddress();
// "Calculator": the calculator; by default the first desktop calculator found on the machine.
QString CalculatorProgram();
// "TextEditor": the text editor; by default the first plain-text editor found on the machine.
QString TextEditorProgram();
// The updater in the program folder.
QString UpdaterProgram();
// The Chinese manual of the program folder (help/index.html), whether it is there or not.
QString HelpFile();
