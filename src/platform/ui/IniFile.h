#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace ui {

// A Windows-style settings file (UTF-8). Sections and keys are matched without regard to case;
// every write saves the file at once, keeping the other lines as they were.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(const QString &path);
    void load(const QString &path);
    const QString &path() const { return path_; }

    QString readString(const QString &section, const QString &key,
                       const QString &def = QString()) const;
    int readInteger(const QString &section, const QString &key, int def = 0) const;
    bool readBool(const QString &section, const QString &key, bool def = false) const;
    bool hasKey(const QString &section, const QString &key) const;

    // False when the file could not be written; the value is kept in memory all the same.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value); // 1 or 0

private:
    struct Line {
        QString section; // the section this line belongs to (as written)
        QString key;     // empty for section headers, comments and blank lines
        QString value;
        QString raw;
    };
    int find(const QString &section, const QString &key) const;
    bool save() const;

    QString path_;
    std::vector<Line> lines_;
};

} // namespace ui
