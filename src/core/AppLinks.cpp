/*
 * Works out the addresses, programs and files the auxiliary menu needs, taking a trimmed setting
 * from the session's configuration first and a built-in default otherwise. Nothing is started
 * here; an empty program path means that none was found.
 */
#include "core/AppLinks.h"

#include "core/Session.h"
#include "platform/ui/IniFile.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString setting(const char *key) {
    // Without a configuration each setting reads as empty, so the defaults apply.
    const ui::IniFile *ini = session().ConfigIni;
    return ini ? ini->readString(QStringLiteral("config"), QString::fromLatin1(key)).trimmed()
               : QString();
}

// A configured program by absolute path, or else the first of the candidates on the PATH.
QString program(const char *key, std::initializer_list<const char *> candidates) {
    const QString configured = setting(key);
    // A configured program is final: an absolute path is returned unchecked, a bare name is looked
    // up on the PATH, and the candidates are not tried even if that finds nothing.
    if (!configured.isEmpty()) {
        if (QFileInfo(configured).isAbsolute())
            return configured;
        return QStandardPaths::findExecutable(configured);
    }
    for (const char *name : candidates) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

} // namespace

QString WebSiteAddress() {
    const QString s = setting("WebSite");
    return s.isEmpty() ? QStringLiteral("https://www.kestrow.example/") : s;
}

QString MailAddress() {
    QString s = setting("Mail");
    if (s.isEmpty())
        s = QStringLiteral("service@kestrow.example");
    // The prefix is added only when missing, so the setting may be written either way.
    return s.startsWith(QLatin1String("mailto:")) ? s : QStringLiteral("mailto:") + s;
}

QString CalculatorProgram() {
    return program("Calculator", {"gnome-calculator", "kcalc", "galculator", "mate-calc",
                                  "qalculate-gtk", "xcalc"});
}

QString TextEditorProgram() {
    return program("TextEditor", {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad",
                                  "pluma", "xed", "featherpad", "leafpad", "xedit"});
}

QString UpdaterProgram() {
    // Joined without a slash, so ProgramFolder must end with one.
    return session().ProgramFolder + QStringLiteral("UpGrade");
}

QString HelpFile() {
    return session().ProgramFolder + QStringLiteral("help/index.html");
}
