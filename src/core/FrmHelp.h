#pragma once

#include <QWidget>

class QTextBrowser;
class QToolButton;

// The program's manual in a window of its own: the pages in the folder help/ beside the program,
// shown by the program itself, so that help needs neither a browser nor a network.
class TFrmHelp : public QWidget {
    Q_OBJECT
public:
    explicit TFrmHelp(QWidget *parent = nullptr);

    // Shows a page of the manual ("purchase.html#a302"); a page that is missing gives the
    // contents. False when the manual itself is missing.
    bool showPage(const QString &page);
    // The page shown, as showPage names it.
    QString currentPage() const;

    QToolButton *tbContents;
    QToolButton *tbBack;
    QToolButton *tbForward;
    QToolButton *tbClose;
    QTextBrowser *Browser;
};

// The folder of the manual: help/ in the program folder.
QString HelpFolder();
// The page and section of the manual that describe an action's window ("purchase.html#a302").
QString HelpPageOfAction(int number);
// The page of the manual that describes a window: the section of the action that opens it, or
// of the window it was opened from; the contents for the main window and any other window.
QString HelpPageFor(const QWidget *window);
// Opens the help window at a page, or brings it forward there. A missing manual is told to the
// clerk; false then.
bool ShowHelp(const QString &page);
