/*
 * Holds an ini file in memory as a list of lines, each with its raw text, its section and, for an
 * entry, its key and value. Reads search that list through find(); each write changes or adds a
 * line and saves the whole file at once. Because saving writes the raw texts, comments, blank
 * lines and the order of entries survive.
 */
#include "platform/ui/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace ui {

IniFile::IniFile(const QString &path) {
    load(path);
}

// A file that cannot be opened leaves the list empty but the path set, so a later write can create
// it.
void IniFile::load(const QString &path) {
    path_ = path;
    lines_.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QString data = QString::fromUtf8(f.readAll());
    // A byte order mark is not trimmed as white space and would keep a section header on the first
    // line from being recognised.
    if (data.startsWith(QChar(0xFEFF)))
        data.remove(0, 1);
    QString section;
    for (QString raw : data.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        Line l;
        l.raw = raw;
        const QString t = raw.trimmed();
        if (t.startsWith('[') && t.endsWith(']')) {
            section = t.mid(1, t.size() - 2).trimmed();
            l.section = section;
        } else {
            l.section = section;
            const int eq = raw.indexOf('=');
            // Only the first equals sign splits, so "a = b=c" gives the key a and the value "b=c".
            // Comments and lines without a key keep just their raw text.
            if (eq > 0 && !t.startsWith(';')) {
                l.key = raw.left(eq).trimmed();
                l.value = raw.mid(eq + 1).trimmed();
            }
        }
        lines_.push_back(l);
    }
    // The final line break leaves an empty last piece after the split; kept, it would add a blank
    // line at each load and save.
    while (!lines_.empty() && lines_.back().raw.isEmpty() && lines_.back().key.isEmpty())
        lines_.pop_back();
}

// Ignores case and returns the first match, so of duplicate keys the upper one counts. The result
// is -1 when there is none.
int IniFile::find(const QString &section, const QString &key) const {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (!lines_[i].key.isEmpty() &&
            lines_[i].section.compare(section, Qt::CaseInsensitive) == 0 &&
            lines_[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const {
    const int i = find(section, key);
    return i < 0 ? def : lines_[size_t(i)].value;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const {
    bool ok = false;
    const int v = readString(section, key).toInt(&ok);
    return ok ? v : def;
}

// Any number other than 0 is true; a word such as "true" is no number and gives def.
bool IniFile::readBool(const QString &section, const QString &key, bool def) const {
    const int i = find(section, key);
    if (i < 0)
        return def;
    bool ok = false;
    const int v = lines_[size_t(i)].value.toInt(&ok);
    return ok ? v != 0 : def;
}

bool IniFile::hasKey(const QString &section, const QString &key) const {
    return find(section, key) >= 0;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value) {
    const int i = find(section, key);
    if (i >= 0) {
        lines_[size_t(i)].value = value;
        // The key keeps its spelling in the file, but spaces around the sign go: "Size = 3" set to
        // 4 becomes "Size=4".
        lines_[size_t(i)].raw = lines_[size_t(i)].key + '=' + value;
    } else {
        // Append to the section, creating it when missing.
        int last = -1;
        // Finds the section's last entry or header, so a new key lands before the blank lines and
        // comments that end the section.
        for (size_t j = 0; j < lines_.size(); ++j)
            if (lines_[j].section.compare(section, Qt::CaseInsensitive) == 0 &&
                (!lines_[j].key.isEmpty() || lines_[j].raw.trimmed().startsWith('[')))
                last = int(j);
        Line l;
        l.key = key;
        l.value = value;
        l.raw = key + '=' + value;
        if (last < 0) {
            Line head;
            head.section = section;
            head.raw = '[' + section + ']';
            lines_.push_back(head);
            l.section = section;
            lines_.push_back(l);
        } else {
            l.section = lines_[size_t(last)].section;
            lines_.insert(lines_.begin() + last + 1, l);
        }
    }
    return save();
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value) {
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value) {
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// Without a path the data lives in memory only, and that counts as success.
bool IniFile::save() const {
    if (path_.isEmpty())
        return true;
    // QSaveFile writes to a temporary file and replaces the old one in commit(), which also
    // reports an earlier failed write; until then the old file stays whole.
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray out;
    for (const auto &l : lines_)
        out += l.raw.toUtf8() + '\n';
    f.write(out);
    return f.commit();
}

} // namespace ui
