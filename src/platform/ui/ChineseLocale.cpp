#include "platform/ui/ChineseLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

namespace {

// Texts Qt's Chinese translation lacks: the file dialog's type column takes them from the file
// icon provider, whose texts moved to a context of their own that the translation does not
// have yet, so folders and drives showed as "Folder" and "Drive".
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *,
                      int) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        static const struct {
            const char *source;
            const char *chinese;
        } texts[] = {
            {"Folder", "文件夹"}, {"Drive", "驱动器"}, {"File", "文件"}, {"%1 File", "%1 文件"}};
        for (const auto &t : texts)
            if (qstrcmp(sourceText, t.source) == 0)
                return QString::fromUtf8(t.chinese);
        return QString();
    }
};

} // namespace

void prepareChineseLocale() {
    // Qt reads the workstation's locale once, when the application object is made; its file
    // system model writes modification dates in that locale, not in the default one.
    qputenv("LC_TIME", "zh_CN.UTF-8");
}

bool useChineseLocale(QCoreApplication &app) {
    QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    // Digits are grouped where the program's display formats ask for it, not by the locale.
    chinese.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(chinese);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QCoreApplication::installTranslator(new MissingQtTexts(&app));
    auto *qtbase = new QTranslator(&app);
    if (!qtbase->load(QStringLiteral("qtbase_zh_CN"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qtbase;
        return false;
    }
    QCoreApplication::installTranslator(qtbase);
    return true;
}

} // namespace ui
