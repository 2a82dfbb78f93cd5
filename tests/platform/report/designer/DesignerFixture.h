#pragma once

#include "../ReportFixtures.h"
#include "platform/report/Report.h"
#include "platform/report/designer/DesignCanvas.h"
#include "platform/report/designer/DesignModel.h"
#include "platform/report/designer/DesignerWindow.h"
#include "platform/ui/ScriptedServices.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

// Bands of fixtures::documentTemplate(), by their index in the model.
constexpr int PageHeader = 0, ColumnTitles = 1, Rows = 2;

// A designer window on a template bound to a document header (frxDM) and three lines (frxDD),
// shown on the offscreen platform, with scripted prompts.
class DesignerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the designer on a template file; a template given is written there first.
    report::designer::DesignerWindow &open(const report::Template *t);
    report::designer::DesignModel &model() { return *window->model(); }
    report::designer::DesignCanvas &canvas() { return *window->canvas(); }
    const report::ReportObject &obj(int band, int index) const;
    // The canvas point of a position in millimetres within a band.
    QPoint at(int band, double xMm, double yMm);
    // Mouse drags on the canvas: press, move in a few steps, release.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {});
    int px(double mm); // a length in whole pixels at the canvas's zoom

    QString file() const { return dir.path() + "/frTest.fr3"; }
    QByteArray fileBytes() const;

    ui::ScriptedServices prompts;
    QTemporaryDir dir;
    std::unique_ptr<db::DataSet> header, lines;
    report::Report report;
    std::unique_ptr<report::designer::DesignerWindow> window;
};
