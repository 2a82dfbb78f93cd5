#pragma once

// Opening documents from report rows: the document windows of this build, and for every other
// kind a recording stand-in that keeps the number and day it was asked to show.
#include "ReportTest.h"

#include "basedata/DlgCltXz.h"
#include "core/ActionRegistry.h"
#include "core/DocumentSurface.h"
#include "core/DocumentWindows.h"
#include "core/OpenAtDocument.h"
#include "inventory/FrmInJiehuoDeptGl.h"
#include "inventory/FrmInLinyongDeptGl.h"
#include "inventory/FrmInShenChanDeptGl.h"
#include "inventory/FrmOutJieHuoDeptGl.h"
#include "inventory/FrmOutLinyongDeptGl.h"
#include "inventory/RegisterActions.h"
#include "trade/FrmInCaiGouDeptGl.h"
#include "trade/FrmInDaiGongDeptGL.h"
#include "trade/FrmInWeiTuoDeptGL.h"
#include "trade/FrmOutDaiGongDeptGL.h"
#include "trade/FrmOutWeiTuoDeptGL.h"
#include "trade/FrmOutXiaoshouDeptGl.h"
#include "trade/RegisterActions.h"

#include <QApplication>
#include <QMdiArea>

#include <map>

// A document window of a kind whose real window is not part of this build: it records where it
// was asked to open.
class RecordingWindow : public QWidget, public IDocumentSurface {
public:
    explicit RecordingWindow(const QString &windowClass) { setObjectName(windowClass); }
    QWidget *surfaceWidget() override { return this; }
    db::DataSet &detailLines() override { throw std::logic_error("no lines"); }
    void moveToEntryLine() override {}
    void appendLine(const db::Params &) override {}
    QString currentCode() const override { return code; }
    QString documentNumber() const override { return code; }
    QString depotText() const override { return {}; }
    QString partnerName() const override { return {}; }
    bool inEditState() const override { return false; }
    bool setHeaderValue(THeaderField, const QVariant &) override { return false; }
    QVariant headerValue(THeaderField) const override { return {}; }
    bool startNewDocument() override { return false; }
    bool openAtDocument(const QString &c, const QDate &d) override {
        code = c;
        day = d;
        return true;
    }
    QString code;
    QDate day;
};

class OpenAtDocumentTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        registerTradeActions();
        registerInventoryActions();
        // The settlement windows are recorders here whatever an earlier test registered.
        for (int action : {304, 305, 404, 405})
            documents::unregisterWindow(action);
        for (const DocKindInfo *k : drillDownKinds()) {
            actions::setVisible(k->action, true);
            if (!documents::hasWindow(k->action))
                registerRecorder(k->action);
        }
    }
    void TearDown() override {
        for (int action : recorded)
            documents::unregisterWindow(action);
        for (auto &[action, window] : recorders)
            delete window.data();
        // Every document window a drill-down opened, of whatever kind: one left open would be
        // found, already shown, by a later test of this program.
        std::vector<QPointer<QWidget>> documentWindows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (dynamic_cast<TDocumentForm *>(w))
                documentWindows.emplace_back(w);
        for (const QPointer<QWidget> &w : documentWindows)
            delete w.data();
        for (const actions::ActionInfo &a : actions::all())
            actions::setVisible(a.number, false);
        ReportTest::TearDown();
    }
    void registerRecorder(int action) {
        recorded.push_back(action);
        documents::registerWindow(
            action, {[this, action](QWidget *) -> IDocumentSurface * {
                         auto &w = recorders[action];
                         if (!w)
                             w = new RecordingWindow(actions::find(action)->windowClass);
                         return w.data();
                     },
                     [action](QWidget *owner) -> IDocumentSurface * {
                         auto *w = new RecordingWindow(actions::find(action)->windowClass);
                         w->setParent(owner);
                         return w;
                     }});
    }
    // The number and the day the window of the action shows.
    std::pair<QString, QDate> shown(int action) {
        if (recorders[action])
            return {recorders[action]->code, recorders[action]->day};
        auto *form = qobject_cast<TDocumentForm *>(windowOf(action));
        if (!form)
            return {};
        return {form->documentNumber(), form->findChild<QDateEdit *>("dtpXzDate")->date()};
    }
    // The recorder of the action, or the real window it opened.
    QWidget *windowOf(int action) {
        if (recorders[action])
            return recorders[action].data();
        if (std::find(recorded.begin(), recorded.end(), action) != recorded.end())
            return nullptr;
        IDocumentSurface *surface = documents::showWindow(action, nullptr);
        return surface ? surface->surfaceWidget() : nullptr;
    }

    std::vector<int> recorded;
    std::map<int, QPointer<RecordingWindow>> recorders;
};
